// The page's catalogue of the explorer's messages: the page hands the glue
// the translations of one language, each English message with its
// translation, as the build made them from that language's po/ file
// (po/catalogue_json.py), and the glue says the core's phrases in it, or in
// English, whichever the page speaks. Every string is UTF-8.
#ifndef WEB_TRANSLATIONS_H
#define WEB_TRANSLATIONS_H

#include <cstdint>

#include "translation.h"

extern "C" {

// Adds the translation of one message, unless it has one already, and
// speaks the catalogue's language from now on. Can't fail.
void web_translation_add(const char* message, const char* translation);

// Forgets every translation: the glue speaks English again. Can't fail.
void web_translations_clear();

// Speaks the catalogue's language (1) or English (0), the catalogue kept
// either way, as the page switches between them. Can't fail.
void web_translations_use(int32_t translated);
}

// The language the page speaks: the catalogue's, or English. Can't fail.
const Language& WebLanguage();

#endif
