#include "picture.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <numeric>
#include <vector>

#include "display_width.h"
#include "message.h"
#include "user_language.h"

namespace {

constexpr char kCursorMark = '>';
constexpr char kCursorWasMark = '\'';
constexpr char kAppendedMark = '+';
constexpr char kMovedMark = '<';

constexpr const char* kReset = "\x1b[0m";

using Cell = PictureCell;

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
    if (step.after.cursor == slot) {
        return kCursorMark;
    }
    return step.marks.cursor_before == slot ? kCursorWasMark : ' ';
}

char ChangeMark(const Step& step, int32_t slot)
{
    const StepMarks& marks = step.marks;
    if (marks.appended_from >= 0 && slot >= marks.appended_from) {
        return kAppendedMark;
    }
    return marks.moved_from >= 0 && slot >= marks.moved_from ? kMovedMark : ' ';
}

// Where a slot's cell is among the cells: the place before the first
// element, at -1, has the first.
size_t CellOf(int32_t slot)
{
    const int32_t cell = slot + 1;
    return static_cast<size_t>(cell);
}

// The word a cell shows in place of a point, in the user's language: for
// the place before the first element, at -1, and for a slot whose point
// could not be read; null for a slot that shows its point or null.
const char* CellWord(const ListState& state, int32_t slot)
{
    if (slot < 0) {
        return Tr("start");
    }
    // TRANSLATORS: the picture's label of a slot whose point could not be
    // read, in place of the point: keep it short.
    return state.unreadable_at[slot] ? Tr("unreadable") : nullptr;
}

// The slot's number right-aligned in two columns, the width of -1 and 99,
// and the point it refers to; the place before the first element's at -1.
void MakeCellText(const ListState& state, int32_t slot, Cell* cell)
{
    constexpr int32_t kBase = 10;
    char* const start = cell->text.data();
    char* next = start;
    *next++ = slot < 0 ? '-' : slot < kBase ? ' ' : static_cast<char>('0' + slot / kBase);
    *next++ = static_cast<char>('0' + (slot < 0 ? -slot : slot % kBase));
    *next++ = ' ';
    const char* const word = CellWord(state, slot);
    if (word != nullptr) {
        // Cut to the cell's room.
        const std::string_view text = word;
        const size_t room = static_cast<size_t>(cell->text.data() + cell->text.size() - next);
        next = std::copy_n(text.data(), std::min(text.size(), room), next);
    } else {
        next = PutSlotText(state, slot, next);
    }
    cell->size = static_cast<size_t>(next - start);
    // Only a word may be wider than its bytes are many.
    cell->columns = word != nullptr ? DisplayWidth({start, cell->size}) : cell->size;
    cell->cursor_mark = ' ';
    cell->change_mark = ' ';
}

// How many of the first slots the two states hold alike. Their slots hold
// {0, 0} where a reference is null or its point cannot be read, so that all
// of them compare at once, as at most steps none changed.
int32_t SameSlots(const ListState& first, const ListState& second)
{
    const int32_t both = std::min(first.count, second.count);
    const auto slots = static_cast<size_t>(both);
    if (std::memcmp(first.points, second.points, slots * sizeof(P)) == 0 &&
        std::memcmp(first.null_at, second.null_at, slots) == 0 &&
        std::memcmp(first.unreadable_at, second.unreadable_at, slots) == 0) {
        return both;
    }
    const auto same = [&](int32_t slot) {
        return first.points[slot].x == second.points[slot].x &&
               first.points[slot].y == second.points[slot].y &&
               first.null_at[slot] == second.null_at[slot] &&
               first.unreadable_at[slot] == second.unreadable_at[slot];
    };
    int32_t slot = 0;
    while (slot < both && same(slot)) {
        slot++;
    }
    return slot;
}

// The place before the first element, then one cell per occupied slot, with
// no marks: the texts kept but from the first slot that changed. When a text
// changed, the layout and the rows are made again.
void MakeCells(const ListState& state, PictureCells* kept)
{
    const int32_t same = kept->cells.empty() ? -1 : SameSlots(kept->drawn, state);
    if (same == state.count && state.count == kept->drawn.count) {
        return;
    }
    kept->widths.clear();
    kept->rows.clear();
    kept->cells.resize(static_cast<size_t>(state.count) + 1);
    for (int32_t slot = same; slot < state.count; slot++) {
        MakeCellText(state, slot, &kept->cells[CellOf(slot)]);
    }
    kept->drawn = state;
}

// The slots that a mark can be on: the cursor's now and before, and those
// from the first appended or moved on. Every other cell has none.
std::vector<int32_t> MarkedSlots(const Step& step)
{
    const StepMarks& marks = step.marks;
    const int32_t count = step.after.count;
    std::vector<int32_t> slots = {step.after.cursor};
    if (marks.cursor_before != step.after.cursor && marks.cursor_before >= -1 &&
        marks.cursor_before < count) {
        slots.push_back(marks.cursor_before);
    }
    int32_t changed_from = count;
    for (const int32_t from : {marks.appended_from, marks.moved_from}) {
        if (from >= 0) {
            changed_from = std::min(changed_from, from);
        }
    }
    for (int32_t slot = changed_from; slot < count; slot++) {
        slots.push_back(slot);
    }
    return slots;
}

// Puts the step's marks on the cells they are on, or, with no step, takes
// them off again.
void MarkCells(const Step* step, const std::vector<int32_t>& slots, std::vector<Cell>* cells)
{
    for (const int32_t slot : slots) {
        Cell& cell = (*cells)[CellOf(slot)];
        cell.cursor_mark = step != nullptr ? CursorMark(*step, slot) : ' ';
        cell.change_mark = step != nullptr && slot >= 0 ? ChangeMark(*step, slot) : ' ';
    }
}

std::string Header(const Step& step)
{
    const std::string count = std::to_string(step.after.count);
    const std::string cursor = Spoken(CursorPlace(step.after.cursor));
    if (step.marks.cursor_before == step.after.cursor) {
        return FormatMessage(Tr("count %1$s, cursor at %2$s"), {count, cursor}) + "\n";
    }
    return FormatMessage(Tr("count %1$s, cursor at %2$s, was at %3$s"),
                         {count, cursor, Spoken(CursorPlace(step.marks.cursor_before))}) +
           "\n";
}

std::string Legend(const std::vector<Cell>& cells, const std::vector<int32_t>& marked_slots)
{
    const struct {
        char mark;
        const char* meaning;
    } kMeanings[] = {{kCursorMark, N_("cursor")},
                     {kCursorWasMark, N_("cursor was here")},
                     {kAppendedMark, N_("appended")},
                     {kMovedMark, N_("moved down one slot")}};
    // The marks shown, found in one pass: a picture may hold a hundred cells.
    std::array<bool, 1U << CHAR_BIT> marked{};
    for (const int32_t slot : marked_slots) {
        const Cell& cell = cells[CellOf(slot)];
        marked[static_cast<unsigned char>(cell.cursor_mark)] = true;
        marked[static_cast<unsigned char>(cell.change_mark)] = true;
    }
    std::string legend;
    for (const auto& meaning : kMeanings) {
        if (marked[static_cast<unsigned char>(meaning.mark)]) {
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
    size_t column = 0;
    for (const Cell& cell : cells) {
        widths[column] = std::max(widths[column], cell.columns + 2);
        column = column + 1 == per_row ? 0 : column + 1;
    }
    return widths;
}

// The most cells to a row that fit the columns, two spaces apart. No more
// than the narrowest cell allows can fit, which the search starts from: a
// full list's would take a hundred tries otherwise.
std::vector<size_t> Layout(const std::vector<Cell>& cells, size_t columns)
{
    constexpr size_t kMarksAndGap = 4;  // the two marks of a cell, and two spaces
    const auto narrowest =
        std::min_element(cells.begin(), cells.end(), [](const Cell& first, const Cell& second) {
            return first.size < second.size;
        });
    const size_t most =
        narrowest == cells.end() ? 0 : (columns + 2) / (narrowest->size + kMarksAndGap);
    for (size_t per_row = std::min(cells.size(), most); per_row > 1; per_row--) {
        std::vector<size_t> widths = ColumnWidths(cells, per_row);
        const size_t total = std::accumulate(widths.begin(), widths.end(), 2 * (per_row - 1));
        if (total <= columns) {
            return widths;
        }
    }
    return ColumnWidths(cells, 1);
}

// Writes the cells at the end of out in rows of widths.size(), each padded
// to its column's width, two spaces apart; with colour, each marked cell in
// its colour. A row ends after its last cell's change mark, or, trimmed,
// before it when it is a space, and then a newline. cell_at, if not null,
// gets where in out each cell's cursor mark lies.
void WriteRows(const std::vector<Cell>& cells, const std::vector<size_t>& widths, bool colour,
               bool trimmed, std::string* out, std::vector<size_t>* cell_at)
{
    // Written in place, into room enough for every cell with its colour and
    // marks, the spaces after it and a newline.
    constexpr size_t kMostColourBytes = 16;
    const size_t colour_bytes = colour ? kMostColourBytes : 0;
    size_t room = 0;
    for (size_t i = 0; i < cells.size(); i++) {
        room += widths[i % widths.size()] + cells[i].size - cells[i].columns + 2 + colour_bytes + 1;
    }
    const size_t start = out->size();
    out->resize(start + room, ' ');
    char* next = out->data() + start;
    const char* row_start = next;
    const auto put = [&next](const char* text) {
        next = std::copy_n(text, std::strlen(text), next);
    };
    if (cell_at != nullptr) {
        cell_at->resize(cells.size());
    }
    size_t column = 0;
    for (size_t i = 0; i < cells.size(); i++) {
        const Cell& cell = cells[i];
        const char* const colour_on = colour ? ColourFor(cell) : nullptr;
        if (colour_on != nullptr) {
            put(colour_on);
        }
        if (cell_at != nullptr) {
            (*cell_at)[i] = static_cast<size_t>(next - out->data());
        }
        *next++ = cell.cursor_mark;
        next = std::copy_n(cell.text.data(), cell.size, next);
        *next++ = cell.change_mark;
        if (colour_on != nullptr) {
            put(kReset);
        }
        if (column + 1 == widths.size() || i + 1 == cells.size()) {
            while (trimmed && next > row_start && next[-1] == ' ') {
                next--;
            }
            *next++ = '\n';
            row_start = next;
            column = 0;
        } else {
            next = std::fill_n(next, widths[column] - cell.columns, ' ');
            column++;
        }
    }
    out->resize(static_cast<size_t>(next - out->data()));
}

// The rows without colour from the rows kept with no marks: the step's marks
// put into them for the while, and each row added up to its newline, without
// its last space where its last cell has no change mark, as WriteRows trims
// them.
void WriteKeptRows(PictureCells* kept, const std::vector<int32_t>& marked_slots, std::string* out)
{
    const auto put_marks = [kept, &marked_slots](bool marked) {
        for (const int32_t slot : marked_slots) {
            const auto index = CellOf(slot);
            const Cell& cell = kept->cells[index];
            const size_t mark_at = kept->cell_at[index];
            kept->rows[mark_at] = marked ? cell.cursor_mark : ' ';
            kept->rows[mark_at + 1 + cell.size] = marked ? cell.change_mark : ' ';
        }
    };
    put_marks(true);
    size_t row = 0;
    for (const size_t end : kept->row_ends) {
        const size_t shown_end = kept->rows[end - 1] == ' ' ? end - 1 : end;
        out->append(kept->rows, row, shown_end - row).push_back('\n');
        row = end + 1;
    }
    put_marks(false);
}

}  // namespace

void AppendPicture(std::string* out, const Step& step, bool colour, PictureCells* kept)
{
    if (step.after.invalid) {
        out->append(
               FormatMessage(Tr("count %1$s, cursor %2$s: not a valid list, so no slot is drawn"),
                             {std::to_string(step.after.count), std::to_string(step.after.cursor)}))
            .append("\n");
        return;
    }
    MakeCells(step.after, kept);
    if (kept->widths.empty()) {
        kept->widths = Layout(kept->cells, kept->columns);
    }
    if (!colour && kept->rows.empty()) {
        // Each row to its last cell's change mark, which the step may set.
        WriteRows(kept->cells, kept->widths, false, false, &kept->rows, &kept->cell_at);
        kept->row_ends.clear();
        for (size_t end = kept->rows.find('\n'); end != std::string::npos;
             end = kept->rows.find('\n', end + 1)) {
            kept->row_ends.push_back(end);
        }
    }
    const std::vector<int32_t> marked_slots = MarkedSlots(step);
    MarkCells(&step, marked_slots, &kept->cells);
    out->append(Header(step));
    if (colour) {
        WriteRows(kept->cells, kept->widths, true, true, out, nullptr);
    } else {
        WriteKeptRows(kept, marked_slots, out);
    }
    out->append(Legend(kept->cells, marked_slots));
    MarkCells(nullptr, marked_slots, &kept->cells);
}

std::string Picture(const Step& step, bool colour)
{
    std::string picture;
    PictureCells none;
    AppendPicture(&picture, step, colour, &none);
    return picture;
}
