// The report the demo must write for a given target point, built from the
// report's own bytes and not from the program's code.
#ifndef EXPECTED_REPORT_H
#define EXPECTED_REPORT_H

#include <string>

std::string ExpectedReport(int target_x, int target_y);

#endif
