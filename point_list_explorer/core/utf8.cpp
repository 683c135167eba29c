#include "utf8.h"

#include <algorithm>
#include <iterator>

namespace {

// A sequence of more than one byte: its lead byte is lead_bits under
// lead_mask, and continuations bytes follow it, each 10xxxxxx, holding a
// code point no smaller than least (a smaller one is overlong).
struct SequenceForm {
    unsigned char lead_mask;
    unsigned char lead_bits;
    size_t continuations;
    char32_t least;
};

constexpr SequenceForm kSequenceForms[] = {
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};
constexpr unsigned char kAsciiEnd = 0x80;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;
constexpr unsigned char kPayloadMask = 0x3F;
constexpr unsigned kPayloadBits = 6;
constexpr char32_t kSurrogatesFirst = 0xD800;
constexpr char32_t kSurrogatesLast = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

const SequenceForm* FormOf(unsigned char lead)
{
    const auto* const form =
        std::find_if(std::begin(kSequenceForms), std::end(kSequenceForms),
                     [lead](const SequenceForm& candidate) {
                         return (lead & candidate.lead_mask) == candidate.lead_bits;
                     });
    return form == std::end(kSequenceForms) ? nullptr : form;
}

bool IsScalarValue(char32_t code_point)
{
    return code_point <= kLastCodePoint &&
           (code_point < kSurrogatesFirst || code_point > kSurrogatesLast);
}

// Reads the sequence of the form at position into *code_point; false when
// it is not a well-formed one.
bool Decode(std::string_view text, size_t position, const SequenceForm& form, char32_t* code_point)
{
    if (text.size() - position <= form.continuations) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[position]);
    char32_t decoded = lead & static_cast<unsigned char>(~form.lead_mask);
    for (size_t i = 1; i <= form.continuations; i++) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if ((byte & kContinuationMask) != kContinuationBits) {
            return false;
        }
        decoded = (decoded << kPayloadBits) | (byte & kPayloadMask);
    }
    *code_point = decoded;
    return decoded >= form.least && IsScalarValue(decoded);
}

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t* position)
{
    const auto lead = static_cast<unsigned char>(text[*position]);
    if (lead < kAsciiEnd) {
        ++*position;
        return lead;
    }
    const SequenceForm* const form = FormOf(lead);
    char32_t code_point = 0;
    if (form == nullptr || !Decode(text, *position, *form, &code_point)) {
        ++*position;
        return kReplacementCharacter;
    }
    *position += form->continuations + 1;
    return code_point;
}

bool IsWellFormedUtf8(std::string_view text)
{
    for (size_t position = 0; position < text.size();) {
        const size_t start = position;
        // U+FFFD read from one byte stands for a byte that begins no sequence.
        if (NextCodePoint(text, &position) == kReplacementCharacter && position == start + 1) {
            return false;
        }
    }
    return true;
}
