#!/usr/bin/env bash
# Runs the debugger test program, built as C and as C++, under gdb and under
# LLDB in batch mode, and compares what they print at each of its stops (the
# list, a P, a P* and a null P*; in LLDB also the list's child found by its
# name) with the expected text, exactly. gdb starts
# with no init file and must load the printer from the program by itself,
# once the program's folder is on its auto-load safe path; LLDB imports
# FORMATTER.
# usage: views_test.sh FORMATTER C_PROGRAM CXX_PROGRAM
#   LLDB_PYTHONPATH names the folder of LLDB's Python module.
set -euo pipefail
formatter=$1
c_program=$2
cxx_program=$3
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The values gdb printed: its "$N = ..." lines.
gdb_prints() {
    gdb -batch -nx -iex "add-auto-load-safe-path $(dirname "$(realpath "$1")")" \
        -x "$here/print_stops.gdb" "$1" 2>&1 | grep '^\$[0-9]* = ' || true
}

# What LLDB printed from the first stop on: each stop's command, then the
# variables, less the lines about the process.
lldb_prints() {
    # Debian's LLDB finds its Python module only through PYTHONPATH, and
    # only with Debian's Python first on PATH.
    PATH=/usr/bin:$PATH PYTHONPATH=$LLDB_PYTHONPATH \
        lldb --no-lldbinit --batch -o "command script import $formatter" \
        -s "$here/print_stops.lldb" -- "$1" 2>&1 |
        sed -n '/^(lldb)  target variable/,$p' | grep -v '^Process [0-9]' || true
}

# LLDB writes a null pointer its own way, before any formatter is asked:
# NULL in a C program, nullptr in a C++ one.
expected_lldb() {
    sed "s/= NULL\$/= $1/" "$here/expected_lldb.txt"
}

compare() {
    if ! diff -u "$2" "$3" >"$work/diff"; then
        echo "FAIL: $1" >&2
        cat "$work/diff" >&2
        failed=1
    else
        echo "ok: $1"
    fi
}

for program in "$c_program" "$cxx_program"; do
    [[ -x $program ]] || { echo "FAIL: no program $program" >&2; exit 1; }
done
gdb_prints "$c_program" >"$work/gdb_c"
compare "gdb, C program" "$here/expected_gdb.txt" "$work/gdb_c"
gdb_prints "$cxx_program" >"$work/gdb_cxx"
compare "gdb, C++ program" "$here/expected_gdb.txt" "$work/gdb_cxx"
lldb_prints "$c_program" >"$work/lldb_c"
compare "LLDB, C program" <(expected_lldb NULL) "$work/lldb_c"
lldb_prints "$cxx_program" >"$work/lldb_cxx"
compare "LLDB, C++ program" <(expected_lldb nullptr) "$work/lldb_cxx"
exit "$failed"
