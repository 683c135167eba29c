/*
 * Builds phrases as trees and turns them into text late. The makers only store templates, texts
 * and parts; Say walks the tree when a language is known, calling itself for each part, so
 * arguments nested in a message come out in the same language as the message. SaysNothing judges a
 * tree without saying it, which lets Joined drop empty parts early.
 */
#include "phrase.h"

#include <algorithm>
#include <string_view>

#include "message.h"

namespace {

// The text with its first letter a capital, when it is an ASCII letter.
std::string CapitalisedText(std::string text)
{
    // Only a to z change, so text opening with a digit, a bracket or a non-ASCII byte, as Korean
    // does in UTF-8, is returned untouched.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

std::string SayWords(const Phrase& phrase, const Language& language)
{
    std::vector<std::string> said(phrase.parts.size());
    std::transform(phrase.parts.begin(), phrase.parts.end(), said.begin(),
                   [&language](const Phrase& argument) { return Say(argument, language); });
    // These views point into the strings of said, which must stay alive and unchanged until
    // FormatMessage returns.
    const std::vector<std::string_view> arguments(said.begin(), said.end());
    return FormatMessage(Translated(language, phrase.message), arguments.data(), arguments.size());
}

}  // namespace

Phrase AsIs(std::string text)
{
    Phrase phrase;
    phrase.text = std::move(text);
    return phrase;
}

Phrase Number(int64_t number)
{
    return AsIs(std::to_string(number));
}

Phrase Words(const char* message, std::vector<Phrase> arguments)
{
    Phrase phrase;
    phrase.kind = PhraseKind::Words;
    phrase.message = message;
    phrase.parts = std::move(arguments);
    return phrase;
}

Phrase Words(const char* message, std::initializer_list<std::string_view> texts)
{
    std::vector<Phrase> arguments(texts.size());
    std::transform(texts.begin(), texts.end(), arguments.begin(),
                   [](std::string_view text) { return AsIs(std::string(text)); });
    return Words(message, std::move(arguments));
}

Phrase Joined(std::vector<Phrase> parts, std::string separator)
{
    Phrase phrase;
    phrase.kind = PhraseKind::Joined;
    phrase.text = std::move(separator);
    // Dropping empty parts here keeps separators from doubling: "a", "" and "b" joined by "; "
    // give "a; b".
    parts.erase(std::remove_if(parts.begin(), parts.end(), SaysNothing), parts.end());
    phrase.parts = std::move(parts);
    return phrase;
}

Phrase Sentences(std::vector<Phrase> parts)
{
    return Joined(std::move(parts), " ");
}

Phrase Capitalised(Phrase phrase)
{
    Phrase capitalised;
    capitalised.kind = PhraseKind::Capitalised;
    capitalised.parts.push_back(std::move(phrase));
    return capitalised;
}

// A message counts as saying something whatever its arguments are. Joined phrases with no parts
// say nothing, as all_of is true of an empty range.
bool SaysNothing(const Phrase& phrase)
{
    switch (phrase.kind) {
    case PhraseKind::Text:
        return phrase.text.empty();
    case PhraseKind::Joined:
    case PhraseKind::Capitalised:
        return std::all_of(phrase.parts.begin(), phrase.parts.end(), SaysNothing);
    default:
        return false;
    }
}

std::string Say(const Phrase& phrase, const Language& language)
{
    switch (phrase.kind) {
    case PhraseKind::Text:
        return phrase.text;
    case PhraseKind::Words:
        return SayWords(phrase, language);
    case PhraseKind::Capitalised:
        // Needs at least one part, which Capitalised always gives.
        return CapitalisedText(Say(phrase.parts.front(), language));
    default:
        break;
    }
    std::string said;
    for (const Phrase& part : phrase.parts) {
        // The separator goes in only once something has been said, so none leads: "x" and "y" with
        // ", " build "x", then "x, y".
        said += (said.empty() ? "" : phrase.text) + Say(part, language);
    }
    return said;
}
