// The text of a call as a step shows it, in C++ syntax with its result:
// "LFirst(&list, &point) -> 1, point = (1,2)". Each takes the texts of the
// call's arguments, so that a step can name them as the explorer does or as
// a traced program wrote them. None can fail.
#ifndef EXPLORER_CALL_TEXT_H
#define EXPLORER_CALL_TEXT_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The arguments as the explorer names them: the list, the point given, set,
// shown or freed, and where LFirst and LNext deliver one.
constexpr std::string_view kListArgument = "&list";
constexpr std::string_view kPointArgument = "point";
constexpr std::string_view kReceiverArgument = "&point";
constexpr std::string_view kNullArgument = "NULL";

// What an argument that is a reference refers to, as C names it: "&to" ->
// "to", "&lists[i]" -> "lists[i]", "list" -> "*list", "a + 1" -> "*(a + 1)".
// The "&" is dropped where it applies to the whole argument; otherwise a
// "*" goes before it, around brackets unless it is a plain name or postfix
// expression.
std::string PointedTo(std::string_view argument);

// "name(a, b)", then " -> result" unless result is "".
std::string CallText(std::string_view name, std::initializer_list<std::string_view> arguments,
                     std::string_view result = "");

// The point operations: "SetP(point, 1, 2)", "ShowP(point)",
// "PComp(point, &target) -> 0".
std::string SetPCall(std::string_view point, std::string_view x, std::string_view y);
std::string ShowPCall(std::string_view point);
std::string PCompCall(std::string_view first, std::string_view second, int32_t result);

// The list operations: "ListInit(&list)", "LInSert(&list, point)",
// "LCount(&list) -> 5", "LRemove(&list) -> (3,4)", removed "null" for none.
std::string ListInitCall(std::string_view list);
std::string InsertCall(std::string_view list, std::string_view point);
std::string CountCall(std::string_view list, int32_t count);
std::string RemoveCall(std::string_view list, std::string_view removed);

// "LFirst(&list, &point) -> 1, point = (1,2)" or "... -> 0": the delivered
// point's text follows a result of 1, named as what the receiver refers to,
// as PointedTo names it.
std::string FirstCall(std::string_view list, std::string_view receiver, int32_t result,
                      std::string_view delivered);
std::string NextCall(std::string_view list, std::string_view receiver, int32_t result,
                     std::string_view delivered);

// The C library's calls the explorer makes for its points:
// "point = malloc(sizeof(P))", "free(point)".
std::string MallocCall(std::string_view point);
std::string FreeCall(std::string_view point);

#endif
