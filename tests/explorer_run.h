// Runs the explorer program on a script, natively or as a Windows program
// under wine, and collects what it wrote and its exit status.
#ifndef EXPLORER_RUN_H
#define EXPLORER_RUN_H

#include <string>

struct ExplorerRun {
    int exit_status = -1;
    std::string out;
    std::string err;
    std::string file;  // the script's file name, as passed
};

// Writes script to a file and runs "point_list_explorer OPTIONS FILE", or
// with the script on standard input when options ends in "<", or piped to
// it when options ends in "|" (not on Windows).
ExplorerRun RunExplorer(const std::string& options, const std::string& script);

// RunExplorer with stdout and stderr sent to one file, which out then holds
// (err stays empty), as a user's "2>&1" would.
ExplorerRun RunExplorerToOneFile(const std::string& options, const std::string& script);

// The text as the program's text-mode streams write it: CR LF on Windows.
std::string AsWritten(const std::string& text);

#endif
