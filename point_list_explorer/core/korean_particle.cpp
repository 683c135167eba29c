#include "korean_particle.h"

#include <string>

#include "utf8.h"

namespace {

constexpr char32_t kFirstSyllable = U'가';
constexpr char32_t kLastSyllable = U'힣';
// Each initial and vowel of a syllable comes with the 27 finals and none.
constexpr char32_t kFinalsPerVowel = 28;
constexpr char32_t kFinalRieul = 8;

// The readings that decide how a number ends: each digit's, the places of
// ten, a hundred and a thousand, and the units of each fourth power of ten
// thousand; the syllable that ends each.
constexpr char32_t kDigitReadings[] = {U'영', U'일', U'이', U'삼', U'사',
                                       U'오', U'육', U'칠', U'팔', U'구'};
constexpr char32_t kPlaceReadings[] = {U'십', U'백', U'천'};
constexpr char32_t kUnitReadings[] = {U'만', U'억', U'조', U'경'};
constexpr size_t kDigitsPerUnit = 4;

// The last syllable of each Latin letter's name, A 에이 to Z 제트.
constexpr char32_t kLetterNameEndings[] = {
    U'이', U'비', U'씨', U'디', U'이', U'프', U'지', U'치', U'이', U'이', U'이', U'엘', U'엠',
    U'엔', U'오', U'피', U'큐', U'알', U'스', U'티', U'유', U'이', U'유', U'스', U'이', U'트',
};

struct ParticleForms {
    std::string_view pair;
    std::string_view after_consonant;
    std::string_view after_vowel;
    std::string_view after_rieul;
};

constexpr ParticleForms kParticles[] = {
    {"을(를)", "을", "를", "을"}, {"이(가)", "이", "가", "이"},     {"은(는)", "은", "는", "은"},
    {"과(와)", "과", "와", "과"}, {"으로(로)", "으로", "로", "로"},
};

bool IsClosing(char32_t code_point)
{
    return code_point == ')' || code_point == ']' || code_point == '}' || code_point == '"' ||
           code_point == '\'';
}

bool IsDigit(char32_t code_point)
{
    return code_point >= '0' && code_point <= '9';
}

bool IsCapital(char32_t code_point)
{
    return code_point >= 'A' && code_point <= 'Z';
}

bool IsLetter(char32_t code_point)
{
    return IsCapital(code_point) || (code_point >= 'a' && code_point <= 'z');
}

char LowerCase(char32_t letter)
{
    return static_cast<char>(IsCapital(letter) ? letter - 'A' + 'a' : letter);
}

bool IsVowelLetter(char letter)
{
    return std::string_view("aeiou").find(letter) != std::string_view::npos;
}

SpokenEnding SyllableEnding(char32_t syllable)
{
    const char32_t final_consonant = (syllable - kFirstSyllable) % kFinalsPerVowel;
    if (final_consonant == 0) {
        return SpokenEnding::kVowel;
    }
    return final_consonant == kFinalRieul ? SpokenEnding::kRieul : SpokenEnding::kConsonant;
}

// The number whose digits end the text, at end.
SpokenEnding NumberEnding(const std::u32string& text, size_t end)
{
    size_t zeros = 0;
    while (zeros < end && text[end - 1 - zeros] == '0') {
        zeros++;
    }
    if (zeros == 0) {
        return SyllableEnding(kDigitReadings[text[end - 1] - '0']);
    }
    if (zeros == end || !IsDigit(text[end - 1 - zeros])) {
        return SyllableEnding(kDigitReadings[0]);
    }
    if (zeros < kDigitsPerUnit) {
        return SyllableEnding(kPlaceReadings[zeros - 1]);
    }
    const size_t unit = zeros / kDigitsPerUnit;
    if (unit > std::size(kUnitReadings)) {
        return SpokenEnding::kUnknown;
    }
    return SyllableEnding(kUnitReadings[unit - 1]);
}

bool EndsIn(std::string_view word, std::string_view ending)
{
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

// Whether the word ends in p, t, k or ck after a single vowel letter, which
// Korean writes as a final consonant: slot 슬롯, init 이닛, back 백.
bool EndsInShortStop(std::string_view word)
{
    const size_t stop = EndsIn(word, "ck")                                            ? 2
                        : EndsIn(word, "p") || EndsIn(word, "t") || EndsIn(word, "k") ? 1
                                                                                      : 0;
    if (stop == 0 || word.size() == stop) {
        return false;
    }
    const size_t vowel = word.size() - stop - 1;
    return IsVowelLetter(word[vowel]) && (vowel == 0 || !IsVowelLetter(word[vowel - 1]));
}

// The English word, in small letters, as it ends written in Hangul.
SpokenEnding WordEnding(std::string_view word)
{
    if (EndsIn(word, "l") || EndsIn(word, "le")) {
        return SpokenEnding::kRieul;
    }
    if (EndsIn(word, "ng") || EndsIn(word, "m") || EndsIn(word, "n") || EndsIn(word, "me") ||
        EndsIn(word, "ne") || EndsInShortStop(word)) {
        return SpokenEnding::kConsonant;
    }
    return SpokenEnding::kVowel;
}

// The English word whose letters end the text, at end.
SpokenEnding EnglishEnding(const std::u32string& text, size_t end)
{
    size_t start = end - 1;
    while (start > 0 && IsLetter(text[start - 1])) {
        start--;
    }
    const char32_t last = text[end - 1];
    if (end - start == 1 || (IsCapital(last) && !IsCapital(text[end - 2]))) {
        return SyllableEnding(kLetterNameEndings[LowerCase(last) - 'a']);
    }
    std::string word;
    for (size_t i = start; i < end; i++) {
        word += LowerCase(text[i]);
    }
    return WordEnding(word);
}

std::u32string CodePoints(std::string_view text)
{
    std::u32string code_points;
    for (size_t position = 0; position < text.size();) {
        code_points += NextCodePoint(text, &position);
    }
    return code_points;
}

}  // namespace

SpokenEnding SpokenEndingOf(std::string_view text)
{
    const std::u32string code_points = CodePoints(text);
    size_t end = code_points.size();
    while (end > 0 && IsClosing(code_points[end - 1])) {
        end--;
    }
    if (end == 0) {
        return SpokenEnding::kUnknown;
    }
    const char32_t last = code_points[end - 1];
    if (last >= kFirstSyllable && last <= kLastSyllable) {
        return SyllableEnding(last);
    }
    if (IsDigit(last)) {
        return NumberEnding(code_points, end);
    }
    if (IsLetter(last)) {
        return EnglishEnding(code_points, end);
    }
    return SpokenEnding::kUnknown;
}

ParticleChoice ChooseParticle(std::string_view text, SpokenEnding ending)
{
    for (const ParticleForms& particle : kParticles) {
        if (text.substr(0, particle.pair.size()) != particle.pair) {
            continue;
        }
        switch (ending) {
        case SpokenEnding::kVowel:
            return {particle.pair.size(), particle.after_vowel};
        case SpokenEnding::kConsonant:
            return {particle.pair.size(), particle.after_consonant};
        case SpokenEnding::kRieul:
            return {particle.pair.size(), particle.after_rieul};
        case SpokenEnding::kUnknown:
            return {particle.pair.size(), particle.pair};
        }
    }
    return {};
}
