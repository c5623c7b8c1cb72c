#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorna::l10n_gen {

enum class ArgType { text, integer, count };

// One piece of a text: literal characters, an argument, an English-style plural of an
// integer argument, or the number inside a plural form ('#').
struct Piece
{
    enum class Kind { literal, argument, plural, number };

    Kind kind = Kind::literal;
    std::string literal;
    int argument = 0;  // 1-based, as the text writes it
    ArgType type = ArgType::text;
    std::vector<Piece> one;  // plural forms: literals and numbers only
    std::vector<Piece> other;
};

struct FormatError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Splits a text into pieces. Syntax: {N} text argument, {N:int} integer in Latin digits,
// {N:count} integer in the locale's digits, {N:int|one form|other form} with '#' for the
// number. Braces and '|' are reserved outside placeholders. Throws FormatError.
std::vector<Piece> parseText(std::string_view text);

const char *argTypeName(ArgType type);

}  // namespace vorna::l10n_gen
