#!/usr/bin/env bash
# A catalogue of the explorer's messages is whole and sound: msgfmt --check
# finds nothing wrong in it, and merged with the template of the messages
# that the sources mark, every message has a translation, none fuzzy, each
# held by msgfmt --check to its original's arguments by the template's
# c-format flags; and no particle pair after a placeholder is written the
# other way round, %1$s를(을) for %1$s을(를).
# usage: check_catalogue.sh GETTEXT_TOOLS CATALOGUE.po TEMPLATE.pot WORK_DIR
set -euo pipefail
tools=$1 catalogue=$2 template=$3 work=$4
# msgfmt's own words, which its catalogues would otherwise translate.
export LC_ALL=C LANGUAGE=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# msgfmt --check of a catalogue, which must pass with no warning and count
# translated messages alone; prints the count.
translated_messages() {
    local report
    report=$("$tools/msgfmt" --check --statistics --output-file=/dev/null "$1" 2>&1) ||
        fail "msgfmt --check finds errors in $1:"$'\n'"$report"
    [[ $report =~ ^([0-9]+)\ translated\ messages?\.$ ]] ||
        fail "$1 is not all translated, or msgfmt warns of it:"$'\n'"$report"
    echo "${BASH_REMATCH[1]}"
}

mkdir -p "$work"
translated_messages "$catalogue" >/dev/null
merged=$work/merged.po
"$tools/msgmerge" --quiet --no-fuzzy-matching --output-file="$merged" "$catalogue" "$template"
if ! count=$(translated_messages "$merged"); then
    echo "messages of the sources with no translation, or a fuzzy one, in $catalogue:" >&2
    "$tools/msgattrib" --untranslated --no-obsolete "$merged" >&2
    "$tools/msgattrib" --only-fuzzy --no-obsolete "$merged" >&2
    exit 1
fi
if reversed=$(grep -nE '%[0-9]+\$s(를|가|는|와|로)\((을|이|은|과|으로)\)' "$catalogue"); then
    fail "particle pairs written the vowel's form first in $catalogue:"$'\n'"$reversed"
fi
echo "$catalogue: the $count messages of the sources, each translated, none fuzzy, its arguments kept"
