"""Writes a gettext catalogue as the JSON object that the page hands to the
explorer's core: each English message with its translation, for the
messages that msgfmt would compile (translated, neither fuzzy nor
obsolete), sorted by message so that a catalogue always gives the same
bytes, in UTF-8.

usage: catalogue_json.py CATALOGUE.po OUTPUT.json
"""

import json
import sys

import polib


def translations(catalogue):
    """The translated messages of the catalogue, by their English text."""
    entries = sorted(catalogue.translated_entries(), key=lambda entry: entry.msgid)
    return {entry.msgid: entry.msgstr for entry in entries}


def main():
    source, output = sys.argv[1:]
    text = json.dumps(translations(polib.pofile(source)), ensure_ascii=False,
                      separators=(',', ':'))
    with open(output, 'w', encoding='utf-8', newline='\n') as written:
        written.write(text + '\n')


if __name__ == '__main__':
    main()
