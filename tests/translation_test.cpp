// The core's messages in a language: Translated asks the language's lookup,
// which a front end gives, and the page's glue answers from the catalogue the
// page hands it.
#include <gtest/gtest.h>

#include <string_view>

#include "phrase.h"
#include "translation.h"
#include "web_translations.h"

namespace {

// Compares the characters, not the address, so a message is found whichever pointer it comes by;
// null says that the lookup has no translation.
const char* KoreanLookup(const void* /*catalogue*/, const char* message)
{
    return std::string_view(message) == "The list is empty." ? "목록이 비어 있습니다." : nullptr;
}

// Never answers null, so a fallback that checked for null alone would not pass the test that uses
// it.
const char* EmptyLookup(const void* /*catalogue*/, const char* /*message*/)
{
    return "";
}

const Language kKorean{KoreanLookup, nullptr};
const Language kEmpty{EmptyLookup, nullptr};

// Each test leaves the page's glue in English, as it found it.
class Translation : public testing::Test {
protected:
    // The glue's catalogue outlives a test, so without this a translation added in one would still
    // answer in the next.
    void TearDown() override { web_translations_clear(); }
};

TEST_F(Translation, WithNoLookupAMessageIsItsEnglishOriginal)
{
    const char* const message = "The list is empty.";
    // On two char pointers EXPECT_EQ compares addresses: the very pointer passed in must come
    // back, not a copy of its text.
    EXPECT_EQ(Translated(kEnglish, message), message);
}

TEST_F(Translation, TheLookupsTranslationIsTheMessage)
{
    EXPECT_STREQ(Translated(kKorean, "The list is empty."), "목록이 비어 있습니다.");
}

TEST_F(Translation, AMessageTheLookupLacksIsItsEnglishOriginal)
{
    const char* const message = "The list is full.";
    EXPECT_EQ(Translated(kKorean, message), message);
    EXPECT_EQ(Translated(kEmpty, message), message);
}

TEST_F(Translation, APhraseIsSaidInTheLanguageAskedFor)
{
    const Phrase phrase = Words("The list is empty.");
    // One phrase is said in both languages, so the language is chosen when it is said, not when it
    // is made.
    EXPECT_EQ(Say(phrase, kKorean), "목록이 비어 있습니다.");
    EXPECT_EQ(Say(phrase, kEnglish), "The list is empty.");
}

TEST_F(Translation, AMarkedMessageIsTheMessageItself)
{
    const char* const message = "The list is empty.";
    EXPECT_EQ(N_(message), message);
}

TEST_F(Translation, ThePagesCatalogueAnswersItsLanguage)
{
    web_translation_add("The list is empty.", "목록이 비어 있습니다.");
    // A second translation of the same message does not replace the first.
    web_translation_add("The list is empty.", "두 번째 번역");
    EXPECT_STREQ(Translated(WebLanguage(), "The list is empty."), "목록이 비어 있습니다.");
    EXPECT_STREQ(Translated(WebLanguage(), "The list is full."), "The list is full.");
}

TEST_F(Translation, ClearingThePagesCatalogueGoesBackToEnglish)
{
    web_translation_add("The list is empty.", "목록이 비어 있습니다.");
    web_translations_clear();
    EXPECT_STREQ(Translated(WebLanguage(), "The list is empty."), "The list is empty.");
    // With a new entry the catalogue answers again, which shows that clearing dropped the old
    // entry rather than only switching to English.
    web_translation_add("The list is full.", "목록이 가득 찼습니다.");
    EXPECT_STREQ(Translated(WebLanguage(), "The list is empty."), "The list is empty.");
}

TEST_F(Translation, ThePageSwitchesToEnglishKeepingItsCatalogue)
{
    web_translation_add("The list is empty.", "목록이 비어 있습니다.");
    web_translations_use(0);
    EXPECT_STREQ(Translated(WebLanguage(), "The list is empty."), "The list is empty.");
    // Nothing is added again in between, so the translation found next was kept while English was
    // in use.
    web_translations_use(1);
    EXPECT_STREQ(Translated(WebLanguage(), "The list is empty."), "목록이 비어 있습니다.");
}

}  // namespace
