// A reference model of the cursor list, written from its rules alone: the
// elements in a vector and the cursor as an index, -1 before the first.
// Steps drive the real list and the model alike and compare them.
#ifndef LIST_MODEL_H
#define LIST_MODEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "point_list.h"

struct ListModel {
    std::vector<P*> items;
    int cursor = -1;
};

enum class ListOp : uint8_t { Init, Append, Count, First, Next, Remove };
constexpr int kListOpCount = 6;

struct ListStep {
    ListOp op;
    P* point;  // the reference to append; unused by the other operations
};

// Counts what the steps exercised, so a driver can tell it reached the edges.
struct ModelCoverage {
    long refused_appends = 0;
    long removals = 0;
    long removals_on_no_element = 0;
};

// What the model says one step yields: the result, the reference delivered
// (or returned by a removal), and whether an append was refused.
struct ModelResult {
    int32_t result = 0;
    P* delivered = nullptr;
    bool refused = false;
};

// Applies the step to the model alone; delivered starts as unchanged and
// keeps it when the step delivers nothing.
ModelResult StepModel(ListModel* model, ListStep step, P* unchanged);

// Applies the step to the list and to the model. Returns "" when results,
// delivered references, count, cursor, live slots and the bytes written to
// stdout agree, else what differs. Needs stdout on a seekable file.
std::string ApplyStep(List* list, ListModel* model, ListStep step, ModelCoverage* coverage);

// The line a refused append writes: 저장 공간 초과 in code page 949 and a
// newline.
std::string FullListLine();

#endif
