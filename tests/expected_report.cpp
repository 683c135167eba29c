/*
 * Builds the text the demo should print for a target: the target line, the five fixed points with
 * their count, a removal line if the target is among them, then the points left with theirs.
 * PointLines formats both lists.
 */
#include "expected_report.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;

std::string PointLines(const Points& points)
{
    std::string lines;
    for (const auto& [x, y] : points) {
        lines += "(" + std::to_string(x) + "," + std::to_string(y) + ")\n";
    }
    return lines;
}

}  // namespace

std::string ExpectedReport(int target_x, int target_y)
{
    // Escaped code page 949 bytes, so this source file's own encoding does not matter.
    const std::string count_text = "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:";     // 데이터 수:
    const std::string removed_text = "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : ";  // 삭제완료 :
    const std::string target = std::to_string(target_x) + " " + std::to_string(target_y);

    const Points all = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    Points left;
    std::copy_if(all.begin(), all.end(), std::back_inserter(left), [&](const auto& point) {
        return point != std::pair{target_x, target_y};
    });

    std::string report = "srand() " + target + "\n" + "\n\n";
    report += count_text + "5\n\n" + PointLines(all) + "\n\n";
    // Target 3 4 leaves four points; 9 9 leaves all five and prints no removal line.
    if (left.size() < all.size()) {
        report += removed_text + target + "\n";
    }
    report += "\n\n";
    report += count_text + std::to_string(left.size()) + "\n\n" + PointLines(left) + "\n\n";
    return report;
}
