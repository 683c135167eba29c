#!/usr/bin/env bash
# Runs every command that the documents show, as written, from the
# project's folder: each code block in a shell of its own, in the documents'
# order, each command with no standard input, its output in a log. Prints
# each command with its document and line, and fails at the first one that
# fails, with the end of its output.
#
# A command is a line of an indented code block whose first word, after a
# "$ " prompt, a "(" and any NAME=value settings, is a path into the project
# (./build/..., build-..., tools/..., tests/..., bench/..., ~/point_list/...)
# or one of the programs in `programs`. In a block that opens with a "$ " prompt, a transcript, only
# the prompted lines are commands; a block that opens with no command is
# output, or code in another language, and none of its lines is run.
#
# The documents' placeholders stand for things of the test's own: ~/point_list
# for the project's folder, /some/prefix for a folder in a scratch folder;
# app.c, script and program.trace, the reader's own files, are written in
# the project's folder for the run and removed after it, with the program
# app built from app.c and the traces that the commands wrote there. `apt install` runs as `apt-get install --simulate`,
# which finds the file and what it depends on but installs nothing. The
# lines in `not_run` are not run, each for the reason it gives; one that no
# document shows any more fails the test, so that the list stays exact.
#
# It runs after the other stages of tests/run: the browser tests use
# test-gcc's build, and po's targets are built in it.
# usage: tests/documented_commands.sh [--list]
set -euo pipefail
cd "$(dirname "$0")/.."

documents=(README.md BUILDING.md CONTRIBUTING.md docs/*.md tests/README.md bench/README.md
           po/README.md)
programs='cmake|ctest|cpack|gcc|g\+\+|make|apt|apt-get|dpkg|iconv|printf|export|cd|node|npm'
programs+='|pkg-config|point_list_demo|point_list_explorer|man|gdb|lldb|su|locale|git'

declare -A not_run=(
    ['tests/run']="the whole suite, which CI runs, this test among its stages"
    ['tests/run lint web']="stages of tests/run, which CI runs every one of"
    ['tests/run test-gcc web']="stages of tests/run, which CI runs every one of"
    ['tests/run test-clang lint lint-scripts']="stages of tests/run, which CI runs every one of"
    ['cmake --preset test-gcc && cmake --build --preset test-gcc && ctest --preset test-gcc']="the test-gcc stage runs exactly these"
    ['bench/run']="its checks include wall-clock ratios, which a loaded machine can miss by chance (bench/README.md)"
    ['cmake -S . -B build-msvc -G "Visual Studio 17 2022" -DBUILD_TESTING=OFF']="Visual Studio, on Windows"
    ['cmake --build build-msvc --config Release']="Visual Studio, on Windows"
    ['build-msvc\Release\point_list_demo.exe']="Visual Studio, on Windows"
    ['PATH=/usr/bin:$PATH PYTHONPATH=/usr/lib/llvm-14/lib/python3.11/dist-packages lldb ./app']="an interactive LLDB session; the debugger tests run LLDB in batch mode with the same settings"
    ['cmake --build --preset test-gcc --target po-update  # merges it into each LANGUAGE.po']="rewrites the committed po/ko.po"
    ['gcc app.c $(pkg-config --cflags --libs point_list_trace) -o app']="the package installed in the system's /usr, which CI's machine must not get; the package stage builds a C program against the package's own files, plain and traced"
    ['point_list_explorer --replay app.trace']="the package installed in the system's /usr, as above"
    ['cmake -S . -B build && cmake --build build']="a project of the reader's own, in a folder of its own, against the package installed in /usr, as above; the tests build C and C++ projects against an installed package with find_package"
    ['POINT_LIST_TRACE=app.trace ./build/app']="the program that the line before builds, as above"
)

# Prints each command as DOCUMENT<TAB>LINE<TAB>BLOCK<TAB>TEXT, BLOCK counting
# the code blocks of all the documents.
commands() {
    awk -v programs="^($programs)\$" '
        FNR == 1 { blank = 1; inblock = 0 }
        /^$/ { blank = 1; inblock = 0; next }
        /^    / && (blank || inblock) {
            text = substr($0, 5)
            prompted = sub(/^\$ /, "", text)
            word = text
            sub(/^\(/, "", word)
            while (word ~ /^[A-Z_][A-Z0-9_]*=[^ ]* /) sub(/^[^ ]* +/, "", word)
            sub(/ .*/, "", word)
            command = word ~ programs || word ~ /^(\.\/|tools\/|tests\/|bench\/|build-|~\/point_list\/)/
            if (!inblock) {
                block++
                transcript = prompted
                runs = command
            }
            inblock = 1
            blank = 0
            if (runs && command && (prompted || !transcript))
                print FILENAME "\t" FNR "\t" block "\t" text
            next
        }
        { blank = 0; inblock = 0 }
    ' "${documents[@]}"
}

if [[ ${1-} == --list ]]; then
    while IFS=$'\t' read -r document line _ text; do
        printf '%s:%s: %s' "$document" "$line" "$text"
        [[ -z ${not_run[$text]-} ]] || printf '   [not run: %s]' "${not_run[$text]}"
        echo
    done < <(commands)
    exit 0
fi

work=$(mktemp -d)
made=(app.c script program.trace app)
for file in "${made[@]}"; do
    [[ ! -e $file ]] || { echo "FAIL: $file is in the project's folder already" >&2; exit 1; }
done
traces_before=$(mktemp)
ls -A -- *.trace >"$traces_before" 2>/dev/null || true
cleanup() {
    rm -f "${made[@]}"
    comm -13 "$traces_before" <(ls -A -- *.trace 2>/dev/null) | while read -r name; do
        rm -f "./$name"
    done
    rm -rf "$work" "$traces_before"
}
trap cleanup EXIT

# The reader's own program: a list of three points walked, the middle one
# removed as it goes, then walked again.
cat >app.c <<'EOF'
#include <point_list.h>
#include <stdio.h>

int main(void)
{
    P points[3];
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 3; i++) {
        SetP(&points[i], i, i * i);
        LInSert(&list, &points[i]);
    }
    P* point = NULL;
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        if (point->x == 1) {
            LRemove(&list);
        }
    }
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    printf("%d left\n", LCount(&list));
    return 0;
}
EOF
printf 'fill 3\nfirst\nnext\nremove\nwalk\n' >script
cp tests/replay/one_list.trace program.trace

# What runs of a line: the placeholders replaced, and a package installed
# only in simulation.
as_run() {
    local text=${1//'~/point_list'/$PWD}
    text=${text//'/some/prefix'/$work/prefix}
    [[ $text != 'apt install '* ]] || text="apt-get install --simulate ${text#apt install }"
    printf '%s' "$text"
}

declare -A shown=()
ran=0
skipped=0
block=''
script=''
# Runs the block's script, in a shell of its own.
run_block() {
    [[ -n $script ]] || return 0
    bash -c "$script" </dev/null >"$work/log" 2>&1 || {
        echo "FAIL: $(cat "$work/failed")" >&2
        echo "--- its output, the last 40 lines:" >&2
        tail -n 40 "$work/log" >&2
        exit 1
    }
    script=''
}

while IFS=$'\t' read -r document line number text; do
    [[ $number == "$block" ]] || { run_block; block=$number; }
    if [[ -n ${not_run[$text]-} ]]; then
        shown[$text]=1
        echo "not run  $document:$line: $text ($(cut -c1-60 <<<"${not_run[$text]}")...)"
        skipped=$((skipped + 1))
        continue
    fi
    echo "runs     $document:$line: $text"
    command=$(as_run "$text")
    [[ $command == "$text" ]] || echo "         as: $command"
    printf -v quoted '%q' "$command"
    printf -v where '%q' "$document:$line: $text"
    script+="echo \$ $quoted; eval $quoted || { echo $where >'$work/failed'; exit 1; }"$'\n'
    ran=$((ran + 1))
done < <(commands)
run_block

for text in "${!not_run[@]}"; do
    [[ -n ${shown[$text]-} ]] ||
        { echo "FAIL: no document shows the line listed as not run: $text" >&2; exit 1; }
done
echo "the documents' commands: $ran ran and exited 0, $skipped not run, each for its reason"
