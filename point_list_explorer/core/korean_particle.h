// Korean particles that agree with the word before them. A particle such as
// 을/를 takes one form after a syllable that ends in a final consonant, 책을,
// and another after a vowel, 사과를; 으로/로 takes 로 after ㄹ too, 길로.
// What counts is the word as it is read aloud: a number in Sino-Korean, a
// point by its last coordinate, an English word as Korean writes it.
#ifndef EXPLORER_KOREAN_PARTICLE_H
#define EXPLORER_KOREAN_PARTICLE_H

#include <cstddef>
#include <string_view>

enum class SpokenEnding {
    kVowel,      // 사, 구, 조, 넥스트
    kConsonant,  // 삼, 십, 만, 슬롯
    kRieul,      // the final consonant ㄹ: 일, 칠, 팔, null
    kUnknown,    // a symbol, a Chinese character, nothing
};

// How the text ends, read aloud in Korean; closing brackets and quotes at
// its end are passed over, so "(3,4)" ends as 4 does. A Hangul syllable ends
// as it is written. A number ends in its last digit's reading (0 영, 1 일,
// 2 이, ... 9 구), or, ending in zeros, in the place of its last nonzero
// digit: 10 십, 100 백, 1000 천, 10000 만, 10^8 억, 10^12 조, 10^16 경; a
// longer run of zeros is unknown. An English word ends as Korean writes it:
// one letter, or a capital after a small letter (SetP 셋피), by the letter's
// name, of which L and R end in ㄹ and M and N in a consonant; otherwise the
// word, in capitals or not, ending in ng, m or n, or in m or n before a
// silent e, ends in a consonant, one ending in l or le in ㄹ (NULL 널), one
// ending in p, t or k after a single vowel letter in a consonant (ListInit
// 이닛, slot 슬롯, GET 겟), and every other in a vowel, as Korean ends a
// final cluster with ㅡ (LNext 넥스트, PComp 피컴프) and drops a final r
// (cursor 커서). Can't fail.
SpokenEnding SpokenEndingOf(std::string_view text);

// A particle pair as a message writes it right after a placeholder: the
// form after a consonant, then the form after a vowel in brackets, 을(를),
// 이(가), 은(는), 과(와) or 으로(로).
struct ParticleChoice {
    size_t pair_size = 0;   // the pair's bytes at the text's start; 0 when it has none
    std::string_view form;  // the form that follows the ending: the pair itself when unknown
};

// The particle pair that the text begins with, and its form after the
// ending. Can't fail.
ParticleChoice ChooseParticle(std::string_view text, SpokenEnding ending);

#endif
