// The terminal's catalogue of the explorer's messages, as the build tree
// holds it beside this test's folder, found as the explorer finds its own:
// the language chosen by the locale's variables as gettext chooses it, the
// messages in UTF-8, and English where the locale asks for none that the
// catalogue has.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "catalogue.h"
#include "message.h"
#include "user_language.h"

namespace {

constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The locale's variables as a user's shell might set them; "" for unset.
struct Locale {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
};

void SetLocale(const Locale& locale)
{
    const char* const values[] = {locale.language, locale.all, locale.messages, locale.lang};
    for (size_t i = 0; i < std::size(kLocaleVariables); i++) {
        if (*values[i] == '\0') {
            unsetenv(kLocaleVariables[i]);
        } else {
            setenv(kLocaleVariables[i], values[i], 1);
        }
    }
}

// Each test leaves the program in English and its messages' locale C.
class Catalogue : public testing::Test {
protected:
    void TearDown() override
    {
        SpeakLanguage(kEnglish);
        std::setlocale(LC_MESSAGES, "C");
        std::setlocale(LC_CTYPE, "C");
    }
};

TEST_F(Catalogue, TheFolderIsTheLocaleFolderFromTheProgramsFolder)
{
    EXPECT_EQ(CatalogueFolder("/usr/bin/point_list_explorer"), "/usr/bin/../share/locale");
    EXPECT_EQ(CatalogueFolder("point_list_explorer"), "./../share/locale");
}

TEST_F(Catalogue, TheRunningProgramIsThisTest)
{
    EXPECT_EQ(RunningProgram(), CATALOGUE_TEST_PROGRAM);
}

TEST_F(Catalogue, TheLocaleChoosesTheLanguageAsGettextDoes)
{
    struct Case {
        Locale locale;
        const char* expected;
    };
    const char* const english = "The point was freed.";
    const char* const korean = "그 점은 해제되었습니다.";
    const Case cases[] = {
        {{"", "ko_KR.UTF-8", "", ""}, korean},
        {{"", "C.UTF-8", "", ""}, english},
        {{"", "", "", "ko_KR.UTF-8"}, korean},
        {{"", "", "ko_KR.UTF-8", "C.UTF-8"}, korean},
        {{"", "", "C.UTF-8", "ko_KR.UTF-8"}, english},
        {{"", "C.UTF-8", "", "ko_KR.UTF-8"}, english},
        {{"", "ko_KR.UTF-8", "C.UTF-8", "C.UTF-8"}, korean},
        // LANGUAGE lists the languages to look for, first to last.
        {{"en", "", "", "ko_KR.UTF-8"}, english},
        {{"ja:ko", "", "", "ko_KR.UTF-8"}, korean},
        // A locale that the system lacks is the C locale, in which gettext
        // reads no catalogue.
        {{"", "ko_KR.ISO-8859-1", "", ""}, english},
        {{"", "", "", ""}, english},
    };
    const std::string folder = CatalogueFolder(RunningProgram());
    for (const Case& test : cases) {
        // Each case starts as a program does, in the C locale.
        std::setlocale(LC_MESSAGES, "C");
        SetLocale(test.locale);
        ASSERT_TRUE(StartTranslations(folder));
        EXPECT_STREQ(Tr(english), test.expected)
            << "LANGUAGE=" << test.locale.language << " LC_ALL=" << test.locale.all
            << " LC_MESSAGES=" << test.locale.messages << " LANG=" << test.locale.lang;
    }
}

TEST_F(Catalogue, UnderAKoreanLocaleSentencesReadKorean)
{
    SetLocale({"", "ko_KR.UTF-8", "", ""});
    ASSERT_TRUE(StartTranslations(CatalogueFolder(RunningProgram())));
    EXPECT_EQ(FormatMessage(Tr("free released %1$s, the point LRemove handed back."), {"(3,4)"}),
              "free가 LRemove가 돌려준 점 (3,4)를 해제했습니다.");
    EXPECT_EQ(FormatMessage(Tr("%1$s: missing %2$s and %3$s; usage: %4$s"),
                            {"insert", "X", "Y", "insert X Y"}),
              "insert: X와 Y가 빠졌습니다. 사용법: insert X Y");
    EXPECT_EQ(FormatMessage(Tr("%1$s: missing %2$s; usage: %3$s"), {"fill", "N", "fill N"}),
              "fill: N이 빠졌습니다. 사용법: fill N");
    EXPECT_STREQ(Tr("A message the catalogue lacks."), "A message the catalogue lacks.");
}

// Whether a number ends, read aloud in Sino-Korean, in a vowel (2 이, 4 사,
// 5 오, 9 구) or in ㄹ (1 일, 7 칠, 8 팔); the rest end in another final
// consonant (0 영, 3 삼, 6 육, 10 십, 100 백).
bool EndsInAVowel(int number)
{
    const int last = number % 10;
    return last == 2 || last == 4 || last == 5 || last == 9;
}

bool EndsInRieul(int number)
{
    const int last = number % 10;
    return last == 1 || last == 7 || last == 8;
}

TEST_F(Catalogue, TheCataloguesParticlesAgreeWithEverySlotAndPoint)
{
    SetLocale({"", "ko_KR.UTF-8", "", ""});
    ASSERT_TRUE(StartTranslations(CatalogueFolder(RunningProgram())));
    for (int slot = 0; slot <= 100; slot++) {
        SCOPED_TRACE(slot);
        const std::string number = std::to_string(slot);
        // 이/가: 가 after a vowel; 으로/로: 로 after a vowel or ㄹ.
        EXPECT_EQ(FormatMessage(Tr("%1$s went from %2$s to %3$s"),
                                {FormatMessage(Tr("slot %1$s"), {number}), "(1,2)", "(3,4)"}),
                  "슬롯 " + number + (EndsInAVowel(slot) ? "가" : "이") +
                      " (1,2)에서 (3,4)로 바뀌었습니다");
        EXPECT_EQ(FormatMessage(Tr("its cursor went from %1$s to %2$s"),
                                {"-1", FormatMessage(Tr("slot %1$s"), {number})}),
                  "cursor가 -1에서 슬롯 " + number +
                      (EndsInAVowel(slot) || EndsInRieul(slot) ? "로" : "으로") + " 바뀌었습니다");
    }
    // 을/를 after a point, by its last coordinate: 를 after a vowel.
    for (int last = 0; last <= 9; last++) {
        SCOPED_TRACE(last);
        const std::string point = "(7," + std::to_string(last) + ")";
        EXPECT_EQ(FormatMessage(Tr("ShowP wrote the point line %1$s."), {point}),
                  "ShowP가 점 " + point + (EndsInAVowel(last) ? "를" : "을") +
                      " 한 줄로 썼습니다.");
    }
}

TEST_F(Catalogue, UnderTheCUtf8LocaleSentencesStayEnglish)
{
    SetLocale({"", "C.UTF-8", "", ""});
    ASSERT_TRUE(StartTranslations(CatalogueFolder(RunningProgram())));
    EXPECT_EQ(FormatMessage(Tr("free released %1$s, the point LRemove handed back."), {"(3,4)"}),
              "free released (3,4), the point LRemove handed back.");
}

}  // namespace
