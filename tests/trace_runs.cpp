/*
 * Ties a traced run to one file: TracePath clears the path, RunTraced hands it to the program in
 * its environment, and Records splits what ReadFile finds there after the run.
 */
#include "trace_runs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string TracePath(const std::string& program)
{
    std::string path = std::string(TRACE_DIR) + "/" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + "." +
                       program + ".trace";
    std::remove(path.c_str());
    return path;
}

RunResult RunTraced(const std::vector<std::string>& command, const std::string& trace)
{
    RunOptions options;
    options.extra_env = {"POINT_LIST_TRACE=" + trace};
    return RunProgram(command, options);
}

std::vector<std::string> Records(const std::string& trace)
{
    std::vector<std::string> records;
    std::istringstream lines(ReadFile(trace));
    std::string line;
    // Takes the header off; a trace that is empty or cannot be read gives no records.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        records.push_back(line);
    }
    return records;
}
