#include "translation.h"

namespace {

// The lookup is the process's, as the user's language is, and a front end
// installs it once, before the first message.
TranslationLookup& InstalledLookup()
{
    static TranslationLookup lookup = nullptr;
    return lookup;
}

}  // namespace

void SetTranslationLookup(TranslationLookup lookup)
{
    InstalledLookup() = lookup;
}

const char* Tr(const char* message)
{
    const TranslationLookup lookup = InstalledLookup();
    const char* const translation = lookup == nullptr ? nullptr : lookup(message);
    return translation == nullptr || *translation == '\0' ? message : translation;
}
