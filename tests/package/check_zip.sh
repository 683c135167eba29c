#!/usr/bin/env bash
# Checks the Windows zip that the windows-release preset's `package` target
# wrote in BUILD_DIR: its files, and, unpacked, its demo's report for a
# pinned target and its explorer's version and a script's transcript under
# wine, every line ended by CR LF as Windows writes text.
# usage: check_zip.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$(cd "$1" && pwd)
version=$(project_version "$build")
folder=point_list-$version-win64
zip=$build/$folder.zip
[[ -f $zip ]] || fail "no zip $zip"
work=$(mktemp -d)

# The programs, statically linked, the header, the library, the readme and
# the licence, with the rest of what an install holds.
expected_files() {
    sed "s|^|$folder/|" <<'EOF'
CHANGELOG.md
LICENSE
README.md
bin/
bin/point_list_demo.exe
bin/point_list_explorer.exe
docs/
docs/debugging.md
docs/explorer-web.png
docs/explorer.md
docs/library.md
docs/page.md
docs/step-json.md
docs/trace-format.md
docs/tracing.md
examples/
examples/count_by_hand.c
examples/cursor_by_hand.c
examples/first_in_loop.c
examples/forgotten_init.c
examples/freed_point.c
examples/insert_past_full.c
examples/list_by_value.c
examples/move_points.cpp
examples/next_after_end.c
examples/remove_before_first.c
examples/remove_matches.c
examples/remove_twice.c
examples/reused_point.c
examples/skip_after_remove.c
include/
include/point_list.h
include/point_list_trace/
include/point_list_trace/point_list.h
include/point_list_trace/point_list_trace.h
lib/
lib/cmake/
lib/cmake/point_list/
lib/cmake/point_list/point_list-config-version.cmake
lib/cmake/point_list/point_list-config.cmake
lib/cmake/point_list/point_list-targets-release.cmake
lib/cmake/point_list/point_list-targets.cmake
lib/libpoint_list.a
lib/libpoint_list_trace.a
lib/pkgconfig/
lib/pkgconfig/point_list.pc
lib/pkgconfig/point_list_trace.pc
share/
share/point_list/
share/point_list/gdb/
share/point_list/gdb/point_list_printers.py
share/point_list/lldb/
share/point_list/lldb/point_list_printers.py
share/point_list/point_list.natvis
EOF
}

# Writes the file with every LF turned into CR LF.
crlf() {
    sed 's/$/\r/' "$1"
}

wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all
session=$PACKAGE_TESTS/../wine_session.sh
sh "$session" start "$wine64" "$wineserver"
trap 'sh "$session" stop "$wineserver"; rm -rf "$work"' EXIT

diff <(unzip -Z1 "$zip" | sort) <(expected_files | sort) ||
    fail "the zip's files differ from the expected ones (< zip, > expected)"
echo "files: the expected $(expected_files | wc -l) entries"

unzip -q "$zip" -d "$work"
bin=$work/$folder/bin
# Static: none of mingw-w64's runtime DLLs is needed beside the programs.
for program in point_list_demo point_list_explorer; do
    objdump -p "$bin/$program.exe" | grep -i 'DLL Name: lib' &&
        fail "$program.exe needs a DLL of the compiler's runtime"
done

crlf "$REPORT_3_4" >"$work/demo.expected"
run_pinned "$WINDOWS_SECOND_OF_3_4" "$wine64" "$bin/point_list_demo.exe" >"$work/demo.out" </dev/null
same_bytes "the demo's report for (3,4) under wine" "$work/demo.out" "$work/demo.expected"

printf 'point_list_explorer %s\r\n' "$version" >"$work/version.expected"
"$wine64" "$bin/point_list_explorer.exe" --version >"$work/version.out" </dev/null
same_bytes "the explorer's version under wine" "$work/version.out" "$work/version.expected"

printf '%s' "$EXPLORER_SCRIPT" >"$work/script"
explorer_transcript >"$work/explorer.lf"
crlf "$work/explorer.lf" >"$work/explorer.expected"
"$wine64" "$bin/point_list_explorer.exe" --quiet "$work/script" >"$work/explorer.out" </dev/null
same_bytes "the explorer's transcript under wine" "$work/explorer.out" "$work/explorer.expected"
echo "programs: the demo's report, the explorer's version and transcript, under wine"
echo "the Windows zip: all checks passed"
