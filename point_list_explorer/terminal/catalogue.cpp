#include "catalogue.h"

#include <climits>
#include <clocale>
#include <libintl.h>
#include <unistd.h>

#include <unordered_map>

#include "user_language.h"

namespace {

// Each message's translation, by the message's address: the messages are
// the sources' literals, and a replay says some of them at every step, so
// each is looked up once for the language chosen.
std::unordered_map<const char*, const char*>& LookedUp()
{
    static std::unordered_map<const char*, const char*> looked_up;
    return looked_up;
}

const char* LookUp(const void* /*catalogue*/, const char* message)
{
    std::unordered_map<const char*, const char*>& looked_up = LookedUp();
    const auto found = looked_up.find(message);
    if (found != looked_up.end()) {
        return found->second;
    }
    const char* const translation = dgettext(POINT_LIST_TEXT_DOMAIN, message);
    looked_up.emplace(message, translation);
    return translation;
}

}  // namespace

std::string RunningProgram()
{
    std::string path(PATH_MAX, '\0');
    const ssize_t size = readlink("/proc/self/exe", path.data(), path.size());
    if (size <= 0 || static_cast<size_t>(size) == path.size()) {
        return "";
    }
    path.resize(static_cast<size_t>(size));
    return path;
}

std::string CatalogueFolder(std::string_view program)
{
    const size_t slash = program.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? "." : program.substr(0, slash);
    return std::string(folder) + "/" + POINT_LIST_CATALOGUE_FROM_PROGRAM;
}

bool StartTranslations(const std::string& folder)
{
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    if (bindtextdomain(POINT_LIST_TEXT_DOMAIN, folder.c_str()) == nullptr ||
        bind_textdomain_codeset(POINT_LIST_TEXT_DOMAIN, "UTF-8") == nullptr) {
        return false;
    }
    LookedUp().clear();
    SpeakLanguage({LookUp, nullptr});
    return true;
}
