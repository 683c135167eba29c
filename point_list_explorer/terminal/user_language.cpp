/*
 * Keeps one language for the whole program, English at first; Tr and Spoken look it up at each
 * call, so a change reaches later texts.
 */
#include "user_language.h"

namespace {

Language& Speaking()
{
    static Language language = kEnglish;
    return language;
}

}  // namespace

const Language& UserLanguage()
{
    return Speaking();
}

void SpeakLanguage(const Language& language)
{
    Speaking() = language;
}

const char* Tr(const char* message)
{
    return Translated(UserLanguage(), message);
}

std::string Spoken(const Phrase& phrase)
{
    return Say(phrase, UserLanguage());
}
