// One line of explorer input, checked and turned into a command before
// anything is applied.
#ifndef EXPLORER_COMMAND_H
#define EXPLORER_COMMAND_H

#include <cstdint>
#include <string>
#include <string_view>

#include "phrase.h"

constexpr size_t kMaxLineBytes = 4096;

enum class CommandKind : uint8_t {
    Init,
    Insert,
    Count,
    First,
    Next,
    Remove,
    Fill,
    Walk,
    Demo,
    Back,
    Help,
    Quit
};

struct Command {
    CommandKind kind;
    int32_t arg_count;  // 0, 1 or 2
    int32_t args[2];
};

enum class LineKind : uint8_t { Blank, Command, Error };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    Command command{};
    Phrase error;  // what is wrong, when kind is Error
};

// Parses one line, without its newline; a CR at its end is ignored. Blank
// lines and lines starting with '#' are Blank. Every error is found here.
ParsedLine ParseLine(std::string_view line);

// The command's text as a user would type it, short name first: "insert 3 4".
std::string CommandText(const Command& command);

// The commands, one per line, for the help command, in the language.
std::string HelpText(const Language& language);

// Checks one argument of a command, typed on its own, as in a form's field:
// the command by either name, index 0 for X or N, 1 for Y. Says nothing when
// ParseLine takes the word in that place, else what is wrong, as ParseLine
// says it: "insert: X \"a\" is not a decimal integer"; an empty word is missing.
Phrase CheckArgument(std::string_view command, int32_t index, std::string_view word);

#endif
