# shellcheck shell=bash
# What the checks of the packages share: the run of a program with its clock
# pinned, the explorer's script and its transcript, and how a check fails.
# Sourced by check_deb.sh and check_zip.sh.

PACKAGE_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# report_3_4.txt is what the demo writes for the target (3,4), which these
# seconds draw: the first from GNU's C library's rand(), the second from
# that of Windows (msvcrt), which the programs in the zip call.
SECOND_OF_3_4="2026-01-01 00:00:17"
WINDOWS_SECOND_OF_3_4="2026-01-01 00:00:24"
REPORT_3_4="$PACKAGE_TESTS/report_3_4.txt"

# The explorer's --quiet script: a removal in a walk, then the demo's run.
EXPLORER_SCRIPT=$'fill 3\nnext\nremove\nwalk\ncount\ninit\ndemo 3 4\n'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Writes the transcript that the explorer must write for EXPLORER_SCRIPT.
explorer_transcript() {
    printf '1 (1,2)\n(1,2)\n(2,3)\n(3,4)\n2\n'
    cat "$REPORT_3_4"
}

# Runs the command with time() pinned to the second, "YYYY-MM-DD hh:mm:ss"
# in UTC, by libfaketime; the monotonic clocks, which wine times its waits
# by, stay real.
run_pinned() {
    local second=$1 faketime
    shift
    faketime=$(find /usr/lib -name libfaketime.so.1 -path '*faketime*' -print -quit)
    [[ -n $faketime ]] || fail "libfaketime.so.1 not found"
    local status=0
    LD_PRELOAD=$faketime FAKETIME=$second FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC "$@" &
    local pid=$!
    wait "$pid" || status=$?
    # libfaketime names its semaphore and shared memory after the process
    # that creates them, which removes them as it ends; one that replaces
    # itself by exec, as wine's loader does, leaves them.
    rm -f "/dev/shm/sem.faketime_sem_$pid" "/dev/shm/faketime_shm_$pid"
    return "$status"
}

# Fails unless the file holds exactly the bytes of the expected file.
same_bytes() {
    local what=$1 written=$2 expected=$3
    cmp -s "$written" "$expected" ||
        fail "$what: written bytes differ from $expected:"$'\n'"$(diff <(od -c "$written") <(od -c "$expected") | head -20)"
}

# The project's version, as the build tree's CMake cache holds it.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}
