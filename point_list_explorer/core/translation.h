// The explorer's messages in the user's language. The core says nothing in
// any language of its own: its sentences, notes, questions and errors are
// phrases (message.h), said when a front end shows them, in the language it
// hands over. A language is a lookup in a catalogue: the terminal's is
// gettext's for the user's locale, the page's the one handed to it. With no
// lookup, and for a message that the catalogue lacks, a message is its
// English original.
//
// xgettext collects the messages into the catalogue's template (po/) by
// three keywords: Words("...") where a phrase is made of a message, Tr("...")
// where a front end looks a message up as it is said, and N_("...") for one
// written in a table, which is looked up later. Each takes a c-format
// template (message.h).
#ifndef EXPLORER_TRANSLATION_H
#define EXPLORER_TRANSLATION_H

// A language: the translation of an English message from its catalogue, or
// null when it has none; a null lookup is English.
struct Language {
    const char* (*lookup)(const void* catalogue, const char* message) = nullptr;
    const void* catalogue = nullptr;
};

// English, the language of the sources.
constexpr Language kEnglish{};

// The message in the language: the lookup's translation, or the message
// itself when there is no lookup or its answer is null or empty. The text
// lives as long as the language's catalogue. Can't fail.
const char* Translated(const Language& language, const char* message);

// Marks a message for the catalogue without looking it up.
constexpr const char* N_(const char* message)
{
    return message;
}

#endif
