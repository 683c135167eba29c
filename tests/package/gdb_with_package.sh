#!/usr/bin/env bash
# Debian's gdb, with the Debian package installed, shows a list and a point
# in the printers' words in a program in any folder, with no set-up. Run by
# check_deb.sh in a private mount namespace: lays the package's files,
# extracted at ROOT, over the system's /usr and /etc, as installing it would
# put them; builds gdb_program.c in a scratch folder, outside every folder
# that gdb trusts, with the compiler and -lpoint_list alone; and runs gdb on
# it as a learner would, with an empty home and commands that only stop and
# print. (-nx would skip /etc/gdb/gdbinit.d too.)
# usage: gdb_with_package.sh ROOT
set -euo pipefail
root=$1
here=$(dirname "$(realpath "$0")")
for dir in usr etc; do
    mount -t overlay overlay -o "lowerdir=$root/$dir:/$dir" "/$dir"
done
work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cd "$work"
gcc -std=c11 -g "$here/gdb_program.c" -lpoint_list -o program
env -i HOME="$work/home" PATH=/usr/bin:/bin \
    gdb -batch -ex 'break Stop' -ex run -ex up -ex 'print list' -ex 'print *point' \
    ./program >gdb.out 2>gdb.err

failed=0
# The values gdb printed, its "$N = ..." lines, in the printers' words.
diff -u - <(grep '^\$[0-9]* = ' gdb.out) <<'EOF_VALUES' || failed=1
$1 = count 3, cursor at slot 1 = {[0] = (1,2), [1] = (2,3), [2] = (3,4)}
$2 = (2,3)
EOF_VALUES
# Nothing on stderr: the printers are the package's, loaded with no error,
# and the program carries no copy of its own for gdb to decline.
diff -u /dev/null gdb.err || failed=1
if ((failed)); then
    echo "gdb's output (- expected, + gdb), in full:" >&2
    cat gdb.out gdb.err >&2
fi
exit "$failed"
