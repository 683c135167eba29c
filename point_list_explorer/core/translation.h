// The explorer's messages in the user's language. The core says each
// message through Tr, which the front end answers from its catalogue: the
// terminal's is gettext's for the user's locale, the page's the one handed
// to it. With no catalogue, and for a message that the catalogue lacks, a
// message is its English original.
//
// xgettext collects the messages into the catalogue's template (po/) by two
// keywords: Tr("...") where a message is looked up as it is said, and
// N_("...") for one written in a table, which is looked up later as
// Tr(entry). Both take c-format templates (message.h).
#ifndef EXPLORER_TRANSLATION_H
#define EXPLORER_TRANSLATION_H

// A front end's lookup: the translation of an English message, or null
// when it has none.
using TranslationLookup = const char* (*)(const char* message);

// Makes Tr ask the lookup from now on; null goes back to English. Can't fail.
void SetTranslationLookup(TranslationLookup lookup);

// The message in the user's language: the lookup's translation, or the
// message itself when there is no lookup or its answer is null or empty.
// The text lives as long as the lookup's catalogue. Can't fail.
const char* Tr(const char* message);

// Marks a message for the catalogue without looking it up.
constexpr const char* N_(const char* message)
{
    return message;
}

#endif
