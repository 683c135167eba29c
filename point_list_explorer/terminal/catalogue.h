// The terminal's catalogue of the explorer's messages: gettext's, in the
// language that the user's locale chooses, as every program on their system
// chooses it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). The catalogue lies in
// share/locale beside the program's folder: installed, beside bin/, and in
// the build tree, which lays it out the same way. Windows builds have no
// gettext and leave this out.
#ifndef EXPLORER_CATALOGUE_H
#define EXPLORER_CATALOGUE_H

#include <string>
#include <string_view>

// The path of the running program, as the system gives it
// (/proc/self/exe); "" when it does not say.
std::string RunningProgram();

// The folder of the catalogues for the program at that path: the install's
// locale folder taken from the program's folder, "/usr/bin/../share/locale"
// for "/usr/bin/point_list_explorer". Can't fail.
std::string CatalogueFolder(std::string_view program);

// Sets the language of messages from the user's locale, and its characters'
// (LC_CTYPE), so that the C library's own messages and the line editor take
// its encoding too; binds the explorer's messages to the catalogues in the
// folder, in UTF-8 whatever the locale's encoding, and speaks the user's
// language (user_language.h) by looking them up there, each message once, by
// its address, as the sources' literals each have one. A locale that the
// system lacks, or a language with no catalogue, leaves the messages in
// English, as gettext does. Returns false, with nothing installed, when
// gettext cannot take the folder or the encoding (out of memory).
bool StartTranslations(const std::string& folder);

#endif
