#!/usr/bin/env bash
# Checks the Debian package and the tarball that the release preset's
# `package` target wrote in BUILD_DIR: the package's files with their modes
# and owners, its control fields, lintian with no error, and what it holds at
# work: extracted with dpkg -x, its demo's report for a pinned target, its
# explorer's version and a script's transcript, a C program built against
# its pkg-config files and its CMake package, run from there, and Debian's
# gdb showing a list by itself with the package's files in place.
# usage: check_deb.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$(cd "$1" && pwd)
source_dir=$(cd "$PACKAGE_TESTS/../.." && pwd)
version=$(project_version "$build")
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb=$build/point-list_${version}_${arch}.deb
tarball=$build/point_list-$version-Linux.tar.gz
[[ -f $deb ]] || fail "no package $deb"
[[ -f $tarball ]] || fail "no tarball $tarball"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every file and folder with its mode, all owned by root; the two programs
# alone are executable. The tarball holds the same but for gdb's file in
# /etc, which only the Debian package installs.
expected_files() {
    sed "s|@MULTIARCH@|$multiarch|" <<'EOF'
drwxr-xr-x ./etc/
drwxr-xr-x ./etc/gdb/
drwxr-xr-x ./etc/gdb/gdbinit.d/
-rw-r--r-- ./etc/gdb/gdbinit.d/point-list.py
drwxr-xr-x ./usr/
drwxr-xr-x ./usr/bin/
-rwxr-xr-x ./usr/bin/point_list_demo
-rwxr-xr-x ./usr/bin/point_list_explorer
drwxr-xr-x ./usr/include/
-rw-r--r-- ./usr/include/point_list.h
drwxr-xr-x ./usr/include/point_list_trace/
-rw-r--r-- ./usr/include/point_list_trace/point_list.h
-rw-r--r-- ./usr/include/point_list_trace/point_list_trace.h
drwxr-xr-x ./usr/lib/
drwxr-xr-x ./usr/lib/@MULTIARCH@/
drwxr-xr-x ./usr/lib/@MULTIARCH@/cmake/
drwxr-xr-x ./usr/lib/@MULTIARCH@/cmake/point_list/
-rw-r--r-- ./usr/lib/@MULTIARCH@/cmake/point_list/point_list-config-version.cmake
-rw-r--r-- ./usr/lib/@MULTIARCH@/cmake/point_list/point_list-config.cmake
-rw-r--r-- ./usr/lib/@MULTIARCH@/cmake/point_list/point_list-targets-release.cmake
-rw-r--r-- ./usr/lib/@MULTIARCH@/cmake/point_list/point_list-targets.cmake
-rw-r--r-- ./usr/lib/@MULTIARCH@/libpoint_list.a
-rw-r--r-- ./usr/lib/@MULTIARCH@/libpoint_list_trace.a
drwxr-xr-x ./usr/lib/@MULTIARCH@/pkgconfig/
-rw-r--r-- ./usr/lib/@MULTIARCH@/pkgconfig/point_list.pc
-rw-r--r-- ./usr/lib/@MULTIARCH@/pkgconfig/point_list_trace.pc
drwxr-xr-x ./usr/share/
drwxr-xr-x ./usr/share/doc/
drwxr-xr-x ./usr/share/doc/point-list/
-rw-r--r-- ./usr/share/doc/point-list/README.md
-rw-r--r-- ./usr/share/doc/point-list/changelog.gz
-rw-r--r-- ./usr/share/doc/point-list/copyright
drwxr-xr-x ./usr/share/doc/point-list/docs/
-rw-r--r-- ./usr/share/doc/point-list/docs/debugging.md
-rw-r--r-- ./usr/share/doc/point-list/docs/explorer-web.png
-rw-r--r-- ./usr/share/doc/point-list/docs/explorer.md
-rw-r--r-- ./usr/share/doc/point-list/docs/library.md
-rw-r--r-- ./usr/share/doc/point-list/docs/page.md
-rw-r--r-- ./usr/share/doc/point-list/docs/step-json.md
-rw-r--r-- ./usr/share/doc/point-list/docs/trace-format.md
-rw-r--r-- ./usr/share/doc/point-list/docs/tracing.md
drwxr-xr-x ./usr/share/doc/point-list/examples/
-rw-r--r-- ./usr/share/doc/point-list/examples/count_by_hand.c
-rw-r--r-- ./usr/share/doc/point-list/examples/cursor_by_hand.c
-rw-r--r-- ./usr/share/doc/point-list/examples/first_in_loop.c
-rw-r--r-- ./usr/share/doc/point-list/examples/forgotten_init.c
-rw-r--r-- ./usr/share/doc/point-list/examples/freed_point.c
-rw-r--r-- ./usr/share/doc/point-list/examples/insert_past_full.c
-rw-r--r-- ./usr/share/doc/point-list/examples/list_by_value.c
-rw-r--r-- ./usr/share/doc/point-list/examples/move_points.cpp
-rw-r--r-- ./usr/share/doc/point-list/examples/next_after_end.c
-rw-r--r-- ./usr/share/doc/point-list/examples/remove_before_first.c
-rw-r--r-- ./usr/share/doc/point-list/examples/remove_matches.c
-rw-r--r-- ./usr/share/doc/point-list/examples/remove_twice.c
-rw-r--r-- ./usr/share/doc/point-list/examples/reused_point.c
-rw-r--r-- ./usr/share/doc/point-list/examples/skip_after_remove.c
drwxr-xr-x ./usr/share/locale/
drwxr-xr-x ./usr/share/locale/ko/
drwxr-xr-x ./usr/share/locale/ko/LC_MESSAGES/
-rw-r--r-- ./usr/share/locale/ko/LC_MESSAGES/point_list_explorer.mo
drwxr-xr-x ./usr/share/man/
drwxr-xr-x ./usr/share/man/man1/
-rw-r--r-- ./usr/share/man/man1/point_list_demo.1.gz
-rw-r--r-- ./usr/share/man/man1/point_list_explorer.1.gz
drwxr-xr-x ./usr/share/point_list/
drwxr-xr-x ./usr/share/point_list/gdb/
-rw-r--r-- ./usr/share/point_list/gdb/point_list_printers.py
drwxr-xr-x ./usr/share/point_list/lldb/
-rw-r--r-- ./usr/share/point_list/lldb/point_list_printers.py
-rw-r--r-- ./usr/share/point_list/point_list.natvis
EOF
}

check_files() {
    local listed
    listed=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | sort -k3)
    [[ $(awk '{ print $2 }' <<<"$listed" | sort -u) == root/root ]] ||
        fail "files not owned by root/root:"$'\n'"$(grep -v ' root/root ' <<<"$listed")"
    diff <(awk '{ print $1, $3 }' <<<"$listed") <(expected_files | sort -k2) ||
        fail "the package's files differ from the expected ones (< package, > expected)"
    # The tarball holds the same files, under its own folder, from the prefix.
    diff <(tar -tzf "$tarball" | sed "s|^point_list-$version-Linux/|./usr/|" | sort) \
        <(expected_files | awk '{ print $2 }' | grep '^\./usr/.' | sort) ||
        fail "the tarball's files differ from the package's (< tarball, > package)"
    echo "files: the expected $(expected_files | wc -l) entries, root's, with their modes"
}

check_control() {
    local fields depends
    fields=$(dpkg-deb -f "$deb" Package Version Architecture Maintainer Section Priority)
    diff <(echo "$fields") - <<EOF || fail "control fields differ (< package, > expected)"
Package: point-list
Version: $version
Architecture: $arch
Maintainer: point_list developers <dev@point-list.invalid>
Section: devel
Priority: optional
EOF
    [[ $(dpkg-deb -f "$deb" | sed -n 's/^\([A-Za-z-]*\):.*/\1/p' | sort | xargs) == \
        "Architecture Depends Description Installed-Size Maintainer Package Priority Section Version" ]] ||
        fail "control fields other than the expected ones: $(dpkg-deb -f "$deb")"
    [[ $(dpkg-deb -f "$deb" Description | head -1) == \
        "cursor list of point references, with a demo, an explorer and a tracer" ]] ||
        fail "wrong summary: $(dpkg-deb -f "$deb" Description | head -1)"
    # dpkg-shlibdeps' dependencies: each library the programs load, with the
    # lowest version whose symbols they use.
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $(sed 's/ ([^)]*)//g' <<<"$depends") == "libc6, libedit2, libgcc-s1, libstdc++6" ]] ||
        fail "Depends is not the programs' libraries: $depends"
    [[ $depends =~ ^libc6\ \(\>=\ [0-9] ]] || fail "Depends gives libc6 no version: $depends"
    dpkg-deb --ctrl-tarfile "$deb" | tar -tv | awk '$1 != "-rw-r--r--" && $1 !~ /^d/ || $2 != "root/root"' |
        grep . && fail "control files with other modes or owners than 0644 root/root"
    # Debian keeps a package's files in /etc as its conffiles.
    [[ $(dpkg-deb -I "$deb" conffiles) == /etc/gdb/gdbinit.d/point-list.py ]] ||
        fail "the conffiles are not gdb's file alone: $(dpkg-deb -I "$deb" conffiles)"
    echo "control: fields as expected; Depends: $depends"
}

check_lintian() {
    local report
    report=$(lintian --info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
    [[ -z $report ]] || echo "$report"
    grep -q '^E:' <<<"$report" && fail "lintian reports errors"
    echo "lintian: no error, $(grep -c '^W:' <<<"$report" || true) warnings"
}

check_documents() {
    local doc=$work/root/usr/share/doc/point-list
    [[ $(zcat "$doc/changelog.gz" | head -1) == "point-list ($version) unstable; urgency=medium" ]] ||
        fail "the changelog does not open with version $version"
    [[ $(head -1 "$doc/copyright") == \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
        fail "the copyright file is not in Debian's machine-readable format"
    # The licence's terms, as LICENSE words them, in the copyright file.
    diff <(sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; s/^\.$//') \
        <(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE") ||
        fail "the copyright file's licence differs from LICENSE"
    for page in point_list_demo point_list_explorer; do
        zcat "$work/root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1 .*\"point_list $version\"" ||
            fail "$page.1 is not the manual page of version $version"
    done
    zcat "$work/root/usr/share/man/man1/point_list_explorer.1.gz" | grep -qx '\.B \\-\\-version' ||
        fail "the explorer's manual page does not name --version"
    echo "documents: changelog, copyright and manual pages of version $version"
}

check_programs() {
    local bin=$work/root/usr/bin
    run_pinned "$SECOND_OF_3_4" "$bin/point_list_demo" >"$work/demo.out"
    same_bytes "the demo's report for (3,4)" "$work/demo.out" "$REPORT_3_4"
    [[ $("$bin/point_list_explorer" --version) == "point_list_explorer $version" ]] ||
        fail "the explorer's version: $("$bin/point_list_explorer" --version)"
    printf '%s' "$EXPLORER_SCRIPT" >"$work/script"
    "$bin/point_list_explorer" --quiet "$work/script" >"$work/explorer.out"
    explorer_transcript >"$work/explorer.expected"
    same_bytes "the explorer's transcript" "$work/explorer.out" "$work/explorer.expected"
    echo "programs: the demo's report, the explorer's version and transcript, from the package"
}

# The C consumer's transcript, as tests/c_consumer/run.cmake checks it.
check_consumer_run() {
    cmake -DPROGRAM="$1" -P "$source_dir/tests/c_consumer/run.cmake" >/dev/null ||
        fail "$1 did not write the C consumer's transcript"
}

# The header line of a trace, as the format's header defines it.
trace_header_line() {
    sed -n 's/^static const char TRACE_FORMAT_HEADER_LINE\[\] = "\(.*\)";$/\1/p' \
        "$source_dir/point_list_trace/format/trace_format.h" | sed 's/\\"/"/g'
}

check_consumers() {
    local usr=$work/root/usr consumer=$work/consumer flags
    export PKG_CONFIG_PATH=$usr/lib/$multiarch/pkgconfig
    # The pkg-config files find the prefix from where they lie.
    [[ $(realpath "$(pkg-config --variable=includedir point_list)") == "$usr/include" ]] ||
        fail "point_list.pc's includedir is not the package's: $(pkg-config --variable=includedir point_list)"
    [[ $(pkg-config --modversion point_list point_list_trace | sort -u) == "$version" ]] ||
        fail "the pkg-config files' version is not $version"
    mkdir "$consumer"
    for package in point_list point_list_trace; do
        read -ra flags <<<"$(pkg-config --cflags --libs $package)"
        gcc -std=c11 -Wall -Wextra -Wpedantic -Werror "$source_dir/tests/c_consumer/main.c" \
            "${flags[@]}" -o "$consumer/$package" ||
            fail "the C consumer does not build with pkg-config's flags for $package"
    done
    check_consumer_run "$consumer/point_list"
    POINT_LIST_TRACE=$consumer/trace check_consumer_run "$consumer/point_list_trace"
    [[ $(head -1 "$consumer/trace") == "$(trace_header_line)" &&
        $(wc -l <"$consumer/trace") == 345 &&
        $(tail -1 "$consumer/trace") == '{"seq": 344, "end": "exit"}' ]] ||
        fail "the traced consumer's trace is not 343 calls and the record of its exit"
    # The package's library carries no copy of gdb's printers, which gdb would
    # decline, with a warning, in a learner's folder: the package installs them
    # for every program instead.
    ! readelf -S --wide "$consumer/point_list" | grep -q '\.debug_gdb_scripts' ||
        fail "a program built against the package has a .debug_gdb_scripts section"

    cmake -S "$source_dir/tests/c_consumer" -B "$consumer/cmake" -DCMAKE_C_COMPILER=gcc \
        -DCMAKE_PREFIX_PATH="$usr" -DCMAKE_BUILD_TYPE=Release >/dev/null ||
        fail "the C consumer does not configure against the package's CMake package"
    cmake --build "$consumer/cmake" >/dev/null || fail "the C consumer does not build"
    check_consumer_run "$consumer/cmake/consumer"
    POINT_LIST_TRACE=$consumer/cmake.trace check_consumer_run "$consumer/cmake/consumer_traced"
    echo "consumers: a C program through pkg-config and through find_package, plain and traced"
}

# Debian's gdb, with the package's files laid over the system's in a private
# mount namespace, as root or as the user mapped to root in one of their own:
# see gdb_with_package.sh.
check_gdb() {
    local unshare=(unshare --mount)
    ((EUID == 0)) || unshare+=(--map-root-user)
    "${unshare[@]}" bash "$PACKAGE_TESTS/gdb_with_package.sh" "$work/root" ||
        fail "Debian's gdb does not show the list by itself with the package installed"
    echo "gdb: a list and a point in the printers' words, in a program outside any trusted folder"
}

check_files
check_control
check_lintian
dpkg -x "$deb" "$work/root"
check_documents
check_programs
check_consumers
check_gdb
echo "the Debian package and the tarball: all checks passed"
