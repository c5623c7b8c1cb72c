/*
 * Splits one catalogue text into pieces in a single scan from left to right. parseText gathers
 * plain characters until it meets an opening brace, then hands what stands between the braces to
 * parsePlaceholder, which hands the two forms of a plural to parseForm. Malformed input ends the
 * scan with a FormatError, so a caller gets the whole list or nothing. Neighbouring characters
 * share one literal piece, and empty literals are not stored.
 */
#include "text_format.h"

#include <utility>

namespace vorna::l10n_gen {

namespace {

Piece literalPiece(std::string text)
{
    Piece piece;
    piece.literal = std::move(text);
    return piece;
}

// "# items" becomes a number piece and the literal " items"; an empty form gives no pieces.
std::vector<Piece> parseForm(std::string_view form)
{
    std::vector<Piece> pieces;
    std::string literal;
    for (const char c : form) {
        if (c != '#') {
            literal += c;
            continue;
        }
        // The exchange leaves literal empty, ready to collect the characters after the '#'.
        if (!literal.empty())
            pieces.push_back(literalPiece(std::exchange(literal, {})));
        Piece number;
        number.kind = Piece::Kind::number;
        pieces.push_back(number);
    }
    if (!literal.empty())
        pieces.push_back(literalPiece(std::move(literal)));
    return pieces;
}

// body: what stands between the braces.
Piece parsePlaceholder(std::string_view body)
{
    const std::string shown = "{" + std::string(body) + "}";
    size_t i = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9')
        ++i;
    // i counts the leading digits. "12" passes, while "0", "01" and "100" are refused; two digits
    // at most also keep std::stoi within range.
    if (i == 0 || body[0] == '0' || i > 2)
        throw FormatError("malformed placeholder " + shown +
                          ": it must start with an argument number from 1 to 99");
    Piece piece;
    piece.kind = Piece::Kind::argument;
    piece.argument = std::stoi(std::string(body.substr(0, i)));

    std::string_view rest = body.substr(i);
    if (!rest.empty() && rest.front() == ':') {
        const size_t typeEnd = rest.find('|');
        // For ":int|one|other" typeEnd is 4, so the type is the 3 characters after the colon.
        const std::string_view type = rest.substr(
            1, typeEnd == std::string_view::npos ? std::string_view::npos : typeEnd - 1);
        if (type == "int")
            piece.type = ArgType::integer;
        else if (type == "count")
            piece.type = ArgType::count;
        else
            throw FormatError("malformed placeholder " + shown + ": unknown argument type \"" +
                              std::string(type) + "\" (int or count)");
        rest = typeEnd == std::string_view::npos ? std::string_view() : rest.substr(typeEnd);
    }
    if (rest.empty())
        return piece;
    if (rest.front() != '|')
        throw FormatError("malformed placeholder " + shown);

    // The search starts at 1 to skip the leading bar. In "|a|b" split is 2, which gives the forms
    // "a" and "b"; a third bar is refused.
    const size_t split = rest.find('|', 1);
    if (split == std::string_view::npos || rest.find('|', split + 1) != std::string_view::npos)
        throw FormatError("malformed placeholder " + shown +
                          ": a plural has exactly two forms, {N:int|one|other}");
    if (piece.type != ArgType::integer)
        throw FormatError("malformed placeholder " + shown +
                          ": plural forms need an integer argument, {N:int|one|other}");
    piece.kind = Piece::Kind::plural;
    piece.one = parseForm(rest.substr(1, split - 1));
    piece.other = parseForm(rest.substr(split + 1));
    return piece;
}

}  // namespace

std::vector<Piece> parseText(std::string_view text)
{
    std::vector<Piece> pieces;
    std::string literal;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '}' || c == '|')
            throw FormatError(std::string("stray '") + c + "' outside a placeholder at byte " +
                              std::to_string(i));
        if (c != '{') {
            literal += c;
            ++i;
            continue;
        }
        // Looking for either brace makes a nested '{' an error: "{1{2}" stops at the second '{'
        // and is reported as unclosed at byte 0.
        const size_t end = text.find_first_of("{}", i + 1);
        if (end == std::string_view::npos || text[end] != '}')
            throw FormatError("unclosed '{' at byte " + std::to_string(i));
        if (!literal.empty())
            pieces.push_back(literalPiece(std::exchange(literal, {})));
        pieces.push_back(parsePlaceholder(text.substr(i + 1, end - i - 1)));
        i = end + 1;
    }
    if (!literal.empty())
        pieces.push_back(literalPiece(std::move(literal)));
    return pieces;
}

const char *argTypeName(ArgType type)
{
    switch (type) {
    case ArgType::text:
        return "text";
    case ArgType::integer:
        return "int";
    case ArgType::count:
        return "count";
    }
    return "?";
}

}  // namespace vorna::l10n_gen
