#include "expected_report.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// 데이터 수:
const std::string kCount = "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:";
// 삭제완료 :
const std::string kRemoved = "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : ";

std::string PointLines(const std::vector<std::pair<int, int>>& points)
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
    const std::vector<std::pair<int, int>> all = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    std::vector<std::pair<int, int>> left;
    for (const auto& point : all) {
        if (point != std::pair{target_x, target_y}) {
            left.push_back(point);
        }
    }
    const std::string target = std::to_string(target_x) + " " + std::to_string(target_y);

    std::string report = "srand() " + target + "\n\n\n";
    report += kCount + "5\n\n" + PointLines(all) + "\n\n";
    if (left.size() < all.size()) {
        report += kRemoved + target + "\n";
    }
    report += "\n\n" + kCount + std::to_string(left.size()) + "\n\n" + PointLines(left) + "\n\n";
    return report;
}
