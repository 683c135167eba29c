/*
 * Builds the text of calls to the point list's functions, and of malloc and free, as a reader
 * would see them in C, with the result after an arrow. The public functions at the end each fix a
 * call's name and order of arguments and hand them to Written, directly or through CallText or
 * DeliveringCall. PointedTo turns an argument into the expression for what it points to, using a
 * small scanner of C expressions to decide whether brackets are needed. No state is kept between
 * calls: the views are read only during a call, and the returned string owns its text.
 */
#include "call_text.h"

#include <algorithm>
#include <numeric>

namespace {

using Pieces = std::initializer_list<std::string_view>;

// "name(a, b)", then " -> " and the result's pieces, if any: written in one
// piece, as the explorer's commands make thousands of calls.
std::string Written(std::string_view name, Pieces arguments, Pieces result)
{
    constexpr std::string_view kSeparator = ", ";
    constexpr std::string_view kArrow = " -> ";
    const auto add = [](size_t sum, std::string_view piece) { return sum + piece.size(); };
    const size_t separators = arguments.size() > 1 ? arguments.size() - 1 : 0;
    // This sum must match the pieces put below byte for byte, since put writes through a bare
    // pointer with no bounds check. For LCount(&list) -> 3 it is 6 + 2 + 0 + 4 + 5 + 1 = 18, the 2
    // being the brackets.
    const size_t size = name.size() + 2 + separators * kSeparator.size() +
                        (result.size() == 0 ? 0 : kArrow.size()) +
                        std::accumulate(arguments.begin(), arguments.end(), size_t{0}, add) +
                        std::accumulate(result.begin(), result.end(), size_t{0}, add);
    std::string text(size, ' ');
    char* next = text.data();
    const auto put = [&next](std::string_view piece) {
        next = std::copy(piece.begin(), piece.end(), next);
    };
    put(name);
    put("(");
    // Taken by reference because the first argument is recognised by its address; a copy would
    // never equal begin().
    for (const std::string_view& argument : arguments) {
        put(&argument == arguments.begin() ? "" : kSeparator);
        put(argument);
    }
    put(")");
    put(result.size() == 0 ? "" : kArrow);
    for (const std::string_view piece : result) {
        put(piece);
    }
    return text;
}

// "LFirst(&list, &point) -> 1, point = (1,2)": the receiver "&point"
// delivers into point, pp into *pp.
std::string DeliveringCall(std::string_view name, std::string_view list, std::string_view receiver,
                           int32_t result, std::string_view delivered)
{
    const std::string number = std::to_string(result);
    // Only a result of 1 delivers a point, so for any other result the delivered text is ignored
    // and the call ends at its number.
    if (result != 1) {
        return Written(name, {list, receiver}, {number});
    }
    return Written(name, {list, receiver}, {number, ", ", PointedTo(receiver), " = ", delivered});
}

bool IsNameByte(char byte)
{
    // Plain char may be signed, which would make bytes from 0x80 up negative and fail the
    // comparison below. Counting them as name bytes keeps UTF-8 names whole.
    const auto value = static_cast<unsigned char>(byte);
    constexpr unsigned char kFirstNonAscii = 0x80;
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '_' || value >= kFirstNonAscii;
}

// The end of the string or character literal that starts pos `pos`, or npos.
size_t LiteralEnd(std::string_view text, size_t pos)
{
    // The caller must pass the position of a quote; the same kind of quote has to close the
    // literal.
    const char quote = text[pos];
    for (size_t next = pos + 1; next < text.size(); next++) {
        if (text[next] == '\\') {
            // Skips the escaped byte, so that \" does not end a string.
            next++;
        } else if (text[next] == quote) {
            return next + 1;
        }
    }
    return std::string_view::npos;
}

// The end of the bracketed group that opens pos `pos`, literals within it
// skipped, or npos when it does not close.
size_t GroupEnd(std::string_view text, size_t pos)
{
    // Starts at an opening bracket, so depth is 1 after the first byte. The three kinds of bracket
    // share one count and are not matched by kind.
    int32_t depth = 0;
    for (size_t next = pos; next < text.size(); next++) {
        const char byte = text[next];
        if (byte == '"' || byte == '\'') {
            next = LiteralEnd(text, next);
            if (next == std::string_view::npos) {
                return next;
            }
            // Steps back because the loop's own increment then lands on the first byte after the
            // literal.
            next--;
        } else if (byte == '(' || byte == '[' || byte == '{') {
            depth++;
        } else if ((byte == ')' || byte == ']' || byte == '}') && --depth == 0) {
            return next + 1;
        }
    }
    return std::string_view::npos;
}

size_t SkipSpaces(std::string_view text, size_t pos)
{
    while (pos < text.size() && text[pos] == ' ') {
        pos++;
    }
    return pos;
}

// The end of the name that starts pos `pos`, or pos itself when none does.
size_t NameEnd(std::string_view text, size_t pos)
{
    while (pos < text.size() && IsNameByte(text[pos])) {
        pos++;
    }
    return pos;
}

// Whether the whole text is a postfix expression: a name, a number, a
// literal or a bracketed group, then any of [i], (args), .m, ->m, ++, --.
bool IsPostfix(std::string_view text)
{
    // For points[i], the name ends at 6 and the group at 9, the text's size, so it holds. For a +
    // b, the scan stops at the plus sign and fails, as it does for an empty text.
    size_t pos = 0;
    if (pos < text.size() && IsNameByte(text[pos])) {
        pos = NameEnd(text, pos);
    } else if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        pos = LiteralEnd(text, pos);
    } else if (pos < text.size() && text[pos] == '(') {
        pos = GroupEnd(text, pos);
    } else {
        return false;
    }
    // An unclosed literal or group leaves npos here, which ends the loop and fails the final
    // comparison with the size.
    while (pos != std::string_view::npos && pos < text.size()) {
        pos = SkipSpaces(text, pos);
        const std::string_view rest = text.substr(pos);
        if (!rest.empty() && (rest[0] == '[' || rest[0] == '(')) {
            pos = GroupEnd(text, pos);
        } else if (!rest.empty() && rest[0] == '.' && rest.size() > 1 && IsNameByte(rest[1])) {
            pos = NameEnd(text, pos + 1);
        } else if (rest.substr(0, 2) == "->") {
            const size_t name = SkipSpaces(text, pos + 2);
            const size_t end = NameEnd(text, name);
            if (end == name) {
                return false;
            }
            pos = end;
        } else if (rest.substr(0, 2) == "++" || rest.substr(0, 2) == "--") {
            pos += 2;
        } else {
            return false;
        }
    }
    return pos == text.size();
}

// Whether the whole text is a unary expression: prefix operators, then a
// postfix expression.
bool IsUnary(std::string_view text)
{
    size_t pos = 0;
    for (;;) {
        pos = SkipSpaces(text, pos);
        const std::string_view rest = text.substr(pos);
        // The two-byte operators are tried before the single ones, though either way the same
        // bytes are consumed.
        if (rest.substr(0, 2) == "++" || rest.substr(0, 2) == "--") {
            pos += 2;
        } else if (!rest.empty() &&
                   std::string_view("*&+-!~").find(rest[0]) != std::string_view::npos) {
            pos++;
        } else {
            break;
        }
    }
    return IsPostfix(text.substr(pos));
}

}  // namespace

std::string PointedTo(std::string_view argument)
{
    // Dropping the & is right only when it applies to the whole rest: &points[i] gives points[i],
    // but &a + 1 must not become a + 1, so it falls through to *(&a + 1). A second & is refused
    // because && is a different token.
    if (argument.size() > 1 && argument[0] == '&' && argument[1] != '&' &&
        IsUnary(argument.substr(1))) {
        return std::string(argument.substr(SkipSpaces(argument, 1)));
    }
    // Postfix operators bind tighter than *, so pp becomes *pp without brackets, while p + 1 needs
    // them: *(p + 1).
    if (IsPostfix(argument)) {
        return "*" + std::string(argument);
    }
    return "*(" + std::string(argument) + ")";
}

std::string CallText(std::string_view name, Pieces arguments, std::string_view result)
{
    // An empty result means that the call shows none, so the arrow is left out too.
    return result.empty() ? Written(name, arguments, {}) : Written(name, arguments, {result});
}

std::string SetPCall(std::string_view point, std::string_view x, std::string_view y)
{
    return CallText("SetP", {point, x, y});
}

std::string ShowPCall(std::string_view point)
{
    return CallText("ShowP", {point});
}

std::string PCompCall(std::string_view first, std::string_view second, int32_t result)
{
    return CallText("PComp", {first, second}, std::to_string(result));
}

std::string ListInitCall(std::string_view list)
{
    return CallText("ListInit", {list});
}

std::string InsertCall(std::string_view list, std::string_view point)
{
    return CallText("LInSert", {list, point});
}

std::string CountCall(std::string_view list, int32_t count)
{
    return CallText("LCount", {list}, std::to_string(count));
}

std::string RemoveCall(std::string_view list, std::string_view removed)
{
    // An empty text for the removed point therefore writes the call without an arrow.
    return CallText("LRemove", {list}, removed);
}

std::string FirstCall(std::string_view list, std::string_view receiver, int32_t result,
                      std::string_view delivered)
{
    return DeliveringCall("LFirst", list, receiver, result, delivered);
}

std::string NextCall(std::string_view list, std::string_view receiver, int32_t result,
                     std::string_view delivered)
{
    return DeliveringCall("LNext", list, receiver, result, delivered);
}

std::string MallocCall(std::string_view point)
{
    return std::string(point) + " = " + CallText("malloc", {"sizeof(P)"});
}

std::string FreeCall(std::string_view point)
{
    return CallText("free", {point});
}
