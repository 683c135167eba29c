// The format's table of each call's fields, which the reader, the tracer's
// tests and the reference all take it from: the reference's table of the
// fields by call must list each call's, in the order the tracer writes them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "trace_format.h"

namespace {

// Each row of the reference's table "The fields by call": its call, and its
// fields as the row names them, "`list`, `point`, ..." without the marks.
std::vector<std::pair<std::string, std::string>> ReferenceRows()
{
    std::ifstream reference(std::string(DOCS) + "/trace-format.md");
    std::vector<std::pair<std::string, std::string>> rows;
    bool in_table = false;
    for (std::string line; std::getline(reference, line);) {
        if (line.rfind("### ", 0) == 0) {
            in_table = line == "### The fields by call";
        } else if (in_table && line.rfind("| `", 0) == 0 && line.rfind("| `call`", 0) != 0) {
            const size_t call_end = line.find('|', 1);
            const size_t fields_end = line.find('|', call_end + 1);
            std::string call = line.substr(1, call_end - 1);
            std::string fields = line.substr(call_end + 1, fields_end - call_end - 1);
            for (std::string* cell : {&call, &fields}) {
                std::string bare;
                for (const char byte : *cell) {
                    if (byte != '`') {
                        bare += byte;
                    }
                }
                *cell = bare.substr(bare.find_first_not_of(' '),
                                    bare.find_last_not_of(' ') - bare.find_first_not_of(' ') + 1);
            }
            rows.emplace_back(call, fields);
        }
    }
    return rows;
}

// The call's own fields in the table's words, in the version the tracer
// writes: "list, point, point_ref, before, after".
std::string OwnFields(TraceFormatCall call)
{
    std::string fields;
    for (int field = 0; field < TRACE_FIELDS; field++) {
        if ((TraceFormatCallFields(call, TRACE_FORMAT_VERSION) &
             (1U << static_cast<unsigned>(field))) != 0) {
            fields += (fields.empty() ? "" : ", ") +
                      std::string(TraceFormatFieldName(static_cast<TraceFormatField>(field)));
        }
    }
    return fields;
}

TEST(TraceFormat, TheReferenceListsEachCallsFieldsAsTheFormatsTableGivesThem)
{
    std::vector<std::pair<std::string, std::string>> expected;
    for (int call = 0; call < TRACE_CALLS; call++) {
        const auto named = static_cast<TraceFormatCall>(call);
        expected.emplace_back(TraceFormatCallName(named), OwnFields(named));
    }
    EXPECT_EQ(ReferenceRows(), expected);
}

}  // namespace
