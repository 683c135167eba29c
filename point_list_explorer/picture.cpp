/*
 * Turns one step into text: a header, rows of slots and a legend. Picture makes the cells first,
 * because the layout, the rows and the legend are all worked out from them. Marks are chosen apart
 * from colours, so the text means the same without ANSI escapes, and widths are measured before
 * colour is added.
 */
#include "picture.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "display_width.h"
#include "message.h"
#include "narrate.h"
#include "translation.h"

namespace {

constexpr char kCursorMark = '>';
constexpr char kCursorWasMark = '\'';
constexpr char kAppendedMark = '+';
constexpr char kMovedMark = '<';

constexpr const char* kReset = "\x1b[0m";

struct Cell {
    std::string text;  // without colour
    char cursor_mark;  // kCursorMark, kCursorWasMark or ' '
    char change_mark;  // kAppendedMark, kMovedMark or ' '
};

// A cell gets one colour, so the order of the tests is the priority: an appended slot under the
// cursor is reversed, not green, though it keeps its + mark. Null means no escapes.
const char* ColourFor(const Cell& cell)
{
    if (cell.cursor_mark == kCursorMark) {
        return "\x1b[1;7m";  // bold, reversed
    }
    if (cell.change_mark == kAppendedMark) {
        return "\x1b[32m";  // green
    }
    if (cell.change_mark == kMovedMark) {
        return "\x1b[33m";  // yellow
    }
    if (cell.cursor_mark == kCursorWasMark) {
        return "\x1b[2m";  // dim
    }
    return nullptr;
}

char CursorMark(const Step& step, int32_t slot)
{
    // The present cursor is tested first, so one that did not move shows > alone.
    if (step.after.cursor == slot) {
        return kCursorMark;
    }
    return step.marks.cursor_before == slot ? kCursorWasMark : ' ';
}

char ChangeMark(const Step& step, int32_t slot)
{
    const StepMarks& marks = step.marks;
    // A negative start marks nothing; otherwise the mark runs to the last slot. With appended_from
    // 3 and count 5, slots 3 and 4 get +.
    if (marks.appended_from >= 0 && slot >= marks.appended_from) {
        return kAppendedMark;
    }
    return marks.moved_from >= 0 && slot >= marks.moved_from ? kMovedMark : ' ';
}

// The place before the first element, then one cell per occupied slot.
std::vector<Cell> Cells(const Step& step)
{
    std::vector<Cell> cells;
    for (int32_t slot = -1; slot < step.after.count; slot++) {
        // Slot numbers right-aligned in two columns, the width of -1 and 99.
        constexpr size_t kSlotWidth = 2;
        std::string number = std::to_string(slot);
        // The min keeps the unsigned subtraction from wrapping: 7 gets one space, 42 and 100 get
        // none.
        std::string text(kSlotWidth - std::min(kSlotWidth, number.size()), ' ');
        text += number + " ";
        text += slot < 0 ? Tr("start") : SlotText(step.after, slot);
        const char change = slot < 0 ? ' ' : ChangeMark(step, slot);
        cells.push_back({text, CursorMark(step, slot), change});
    }
    return cells;
}

std::string Header(const Step& step)
{
    const std::string count = std::to_string(step.after.count);
    const std::string cursor = CursorPlace(step.after.cursor);
    if (step.marks.cursor_before == step.after.cursor) {
        return FormatMessage(Tr("count %1$s, cursor at %2$s"), {count, cursor}) + "\n";
    }
    return FormatMessage(Tr("count %1$s, cursor at %2$s, was at %3$s"),
                         {count, cursor, CursorPlace(step.marks.cursor_before)}) +
           "\n";
}

std::string Legend(const std::vector<Cell>& cells)
{
    const struct {
        char mark;
        const char* meaning;
    } kMeanings[] = {{kCursorMark, N_("cursor")},
                     {kCursorWasMark, N_("cursor was here")},
                     {kAppendedMark, N_("appended")},
                     {kMovedMark, N_("moved down one slot")}};
    std::string legend;
    for (const auto& meaning : kMeanings) {
        // Only marks found in the cells are explained; with none, the legend is a bare newline.
        const bool shown = std::any_of(cells.begin(), cells.end(), [&](const Cell& cell) {
            return cell.cursor_mark == meaning.mark || cell.change_mark == meaning.mark;
        });
        if (shown) {
            legend += (legend.empty() ? "" : "   ") + std::string(1, meaning.mark) + " " +
                      Tr(meaning.meaning);
        }
    }
    return legend + "\n";
}

// The width of each column when cells go per_row to a row, marks included.
std::vector<size_t> ColumnWidths(const std::vector<Cell>& cells, size_t per_row)
{
    std::vector<size_t> widths(per_row, 0);
    for (size_t i = 0; i < cells.size(); i++) {
        widths[i % per_row] = std::max(widths[i % per_row], DisplayWidth(cells[i].text) + 2);
    }
    return widths;
}

// The most cells to a row that fit the picture's columns, two spaces apart.
std::vector<size_t> Layout(const std::vector<Cell>& cells)
{
    // Which cells share a column changes with the row length, so widths are worked out afresh,
    // from the longest row down. A single column is accepted however wide it is.
    for (size_t per_row = cells.size(); per_row > 1; per_row--) {
        std::vector<size_t> widths = ColumnWidths(cells, per_row);
        // The sum starts from the gaps: seven columns 10 wide make 12 + 70 = 82, too many for 80,
        // while six make 10 + 60 = 70.
        const size_t total = std::accumulate(widths.begin(), widths.end(), 2 * (per_row - 1));
        if (total <= kPictureColumns) {
            return widths;
        }
    }
    return ColumnWidths(cells, 1);
}

}  // namespace

std::string Picture(const Step& step, bool colour)
{
    // Must come before Cells, which loops up to the count and reads the slots.
    if (step.after.invalid) {
        return FormatMessage(
                   Tr("count %1$s, cursor %2$s: not a valid list, so no slot is drawn"),
                   {std::to_string(step.after.count), std::to_string(step.after.cursor)}) +
               "\n";
    }
    const std::vector<Cell> cells = Cells(step);
    const std::vector<size_t> widths = Layout(cells);
    std::string picture = Header(step);
    std::string row;
    for (size_t i = 0; i < cells.size(); i++) {
        const Cell& cell = cells[i];
        const std::string text = cell.cursor_mark + cell.text + cell.change_mark;
        const char* const colour_on = colour ? ColourFor(cell) : nullptr;
        row += colour_on != nullptr ? colour_on + text + kReset : text;
        const size_t column = i % widths.size();
        if (column + 1 == widths.size() || i + 1 == cells.size()) {
            // Trims the blank of an absent change mark. A coloured cell ends in the reset
            // sequence, so its blank stays.
            picture += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
            row.clear();
        } else {
            // Measures the uncoloured text, as escapes take no columns: 9 wide in a column of 12
            // gets 3 spaces plus the gap of 2.
            row += std::string(widths[column] - DisplayWidth(text) + 2, ' ');
        }
    }
    return picture + Legend(cells);
}
