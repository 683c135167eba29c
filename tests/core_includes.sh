#!/usr/bin/env bash
# The core's includes run one way: no file of the core includes a header
# that, through the core's own headers, comes back to the file's own part
# (a header and its source). tsort finds such a loop.
# usage: core_includes.sh CORE_FOLDER
set -euo pipefail
core=$1
arrows=$(for file in "$core"/*.h "$core"/*.cpp; do
    from=$(basename "${file%.*}")
    sed -n 's/^#include "\(.*\)\.h"$/\1/p' "$file" | while read -r to; do
        if [[ -e $core/$to.h && $to != "$from" ]]; then
            echo "$from $to"
        fi
    done
done)
if ! loop=$(tsort <<<"$arrows" 2>&1 >/dev/null) || [[ -n $loop ]]; then
    echo "FAIL: an include runs back up inside the core:" >&2
    echo "$loop" >&2
    exit 1
fi
echo "the core's includes run one way: $(wc -l <<<"$arrows") arrows between its parts"
