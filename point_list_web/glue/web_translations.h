// The page's catalogue of the explorer's messages: the page hands the core
// the translations of one language, each English message with its
// translation, as the build made them from that language's po/ file
// (po/catalogue_json.py), and the core's Tr looks messages up in it. Every
// string is UTF-8.
#ifndef WEB_TRANSLATIONS_H
#define WEB_TRANSLATIONS_H

#include <cstdint>

extern "C" {

// Adds the translation of one message, unless it has one already, and has the
// core speak the catalogue's language from now on. Can't fail.
void web_translation_add(const char* message, const char* translation);

// Forgets every translation: the core speaks English again. Can't fail.
void web_translations_clear();

// Has the core speak the catalogue's language (1) or English (0), the
// catalogue kept either way, as the page switches between them. Can't fail.
void web_translations_use(int32_t translated);
}

// Whether the core speaks the catalogue's language. Can't fail.
bool WebTranslationsInUse();

#endif
