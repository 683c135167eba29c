/*
 * Turns a line of input into a checked command, or into a message that says what is wrong with it.
 * ParseLine checks the line's bytes, splits it into words and hands them to ParseWords, which
 * finds the command's row in kCommands and checks the arguments against it. That one table also
 * supplies the usage texts, the help, the suggested names and the text of a command, so its rows
 * must stay in step with CommandKind. CheckArgument puts a single typed word through the same
 * argument check.
 */
#include "command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <vector>

#include "text.h"

namespace {

struct ArgRange {
    int64_t least;
    int64_t most;
};

constexpr ArgRange kCoordinate{INT32_MIN, INT32_MAX};
constexpr ArgRange kFillCount{0, 1000};
// The same range as the demo's own draw, rand() % 7 + 1.
constexpr ArgRange kTargetCoordinate{1, 7};

struct CommandInfo {
    const char* long_name;  // the library's name, or null
    const char* short_name;
    CommandKind kind;
    int32_t arg_count;
    bool args_optional;  // all or none of them
    ArgRange range;      // of every argument
    const char* does;
};

constexpr std::array<const char*, 2> kArgNames{"X", "Y"};
constexpr const char* kFillArgName = "N";

constexpr std::array<CommandInfo, 12> kCommands{{
    {"ListInit",
     "init",
     CommandKind::Init,
     0,
     false,
     {},
     N_("empty the list, releasing its points")},
    {"LInSert", "insert", CommandKind::Insert, 2, false, kCoordinate, N_("append the point (X,Y)")},
    {"LCount", "count", CommandKind::Count, 0, false, {}, N_("the number of elements")},
    {"LFirst",
     "first",
     CommandKind::First,
     0,
     false,
     {},
     N_("move the cursor to the first element")},
    {"LNext", "next", CommandKind::Next, 0, false, {}, N_("move the cursor to the next element")},
    {"LRemove",
     "remove",
     CommandKind::Remove,
     0,
     false,
     {},
     N_("remove the element under the cursor")},
    {nullptr, "fill", CommandKind::Fill, 1, false, kFillCount,
     N_("append N points (1,2), (2,3), ..., N from 0 to 1000")},
    {nullptr,
     "walk",
     CommandKind::Walk,
     0,
     false,
     {},
     N_("LFirst, then LNext to the end, ShowP each")},
    {nullptr, "demo", CommandKind::Demo, 2, true, kTargetCoordinate,
     N_("the demo's run, target (X,Y) from 1 to 7, or drawn")},
    {nullptr, "back", CommandKind::Back, 0, false, {}, N_("undo the latest command")},
    {nullptr, "help", CommandKind::Help, 0, false, {}, N_("list the commands")},
    {nullptr, "quit", CommandKind::Quit, 0, false, {}, N_("release everything and end")},
}};

// A command's entry is found by its kind, as the index of the table's row.
constexpr bool InTheOrderOfTheirKinds()
{
    for (size_t row = 0; row < kCommands.size(); row++) {
        if (static_cast<size_t>(kCommands.at(row).kind) != row) {
            return false;
        }
    }
    return true;
}
// Quit must stay the last enumerator for this count to hold. CommandText indexes the table by
// kind, so a missing or misplaced row would give it another command's name.
static_assert(kCommands.size() == static_cast<size_t>(CommandKind::Quit) + 1,
              "kCommands has one row per CommandKind");
static_assert(InTheOrderOfTheirKinds(), "kCommands lists the kinds in CommandKind's order");

const char* ArgName(const CommandInfo& info, int32_t index)
{
    return info.kind == CommandKind::Fill ? kFillArgName : kArgNames.at(static_cast<size_t>(index));
}

// "insert X Y", "demo [X Y]".
std::string Usage(const CommandInfo& info)
{
    std::string usage = info.short_name;
    for (int32_t i = 0; i < info.arg_count; i++) {
        usage += " " + std::string(ArgName(info, i));
    }
    if (info.args_optional) {
        // For demo, the text so far is "demo X Y" and the bracket goes in at 4 + 1 = 5, just
        // before the X: "demo [X Y]".
        usage.insert(std::string(info.short_name).size() + 1, "[");
        usage += "]";
    }
    return usage;
}

bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

// Bytes from 0x80 up are not controls: they may be text in any encoding.
bool IsControl(char byte)
{
    constexpr unsigned char kFirstNonAscii = 0x80;
    const auto value = static_cast<unsigned char>(byte);
    return !IsBlank(byte) && !IsPrintableAscii(value) && value < kFirstNonAscii;
}

// The words are views into line, so they last only as long as its text does. Blanks in a row or at
// the ends yield no empty words: "  insert  3 " gives "insert" and "3".
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t end = 0;
    while (end < line.size()) {
        while (end < line.size() && IsBlank(line[end])) {
            end++;
        }
        const size_t start = end;
        while (end < line.size() && !IsBlank(line[end])) {
            end++;
        }
        if (end > start) {
            words.push_back(line.substr(start, end - start));
        }
    }
    return words;
}

// Counts the fewest single-byte insertions, deletions and replacements that turn word into name,
// ignoring letter case. One row is enough: after round i, row[j] is the distance from word's first
// i bytes to name's first j. "isert" against "insert" gives 1.
size_t EditDistance(std::string_view word, std::string_view name)
{
    std::vector<size_t> row(name.size() + 1);
    for (size_t j = 0; j <= name.size(); j++) {
        row[j] = j;
    }
    for (size_t i = 1; i <= word.size(); i++) {
        // The row is overwritten from left to right, so diagonal keeps what the round before had
        // in row[j - 1], which matching or replacing a byte builds on.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= name.size(); j++) {
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(word[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(name[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[name.size()];
}

std::string NearestName(std::string_view word)
{
    const char* nearest = kCommands[0].short_name;
    size_t best = SIZE_MAX;
    for (const CommandInfo& info : kCommands) {
        for (const char* name : {info.short_name, info.long_name}) {
            // The strict < keeps the earlier name on a tie, and in each row the short name is
            // tried first. As case is ignored, "lfirst" is at distance 0 from LFirst, which is
            // then suggested.
            if (name != nullptr && EditDistance(word, name) < best) {
                best = EditDistance(word, name);
                nearest = name;
            }
        }
    }
    return nearest;
}

// Matches exactly, case included, so "lfirst" finds nothing here. The result points into
// kCommands, or is null for an unknown word.
const CommandInfo* FindCommand(std::string_view word)
{
    const auto* const found =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandInfo& info) {
            return word == info.short_name || (info.long_name != nullptr && word == info.long_name);
        });
    return found != kCommands.end() ? found : nullptr;
}

// Parses the command's argument number index, or says what is wrong with it,
// naming the command and the argument.
bool ParseArgument(const CommandInfo& info, int32_t index, std::string_view word, int32_t* value,
                   Phrase* error)
{
    Phrase why;
    if (ParseDecimal(ArgName(info, index), word, info.range.least, info.range.most, value, &why)) {
        return true;
    }
    *error = Joined({AsIs(info.short_name), std::move(why)}, ": ");
    return false;
}

// What a command lacks, from its argument number from on: "insert: missing
// X and Y; usage: insert X Y", "insert: missing Y; ...", "fill: missing N; ...".
Phrase MissingArguments(const CommandInfo& info, int32_t from)
{
    const Phrase name = AsIs(info.short_name);
    // Holds only when two arguments are missing: insert with none given has 0 + 2 == 2, while
    // insert with one has 1 + 2 = 3 against 2. No command takes more than two.
    if (from + 2 == info.arg_count) {
        return Words(
            N_("%1$s: missing %2$s and %3$s; usage: %4$s"),
            {name, AsIs(ArgName(info, from)), AsIs(ArgName(info, from + 1)), AsIs(Usage(info))});
    }
    return Words(N_("%1$s: missing %2$s; usage: %3$s"),
                 {name, AsIs(ArgName(info, from)), AsIs(Usage(info))});
}

ParsedLine Error(Phrase error)
{
    return {LineKind::Error, {}, std::move(error)};
}

// Checks the bytes of the line itself: its length and its control bytes;
// nothing when they are good.
Phrase CheckBytes(std::string_view line)
{
    if (line.size() > kMaxLineBytes) {
        return Words(N_("line is longer than %1$s bytes"),
                     {Number(static_cast<int64_t>(kMaxLineBytes))});
    }
    for (size_t column = 1; column <= line.size(); column++) {
        const char byte = line[column - 1];
        if (IsControl(byte)) {
            return Words(N_("control byte 0x%1$s at column %2$s"),
                         {AsIs(HexDigits(static_cast<unsigned char>(byte))),
                          Number(static_cast<int64_t>(column))});
        }
    }
    return AsIs("");
}

// Needs at least one word. The checks go from the command's name to the number of its arguments to
// their values, and the first to fail gives the only error.
ParsedLine ParseWords(const std::vector<std::string_view>& words)
{
    const CommandInfo* info = FindCommand(words[0]);
    if (info == nullptr) {
        return Error(Words(N_("unknown command %1$s; did you mean \"%2$s\"?"),
                           {AsIs(Quoted(words[0])), AsIs(NearestName(words[0]))}));
    }
    const Phrase name = AsIs(info->short_name);
    const auto given = static_cast<int32_t>(words.size() - 1);
    if (given > info->arg_count) {
        return Error(Words(N_("%1$s: unexpected argument %2$s; usage: %3$s"),
                           {name, AsIs(Quoted(words[static_cast<size_t>(info->arg_count) + 1])),
                            AsIs(Usage(*info))}));
    }
    // The optional arguments come both or not at all: "demo" passes, but "demo 3" is told that Y
    // is missing.
    if (given < info->arg_count && !(info->args_optional && given == 0)) {
        return Error(MissingArguments(*info, given));
    }
    // The count kept is what was given, not what the table allows: a demo with 0 has its target
    // drawn, one with 2 uses them.
    Command command{info->kind, given, {0, 0}};
    for (int32_t i = 0; i < given; i++) {
        Phrase error;
        if (!ParseArgument(*info, i, words[static_cast<size_t>(i) + 1], &command.args[i], &error)) {
            return Error(std::move(error));
        }
    }
    return {LineKind::Command, command, {}};
}

}  // namespace

ParsedLine ParseLine(std::string_view line)
{
    // This must come before CheckBytes, which would reject the CR as a control byte. Only one is
    // dropped, so a second CR before it is an error.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // Comment lines go through this check too, so a control byte after a '#' is still an error.
    Phrase bad_bytes = CheckBytes(line);
    if (!SaysNothing(bad_bytes)) {
        return Error(std::move(bad_bytes));
    }
    const std::vector<std::string_view> words = SplitWords(line);
    // The first word is tested, not the first byte, so blanks may stand before the '#'.
    if (words.empty() || words[0].front() == '#') {
        return {LineKind::Blank, {}, {}};
    }
    return ParseWords(words);
}

std::string CommandText(const Command& command)
{
    std::string text = kCommands.at(static_cast<size_t>(command.kind)).short_name;
    for (int32_t i = 0; i < command.arg_count; i++) {
        text += " " + std::to_string(command.args[i]);
    }
    return text;
}

std::string HelpText(const Language& language)
{
    std::string text;
    for (const CommandInfo& info : kCommands) {
        // Leaves room for the longest entry, "LInSert, insert X Y", which takes 19 bytes.
        constexpr size_t kNamesWidth = 20;
        const std::string names =
            (info.long_name != nullptr ? std::string(info.long_name) + ", " : "") + Usage(info);
        text += PaddedRight(names, kNamesWidth) + " " + Translated(language, info.does) + "\n";
    }
    return text;
}

Phrase CheckArgument(std::string_view command, int32_t index, std::string_view word)
{
    const CommandInfo* info = FindCommand(command);
    if (info == nullptr || index < 0 || index >= info->arg_count) {
        return Words(N_("%1$s has no argument %2$s"), {AsIs(Quoted(command)), Number(index)});
    }
    // Names this one argument alone, where MissingArguments would name both X and Y for an empty
    // X.
    if (word.empty()) {
        return Words(N_("%1$s: missing %2$s; usage: %3$s"),
                     {AsIs(info->short_name), AsIs(ArgName(*info, index)), AsIs(Usage(*info))});
    }
    int32_t value = 0;
    Phrase error;
    return ParseArgument(*info, index, word, &value, &error) ? AsIs("") : error;
}
