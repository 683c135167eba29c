// How the explorer reads the end of a word aloud in Korean, which the
// particle after it agrees with: numbers and points in Sino-Korean, Hangul
// by its final consonant, English words as Korean writes them; and the form
// of each particle pair after each ending.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "korean_particle.h"
#include "message.h"

namespace {

// The tables below use these short names for the four endings. Rieul has its own value because
// 으로(로) treats it like a vowel, while the other pairs treat it like any consonant.
constexpr SpokenEnding kVowel = SpokenEnding::kVowel;
constexpr SpokenEnding kConsonant = SpokenEnding::kConsonant;
constexpr SpokenEnding kRieul = SpokenEnding::kRieul;
constexpr SpokenEnding kUnknown = SpokenEnding::kUnknown;

// One row of a table: a text as it would stand before a particle, and the ending its reading must
// have.
struct Reading {
    const char* text;
    SpokenEnding ending;
};

// A mismatch does not stop the loop, so one run reports each wrong row. All rows share one
// assertion line, which is why the text is added to the message.
void ExpectEndings(std::initializer_list<Reading> readings)
{
    for (const Reading& reading : readings) {
        EXPECT_EQ(SpokenEndingOf(reading.text), reading.ending) << reading.text;
    }
}

// The final sound of the reading decides, not the digit: 육 closes with a consonant, 칠 with rieul,
// and 이 is open.
TEST(SpokenEnding, EachDigitEndsAsItsReading)
{
    // 영 일 이 삼 사 오 육 칠 팔 구
    ExpectEndings({{"0", kConsonant},
                   {"1", kRieul},
                   {"2", kVowel},
                   {"3", kConsonant},
                   {"4", kVowel},
                   {"5", kVowel},
                   {"6", kConsonant},
                   {"7", kRieul},
                   {"8", kRieul},
                   {"9", kVowel}});
}

// The closing parenthesis is passed over and the number before it decides. The first coordinate
// stays 3 in ten rows, so a reading taken from it would give a consonant each time and fail on
// rows such as (3,2).
TEST(SpokenEnding, APointEndsAsItsLastCoordinate)
{
    ExpectEndings({{"(3,0)", kConsonant},
                   {"(3,1)", kRieul},
                   {"(3,2)", kVowel},
                   {"(3,3)", kConsonant},
                   {"(3,4)", kVowel},
                   {"(3,5)", kVowel},
                   {"(3,6)", kConsonant},
                   {"(3,7)", kRieul},
                   {"(3,8)", kRieul},
                   {"(3,9)", kVowel},
                   {"(-3,-4)", kVowel},
                   {"(4,10)", kConsonant},
                   {"(-32768,-32767)", kRieul}});
}

// Trailing zeros are not read one by one; they fix the unit that is spoken last. In 120 the last
// nonzero digit, 2, stands in the tens, so the reading closes with 십; in 12000 it stands in the
// thousands and the reading closes with 천.
TEST(SpokenEnding, ANumberEndingInZerosEndsAsThePlaceOfItsLastNonzeroDigit)
{
    // With no nonzero digit the text reads as zero, and leading zeros change nothing. The row for
    // 조 is the one unit here that ends in a vowel, so it catches code that takes every unit for a
    // consonant.
    ExpectEndings({{"10", kConsonant},                   // 십
                   {"20", kConsonant},                   // 이십
                   {"100", kConsonant},                  // 백
                   {"120", kConsonant},                  // 백이십
                   {"1000", kConsonant},                 // 천
                   {"12000", kConsonant},                // 만 이천
                   {"10000", kConsonant},                // 만
                   {"100000", kConsonant},               // 십만
                   {"100000000", kConsonant},            // 억
                   {"1000000000000", kVowel},            // 조
                   {"10000000000000000", kConsonant},    // 경
                   {"100000000000000000000", kUnknown},  // 해, past the units it knows
                   {"00", kConsonant},                   // 영
                   {"007", kRieul}});                    // 칠
}

// The sign is spoken first and cannot affect the ending. The lowest 32-bit integer is included
// because it has no positive counterpart in that type; its last digit, 8, gives rieul.
TEST(SpokenEnding, ANegativeNumberEndsAsItsDigitsDo)
{
    ExpectEndings({{"-1", kRieul},
                   {"-4", kVowel},
                   {"-10", kConsonant},
                   {"-100", kConsonant},
                   {"-2147483648", kRieul},
                   {"-32767", kRieul}});
}

TEST(SpokenEnding, AHangulSyllableEndsAsItsFinalConsonant)
{
    // 가 and 힣 are the first and last precomposed syllables in Unicode, so they test both bounds of
    // the range. The double final of 닭 contains rieul but still counts as a consonant. Closing
    // quotes and parentheses are passed over, and 슬롯 3 is decided by its digit.
    ExpectEndings({{"사과", kVowel},
                   {"커서", kVowel},
                   {"가", kVowel},
                   {"책", kConsonant},
                   {"슬롯", kConsonant},
                   {"값", kConsonant},
                   {"닭", kConsonant},
                   {"힣", kConsonant},
                   {"길", kRieul},
                   {"마지막 요소 앞", kConsonant},
                   {"\"길\"", kRieul},
                   {"(슬롯 3)", kConsonant}});
}

// Spelling alone does not settle the ending: the t of slot closes its syllable, but the t of LNext
// follows another consonant and gains a vowel in Korean.
TEST(SpokenEnding, AnEnglishWordEndsAsKoreanWritesIt)
{
    // A single capital after a lowercase letter is read by its letter name, so SetP ends in a
    // vowel and SetR in rieul. NULL and GET, all in capitals, are still read as words.
    ExpectEndings({{"LNext", kVowel},          // 엘넥스트
                   {"LRemove", kVowel},        // 엘리무브
                   {"LFirst", kVowel},         // 엘퍼스트
                   {"LInsert", kVowel},        // 엘인서트
                   {"LCount", kVowel},         // 엘카운트
                   {"PComp", kVowel},          // 피컴프
                   {"cursor", kVowel},         // 커서
                   {"ListInit", kConsonant},   // 리스트이닛
                   {"slot", kConsonant},       // 슬롯
                   {"back", kConsonant},       // 백
                   {"item", kConsonant},       // 아이템
                   {"line", kConsonant},       // 라인
                   {"string", kConsonant},     // 스트링
                   {"null", kRieul},           // 널
                   {"file", kRieul},           // 파일
                   {"SetP", kVowel},           // 셋피
                   {"ShowP", kVowel},          // 쇼피
                   {"SetR", kRieul},           // 셋알
                   {"NULL", kRieul},           // 널
                   {"GET", kConsonant},        // 겟
                   {"LIST_CAPACITY", kVowel},  // 와이
                   {"x", kVowel},              // 엑스
                   {"L", kRieul},              // 엘
                   {"R", kRieul},              // 알
                   {"M", kConsonant},          // 엠
                   {"N", kConsonant}});        // 엔
}

// An unknown ending is a proper answer, not an error. An exclamation mark is not passed over as a
// closing parenthesis is, so a point followed by one has no known ending, and a byte that is not
// valid UTF-8 must be tolerated too.
TEST(SpokenEnding, AnythingElseIsUnknown)
{
    ExpectEndings({{"", kUnknown},
                   {"()", kUnknown},
                   {"?", kUnknown},
                   {"(3,4)!", kUnknown},
                   {"漢", kUnknown},
                   {"\xFF", kUnknown}});
}

// The slot numbers of the list, 0 to 100, each read from its own digits.
TEST(SpokenEnding, EverySlotNumberEndsAsItsReading)
{
    // 영, and 일 to 구 by the last digit, 십 for the tens, 백.
    constexpr SpokenEnding kByLastDigit[] = {kConsonant, kRieul,     kVowel, kConsonant, kVowel,
                                             kVowel,     kConsonant, kRieul, kRieul,     kVowel};
    for (int slot = 0; slot <= 100; slot++) {
        // Slot 27 takes the entry for 7, rieul, while 30 and 100 end in 십 and 백, both consonants.
        const SpokenEnding expected =
            slot == 0 || slot % 10 != 0 ? kByLastDigit[slot % 10] : kConsonant;
        // The word before the number ends in a consonant itself, so a reading that stopped at the
        // word would fail at slot 2.
        const std::string text = "슬롯 " + std::to_string(slot);
        EXPECT_EQ(SpokenEndingOf(text), expected) << text;
    }
}

TEST(ParticleChoice, EachPairTakesItsFormAfterEachEnding)
{
    struct Case {
        const char* pair;
        const char* after_consonant;
        const char* after_vowel;
        const char* after_rieul;
    };
    // Only the last row gives rieul the same form as a vowel; in the others it goes with the
    // consonants.
    const Case cases[] = {{"을(를)", "을", "를", "을"},
                          {"이(가)", "이", "가", "이"},
                          {"은(는)", "은", "는", "은"},
                          {"과(와)", "과", "와", "과"},
                          {"으로(로)", "으로", "로", "로"}};
    for (const Case& particle : cases) {
        // More text follows the pair, so the reported size must cover the pair alone and not the
        // rest of the sentence.
        const std::string text = std::string(particle.pair) + " 옮깁니다";
        // The size is in bytes, not characters: in UTF-8, 을(를) takes 8.
        const size_t size = std::string_view(particle.pair).size();
        // After an unknown ending the expected form is the whole pair, so the sentence keeps both
        // spellings.
        for (const auto& [ending, form] :
             {std::pair{kConsonant, particle.after_consonant},
              std::pair{kVowel, particle.after_vowel}, std::pair{kRieul, particle.after_rieul},
              std::pair{kUnknown, particle.pair}}) {
            const ParticleChoice choice = ChooseParticle(text, ending);
            EXPECT_EQ(choice.pair_size, size) << particle.pair;
            EXPECT_EQ(choice.form, form) << particle.pair;
        }
    }
}

// A pair counts only at the very start and in its exact spelling: a leading space, the reversed
// order or one form alone gives size 0, which means there is nothing to replace.
TEST(ParticleChoice, TextThatBeginsWithNoPairHasNone)
{
    for (const char* text : {"", " 을(를)", "를(을)", "을", "(를)", "으로", "에 있습니다"}) {
        EXPECT_EQ(ChooseParticle(text, kConsonant).pair_size, 0U) << text;
    }
}

// A sentence for a table of arguments, each particle as it agrees.
TEST(ParticleChoice, SentencesAgreeWithTheirArguments)
{
    // Each pair directly follows its placeholder, so its form can be settled only once the
    // argument is known.
    const char* const kTemplate = "%1$s을(를) 돌려주고 커서를 %2$s으로(로) 옮깁니다";
    struct Case {
        const char* point;
        const char* slot;
        const char* expected;
    };
    // The two particles agree independently: in the first row 4 selects 를 and 1 selects 로. In the
    // last row neither argument has a known reading, so both pairs stay as written.
    const Case cases[] = {
        {"(3,4)", "슬롯 1", "(3,4)를 돌려주고 커서를 슬롯 1로 옮깁니다"},
        {"(4,5)", "슬롯 3", "(4,5)를 돌려주고 커서를 슬롯 3으로 옮깁니다"},
        {"(5,6)", "슬롯 10", "(5,6)을 돌려주고 커서를 슬롯 10으로 옮깁니다"},
        {"(1,10)", "슬롯 2", "(1,10)을 돌려주고 커서를 슬롯 2로 옮깁니다"},
        {"null", "슬롯 0", "null을 돌려주고 커서를 슬롯 0으로 옮깁니다"},
        {"?", "§", "?을(를) 돌려주고 커서를 §으로(로) 옮깁니다"},
    };
    for (const Case& sentence : cases) {
        EXPECT_EQ(FormatMessage(kTemplate, {sentence.point, sentence.slot}), sentence.expected);
    }
}

}  // namespace
