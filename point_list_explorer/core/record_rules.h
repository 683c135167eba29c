// Every rule that a record of a trace keeps, each a pure function that says
// what it finds broken: a list's state against itself; a record's fields
// against those its call has, its result and its arguments' texts; the
// header's format and version; a record's place in the trace, its seq, its
// list's number and the cut record's counts; and its states against what
// the library does with them. The reader reads each line as JSON
// (trace_json.h) and holds it to these.
#ifndef EXPLORER_RECORD_RULES_H
#define EXPLORER_RECORD_RULES_H

#include <cstdint>
#include <string>

#include "phrase.h"
#include "trace_format.h"
#include "trace_record.h"

// A set of a record's fields, or of a state's, or of the cut's: a bit each.
using FieldSet = uint32_t;

template <typename Enum> constexpr FieldSet Bit(Enum field)
{
    return FieldSet{1} << static_cast<unsigned>(field);
}

// The first version of the format with arguments' texts, "unreadable"
// points and the cut record, the first with the thread of a record, and the
// first with the identities of references, the place in standard output
// and the end record.
constexpr int32_t kVersionWithArgs = 2;
constexpr int32_t kVersionWithThreads = 3;
constexpr int32_t kVersionWithRefs = TRACE_FORMAT_VERSION_WITH_REFS;

// Whether a trace of the version has the field: version 1 has no
// arguments' texts and no cut record, versions 1 and 2 no thread, and
// versions 1 to 3 no identity, no place in standard output and no end
// record.
bool InVersion(TraceFormatField field, int32_t version);
bool InVersion(TraceFormatStateField field, int32_t version);

// A record's field as messages name it: "before"; a state's: "before.count".
std::string FieldName(TraceFormatField field);
std::string StateFieldName(TraceFormatField state, TraceFormatStateField field);

// What a point that may be null can be instead of [x, y]: in version 2 also
// "unreadable".
Phrase PointKinds(int32_t version);

// A record as its line was read, before the rules that span its fields:
// what it holds, which fields it has, and how many arguments' texts.
struct RawRecord {
    TraceRecord record;
    FieldSet fields = 0;
    bool result_is_point = false;  // "result" was a point, not an integer
    int32_t args_read = 0;         // every text of "args", those past a call's most too
};

// What a list's state held besides its values: its members, how many
// points and identities, and which identities were null.
struct StateRead {
    FieldSet members = 0;
    int32_t points = 0;
    int32_t refs = 0;
    bool ref_null[LIST_CAPACITY] = {};
};

// A list's state, named as messages name it ("before"), as it was read,
// against itself in the trace's version: count and cursor, points for a
// valid list or "valid": false for one that is not, as many points as its
// count, and from version 4 as many identities, null where the point is
// and 0 only where it could not be read.
bool CheckState(const std::string& name, const StateRead& read, const ListState& state,
                int32_t version, Phrase* error);

// The cut record's "cut", with the members it had: both its counts.
bool CheckCutMembers(FieldSet members, Phrase* error);

// The record's fields against its call's, in the trace's version: those of
// every record, its call's own, its result's kind and value, as many
// arguments' texts as the call has, "unreadable" only where the library
// does not go through the reference, and an identity null where its point
// is; a cut record has only seq and cut, an end record seq and end.
bool CheckRecordFields(const RawRecord& raw, int32_t version, Phrase* error);

// The header's format and version, one that this reads.
bool CheckHeader(const std::string& format, int32_t version, Phrase* error);

// Where the record comes in the trace: after records call records, lists
// lists used and bytes bytes before its line, it takes the next seq, the
// next list's number or one used before, and a cut record counts both.
bool CheckSequence(int32_t records, int32_t lists, int64_t bytes, const TraceRecord& record,
                   Phrase* error);

// The record's call against the library's own, made again on a copy of the
// list as the record found it, which writes nothing: its result, the point
// it delivered and the list it left must be the record's.
bool CheckLibraryRules(const TraceRecord& record, Phrase* error);

#endif
