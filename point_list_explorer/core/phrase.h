// Words not yet said. The core keeps every sentence, note, question and
// error it makes as a phrase: a message template, marked for the catalogue,
// with its arguments, themselves phrases; a text said as it is, such as a
// number or a point; or phrases said one after another. A front end says a
// phrase when it shows it, in the language of that moment, so that the same
// step can be told in English and then in Korean.
#ifndef EXPLORER_PHRASE_H
#define EXPLORER_PHRASE_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "translation.h"

enum class PhraseKind : uint8_t {
    Text,         // text, said as it is
    Words,        // message, its placeholders filled by parts
    Joined,       // parts, said one after another with text between
    Capitalised,  // parts[0], its first letter a capital, to open a sentence
};

struct Phrase {
    PhraseKind kind = PhraseKind::Text;
    const char* message = nullptr;  // the English template of Words
    std::string text;
    std::vector<Phrase> parts;
};

// A text said as it is, in every language; a number in decimal.
Phrase AsIs(std::string text);
Phrase Number(int64_t number);

// A message, marked for the catalogue by this keyword, with its arguments,
// said in the same language as the message.
Phrase Words(const char* message, std::vector<Phrase> arguments = {});
// The same, its arguments texts said as they are: names, numbers, points.
Phrase Words(const char* message, std::initializer_list<std::string_view> texts);

// The phrases said one after another, the separator between; those that
// say nothing are left out. Sentences are joined by a space.
Phrase Joined(std::vector<Phrase> parts, std::string separator);
Phrase Sentences(std::vector<Phrase> parts);

// The phrase with its first letter a capital, where its language has them.
Phrase Capitalised(Phrase phrase);

// Whether the phrase says nothing: an empty text, or sentences of none.
bool SaysNothing(const Phrase& phrase);

// The phrase in the language: each message translated, its placeholders
// filled with its arguments said first (FormatMessage). Can't fail.
std::string Say(const Phrase& phrase, const Language& language);

#endif
