/*
 * Picks the text to show for a message, treating an empty translation as a missing one.
 */
#include "translation.h"

const char* Translated(const Language& language, const char* message)
{
    const char* const translation =
        language.lookup == nullptr ? nullptr : language.lookup(language.catalogue, message);
    return translation == nullptr || *translation == '\0' ? message : translation;
}
