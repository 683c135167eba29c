// The language the terminal explorer speaks to its user: that of the user's
// locale, once the catalogue of it is found (catalogue.h); English until
// then, and on Windows, which has no gettext.
#ifndef EXPLORER_USER_LANGUAGE_H
#define EXPLORER_USER_LANGUAGE_H

#include <string>

#include "phrase.h"
#include "translation.h"

// The user's language. Can't fail.
const Language& UserLanguage();

// Speaks the language from now on. Can't fail.
void SpeakLanguage(const Language& language);

// A message, and a phrase, in the user's language. Can't fail.
const char* Tr(const char* message);
std::string Spoken(const Phrase& phrase);

#endif
