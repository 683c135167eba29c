// Sentences from message templates: each numbered placeholder replaced by
// its argument, in the order the template puts them, and whatever else the
// template holds kept as it is.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "message.h"

namespace {

// arguments only views an array that lives until the call given the braces ends, so a Case must
// not be kept after that.
struct Case {
    const char* message_template = nullptr;
    std::initializer_list<std::string_view> arguments;
    const char* expected = nullptr;
};

void ExpectSentences(std::initializer_list<Case> cases)
{
    for (const Case& sentence : cases) {
        // A mismatch does not stop the loop, and the template printed with it tells which row
        // failed.
        EXPECT_EQ(FormatMessage(sentence.message_template, sentence.arguments), sentence.expected)
            << sentence.message_template;
    }
}

TEST(FormatMessage, PlaceholdersTakeTheirArgumentsInTheTemplatesOrder)
{
    // %10$s takes the tenth argument, so the number is read past its first digit. An argument that
    // no placeholder names is dropped.
    ExpectSentences({
        {"%1$s is now in %2$s.", {"(3,4)", "slot 1"}, "(3,4) is now in slot 1."},
        {"%2$s에 이제 %1$s이(가) 있습니다.",
         {"(3,4)", "슬롯 1"},
         "슬롯 1에 이제 (3,4)가 있습니다."},
        {"%1$s, %1$s and %1$s", {"a"}, "a, a and a"},
        {"%3$s%2$s%1$s", {"c", "b", "a"}, "abc"},
        {"%10$s", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"no arguments", {}, "no arguments"},
        {"", {"unused"}, ""},
    });
}

TEST(FormatMessage, ADoublePercentIsAPercentSign)
{
    // Pairs are taken from the left: %%%1$s is one percent sign, then placeholder 1, hence %a.
    ExpectSentences({
        {"100%% of %1$s", {"the list"}, "100% of the list"},
        {"%%1$s", {"a"}, "%1$s"},
        {"%%%1$s", {"a"}, "%a"},
    });
}

TEST(FormatMessage, WhatIsNoPlaceholderStaysAsItIsWritten)
{
    // Number 0, number 3 of two arguments and a number too large for 64 bits name no argument, so
    // their text stays.
    ExpectSentences({
        {"%s and %d", {"a"}, "%s and %d"},
        {"%0$s", {"a"}, "%0$s"},
        {"%3$s", {"a", "b"}, "%3$s"},
        {"%1$d", {"a"}, "%1$d"},
        {"%1$", {"a"}, "%1$"},
        {"%1", {"a"}, "%1"},
        {"100%", {}, "100%"},
        {"%99999999999999999999$s", {"a"}, "%99999999999999999999$s"},
    });
}

TEST(FormatMessage, AnArgumentIsNeverReadAsATemplate)
{
    // Text put in for a placeholder is not scanned again.
    ExpectSentences({
        {"%1$s", {"%2$s"}, "%2$s"},
        {"%1$s and %2$s", {"%%", "%2$s"}, "%% and %2$s"},
        // A pair that an argument holds is no particle of the template's.
        {"%1$s%2$s", {"책", "을(를)"}, "책을(를)"},
    });
}

TEST(FormatMessage, AParticlePairAgreesOnlyRightAfterAPlaceholder)
{
    // The argument's last sound picks the particle, a closing bracket being passed over: 4 ends in
    // a vowel and takes 를, 3 in a consonant and takes 을. Only the first of two pairs is resolved.
    ExpectSentences({
        {"%1$s을(를) 돌려줍니다", {"(3,4)"}, "(3,4)를 돌려줍니다"},
        {"%1$s 을(를)", {"(3,4)"}, "(3,4) 을(를)"},
        {"점을(를) %1$s", {"(3,4)"}, "점을(를) (3,4)"},
        {"%1$s을(를)을(를)", {"슬롯 3"}, "슬롯 3을을(를)"},
        {"%1$s이(가) %2$s은(는) %3$s과(와)",
         {"LNext", "슬롯 7", "(1,2)"},
         "LNext가 슬롯 7은 (1,2)와"},
    });
}

}  // namespace
