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
    if (result != 1) {
        return Written(name, {list, receiver}, {number});
    }
    const bool address = !receiver.empty() && receiver.front() == '&';
    return Written(name, {list, receiver},
                   {number, ", ", address ? "" : "*", address ? receiver.substr(1) : receiver,
                    " = ", delivered});
}

}  // namespace

std::string CallText(std::string_view name, Pieces arguments, std::string_view result)
{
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
