#include "message.h"

#include <numeric>

#include "korean_particle.h"

namespace {

// Reads the placeholder "%N$s" that starts at the template's position, with
// N from 1 to count, into *number, and *end past it; false when there is
// none there.
bool ReadPlaceholder(std::string_view message_template, size_t position, size_t count,
                     size_t* number, size_t* end)
{
    size_t digits = position + 1;
    size_t read = 0;
    constexpr size_t kDecimal = 10;
    while (digits < message_template.size() && message_template[digits] >= '0' &&
           message_template[digits] <= '9' && read <= count) {
        read = read * kDecimal + static_cast<size_t>(message_template[digits] - '0');
        digits++;
    }
    if (read == 0 || read > count || message_template.substr(digits, 2) != "$s") {
        return false;
    }
    *number = read;
    *end = digits + 2;
    return true;
}

}  // namespace

std::string FormatMessage(std::string_view message_template,
                          std::initializer_list<std::string_view> arguments)
{
    return FormatMessage(message_template, arguments.begin(), arguments.size());
}

std::string FormatMessage(std::string_view message_template, const std::string_view* arguments,
                          size_t count)
{
    // Room for the template and each argument once, which most sentences
    // take, made at once.
    const size_t room = std::accumulate(
        arguments, arguments + count, message_template.size(),
        [](size_t sum, std::string_view argument) { return sum + argument.size(); });
    std::string sentence;
    sentence.reserve(room);
    size_t position = 0;
    while (position < message_template.size()) {
        const size_t percent = message_template.find('%', position);
        sentence += message_template.substr(position, percent - position);
        if (percent == std::string_view::npos) {
            break;
        }
        size_t number = 0;
        size_t end = 0;
        if (message_template.substr(percent, 2) == "%%") {
            sentence += '%';
            position = percent + 2;
        } else if (ReadPlaceholder(message_template, percent, count, &number, &end)) {
            const std::string_view argument = arguments[number - 1];
            // The argument is read aloud only when a particle pair follows it.
            const std::string_view rest = message_template.substr(end);
            const ParticleChoice pair = ChooseParticle(rest, SpokenEnding::kUnknown);
            const ParticleChoice particle =
                pair.pair_size == 0 ? pair : ChooseParticle(rest, SpokenEndingOf(argument));
            sentence += argument;
            sentence += particle.form;
            position = end + particle.pair_size;
        } else {
            sentence += '%';
            position = percent + 1;
        }
    }
    return sentence;
}
