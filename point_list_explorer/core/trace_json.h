// A line of a trace read as JSON into a raw record: every value of its kind
// and in range, each in a place that a record has, no member twice, no field
// that the trace's version lacks, no lone surrogate in a string, at most a
// full list's points in a state, and each state held to its rule as it
// ends (record_rules.h); or the first thing wrong, with its column where
// the JSON itself is wrong. The rules that span a record's fields are the
// reader's to apply after.
#ifndef EXPLORER_TRACE_JSON_H
#define EXPLORER_TRACE_JSON_H

#include <cstdint>
#include <string>
#include <string_view>

#include "phrase.h"
#include "record_rules.h"

// Reads one line, without its newline, as a record of a trace of the given
// version. On failure says what is wrong, e.g. "before: count 5 and cursor 9
// are out of range, yet it is not recorded as not valid", and leaves raw
// partly filled.
bool ReadRecordJson(std::string_view line, int32_t version, RawRecord* raw, Phrase* error);

// The header line's two members.
struct RawHeader {
    std::string format;
    int32_t version = 0;
};

// Reads the trace's first line as its header, {"format": ..., "version":
// N}, with those two members alone; on failure says what is wrong.
bool ReadHeaderJson(std::string_view line, RawHeader* header, Phrase* error);

#endif
