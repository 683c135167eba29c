// An exercise's folder as a check reads it (point_list_explorer --check):
// its inputs, 1.input, 2.input and so on, from 1 up to the first number
// that has none, each with the exercise's trace of it beside it, 1.trace,
// 2.trace and so on. The traces are named, not read: a comparison reads
// them.
#ifndef EXPLORER_EXERCISE_FOLDER_H
#define EXPLORER_EXERCISE_FOLDER_H

#include <cstdint>
#include <string>
#include <vector>

struct ExerciseInput {
    int32_t number = 0;  // from 1
    std::string bytes;   // the input, given to a program on its standard input
    std::string trace;   // the path of the exercise's trace of it, FOLDER/N.trace
};

// Reads the folder's inputs, in number order. Returns false, having said
// why on stderr, when the folder cannot be read or is not one
// ("point_list_explorer: cannot read FOLDER: why"), when it holds no
// 1.input, or when an input cannot be read.
bool ReadExerciseInputs(const char* folder, std::vector<ExerciseInput>* inputs);

#endif
