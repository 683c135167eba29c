/*
 * Finds the message catalogues from the running program's own path and has gettext answer the
 * translation lookups, with LookUp installed only once the text domain is bound to its folder and
 * to UTF-8.
 */
#include "catalogue.h"

#include <climits>
#include <clocale>
#include <libintl.h>
#include <unistd.h>

#include "translation.h"

namespace {

const char* LookUp(const char* message)
{
    return dgettext(POINT_LIST_TEXT_DOMAIN, message);
}

}  // namespace

std::string RunningProgram()
{
    std::string path(PATH_MAX, '\0');
    const ssize_t size = readlink("/proc/self/exe", path.data(), path.size());
    // readlink does not report truncation, so a path that fills the whole buffer may be cut short
    // and counts as a failure.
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
    SetTranslationLookup(LookUp);
    return true;
}
