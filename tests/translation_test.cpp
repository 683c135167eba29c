// The core's messages in the user's language: Tr asks the lookup that a
// front end installs, and the page's glue answers from the catalogue the
// page hands it.
#include <gtest/gtest.h>

#include <string_view>

#include "translation.h"
#include "web_translations.h"

namespace {

const char* Korean(const char* message)
{
    return std::string_view(message) == "The list is empty." ? "목록이 비어 있습니다." : nullptr;
}

const char* Empty(const char* /*message*/)
{
    return "";
}

// Each test leaves the core in English, as it found it.
class Translation : public testing::Test {
protected:
    void TearDown() override
    {
        web_translations_clear();
        SetTranslationLookup(nullptr);
    }
};

TEST_F(Translation, WithNoLookupAMessageIsItsEnglishOriginal)
{
    const char* const message = "The list is empty.";
    EXPECT_EQ(Tr(message), message);
}

TEST_F(Translation, TheLookupsTranslationIsTheMessage)
{
    SetTranslationLookup(Korean);
    EXPECT_STREQ(Tr("The list is empty."), "목록이 비어 있습니다.");
}

TEST_F(Translation, AMessageTheLookupLacksIsItsEnglishOriginal)
{
    const char* const message = "The list is full.";
    SetTranslationLookup(Korean);
    EXPECT_EQ(Tr(message), message);
    SetTranslationLookup(Empty);
    EXPECT_EQ(Tr(message), message);
}

TEST_F(Translation, NoLookupGoesBackToEnglish)
{
    SetTranslationLookup(Korean);
    SetTranslationLookup(nullptr);
    EXPECT_STREQ(Tr("The list is empty."), "The list is empty.");
}

TEST_F(Translation, AMarkedMessageIsTheMessageItself)
{
    const char* const message = "The list is empty.";
    EXPECT_EQ(N_(message), message);
}

TEST_F(Translation, ThePagesCatalogueAnswersTr)
{
    web_translation_add("The list is empty.", "목록이 비어 있습니다.");
    web_translation_add("The list is empty.", "두 번째 번역");
    EXPECT_STREQ(Tr("The list is empty."), "목록이 비어 있습니다.");
    EXPECT_STREQ(Tr("The list is full."), "The list is full.");
}

TEST_F(Translation, ClearingThePagesCatalogueGoesBackToEnglish)
{
    web_translation_add("The list is empty.", "목록이 비어 있습니다.");
    web_translations_clear();
    EXPECT_STREQ(Tr("The list is empty."), "The list is empty.");
    web_translation_add("The list is full.", "목록이 가득 찼습니다.");
    EXPECT_STREQ(Tr("The list is empty."), "The list is empty.");
}

}  // namespace
