#include "web_translations.h"

#include <algorithm>
#include <list>
#include <string>

#include "translation.h"

namespace {

struct Translation {
    std::string message;
    std::string translation;
};

// The translations in the order they came, looked through from the first:
// a few hundred, which the page's script is smaller for than for a hash
// table's code. A list keeps its elements in place as it grows, so that
// every translation looked up stays valid until the catalogue is cleared.
std::list<Translation>& Catalogue()
{
    static std::list<Translation> catalogue;
    return catalogue;
}

const Translation* Find(const char* message)
{
    const std::list<Translation>& catalogue = Catalogue();
    const auto found =
        std::find_if(catalogue.begin(), catalogue.end(),
                     [message](const Translation& entry) { return entry.message == message; });
    return found == catalogue.end() ? nullptr : &*found;
}

const char* LookUp(const void* /*catalogue*/, const char* message)
{
    const Translation* const found = Find(message);
    return found == nullptr ? nullptr : found->translation.c_str();
}

Language& Speaking()
{
    static Language language = kEnglish;
    return language;
}

}  // namespace

void web_translation_add(const char* message, const char* translation)
{
    if (Find(message) == nullptr) {
        Catalogue().push_back({message, translation});
    }
    web_translations_use(1);
}

void web_translations_clear()
{
    web_translations_use(0);
    Catalogue().clear();
}

void web_translations_use(int32_t translated)
{
    Speaking() = translated != 0 ? Language{LookUp, nullptr} : kEnglish;
}

const Language& WebLanguage()
{
    return Speaking();
}
