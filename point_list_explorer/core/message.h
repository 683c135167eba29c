// Sentences from message templates, in every language the explorer speaks.
// A template numbers its placeholders, %1$s, %2$s, ..., each replaced by its
// argument, so that a translation may put the arguments in the order its
// language needs: gettext's tools know the form as c-format, and msgfmt
// --check holds each translation to its original's arguments. %% is a
// percent sign. Right after a placeholder a template may write a Korean
// particle pair, "%1$s을(를)" (korean_particle.h), which becomes the form
// that agrees with the argument: (3,4)를, 슬롯 1을. A sentence is one whole
// template, never joined from pieces, which a translation could not reorder.
#ifndef EXPLORER_MESSAGE_H
#define EXPLORER_MESSAGE_H

#include <initializer_list>
#include <string>
#include <string_view>

// The template with each placeholder %N$s replaced by the Nth argument, and
// each particle pair right after one by its form for that argument; an
// argument's own text is never read as a template. A % that begins neither
// %% nor a placeholder, or a placeholder whose number has no argument, stays
// as it is written. Can't fail.
std::string FormatMessage(std::string_view message_template,
                          std::initializer_list<std::string_view> arguments);
std::string FormatMessage(std::string_view message_template, const std::string_view* arguments,
                          size_t count);

#endif
