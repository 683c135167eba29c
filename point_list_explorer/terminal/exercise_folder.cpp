/*
 * Loads numbered inputs into memory until opening the next one fails as not found. errno carries
 * the decision: the file reader leaves it set, and the numbering loop uses it to tell a normal end
 * from a folder without inputs or a real failure.
 */
#include "exercise_folder.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <sys/stat.h>

#include "message.h"
#include "text.h"
#include "trace_input.h"
#include "user_language.h"

namespace {

constexpr const char* kProgram = "point_list_explorer";

// The file named name in the folder, as messages name it.
std::string InFolder(const std::string& folder, const std::string& name)
{
    // "ex" and "ex/" both give "ex/1.input".
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + name;
}

// Reads the whole file into bytes; false, errno saying why, when it cannot.
bool ReadWholeFile(const std::string& path, std::string* bytes)
{
    FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    constexpr size_t kPieceBytes = 4096;
    char piece[kPieceBytes];
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) {
        bytes->append(piece, got);
    }
    // fclose may change errno, which the caller tests for ENOENT, so the read's value is kept
    // across it.
    const int error = errno;
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    errno = error;
    return whole;
}

void SayNoInputs(const char* folder)
{
    std::fputs(FormatMessage(Tr("%1$s: %2$s holds no 1.input: an exercise's folder holds its "
                                "inputs and its traces of them, 1.input and 1.trace, 2.input "
                                "and 2.trace, and so on\n"),
                             {kProgram, Printable(folder)})
                   .c_str(),
               stderr);
}

}  // namespace

bool ReadExerciseInputs(const char* folder, std::vector<ExerciseInput>* inputs)
{
    inputs->clear();
    struct stat info {};
    if (stat(folder, &info) != 0 || (info.st_mode & S_IFMT) != S_IFDIR) {
        // info starts zeroed, so a file type of 0 means stat failed and errno says why.
        SayUnreadable(folder, (info.st_mode & S_IFMT) == 0 ? errno : ENOTDIR);
        return false;
    }
    for (int32_t number = 1;; number++) {
        const std::string name = std::to_string(number);
        const std::string path = InFolder(folder, name + ".input");
        ExerciseInput input{number, "", InFolder(folder, name + ".trace")};
        if (!ReadWholeFile(path, &input.bytes)) {
            // With 1.input, 2.input and 4.input, number 3 ends the reading successfully and 4 is
            // not looked at.
            if (errno == ENOENT && number > 1) {
                return true;
            }
            if (errno == ENOENT) {
                SayNoInputs(folder);
            } else {
                SayUnreadable(path.c_str(), errno);
            }
            // Inputs read before the failure stay in the vector.
            return false;
        }
        inputs->push_back(std::move(input));
    }
}
