/*
 * Loads a glossary that gives one preferred word per idea for a locale, and warns where that
 * locale's written texts use an alternative instead. loadGlossary turns the JSON into terms and
 * reports malformed ones as errors; glossaryWarnings then compares the terms with the catalogue.
 * Both rest on startsAWord, which accepts a match only where the character before it does not
 * continue a word.
 */
#include "glossary.h"
#include "json_file.h"

#include <algorithm>
#include <cctype>

namespace vorna::l10n_gen {

namespace {

using Json = nlohmann::ordered_json;

// Appends to list, so on failure the entries before the bad one stay in it. An empty array is
// accepted; loadGlossary itself refuses empty alternatives.
bool readTextList(const Json &value, std::vector<std::string> &list)
{
    if (!value.is_array())
        return false;
    for (const Json &entry : value) {
        if (!entry.is_string() || entry.get_ref<const std::string &>().empty())
            return false;
        list.push_back(entry.get<std::string>());
    }
    return true;
}

// The code point that ends at byte position end of a UTF-8 text, or 0 at its start.
char32_t codePointBefore(const std::string &text, size_t end)
{
    size_t start = end;
    // Bytes of the form 10xxxxxx continue a character, so this steps back to just after its lead
    // byte.
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return 0;
    --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const size_t length = end - start;
    // The mask strips the length bits of the lead byte. For U+0905, bytes E0 A4 85, length is 3
    // and the mask 0x0F: the lead gives 0, the next byte 0x24, the last 0x24 << 6 | 0x05 = 0x905.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = start + 1; i < end; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return code;
}

// Letters, vowel signs and viramas of Devanagari, the joiners and ASCII letters: what
// continues a word, so that an alternative inside a longer word ("अनलिंक") does not count.
bool continuesWord(char32_t c)
{
    // The gap from 0x0964 to 0x0970 holds the dandas, the digits and the abbreviation sign, after
    // which a new word may begin. The 0 for the start of a text matches nothing here and so counts
    // as a boundary too.
    return (c >= 0x0900 && c <= 0x0963) || (c >= 0x0971 && c <= 0x097F) || c == 0x200C ||
           c == 0x200D || (c < 0x80 && std::isalpha(static_cast<int>(c)));
}

// Only the start is checked, so "link" is found in "links" but not in "unlink". A rejected hit
// does not end the search: in "unlink link" the hit at 2 fails and the one at 7 counts.
bool startsAWord(const std::string &text, const std::string &word)
{
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        if (!continuesWord(codePointBefore(text, at)))
            return true;
    }
    return false;
}

std::string asciiLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A plural piece keeps its wording in nested pieces, so both forms are searched by recursion.
void appendLiterals(const std::vector<Piece> &pieces, std::vector<std::string> &literals)
{
    for (const Piece &piece : pieces) {
        if (piece.kind == Piece::Kind::literal)
            literals.push_back(piece.literal);
        appendLiterals(piece.one, literals);
        appendLiterals(piece.other, literals);
    }
}

// The literal runs of a text: a word never spans an argument.
std::vector<std::string> literalsOf(const LocaleText &text)
{
    // readText fills either list or pieces, not both, so this covers both kinds of text.
    std::vector<std::string> literals = text.list;
    appendLiterals(text.pieces, literals);
    return literals;
}

bool anyStartsAWord(const std::vector<std::string> &texts, const std::string &word)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string &text) { return startsAWord(text, word); });
}

}  // namespace

Glossary loadGlossary(const std::string &path, const Catalogue &catalogue,
                      std::vector<std::string> &errors)
{
    Glossary glossary;
    glossary.path = path;
    Json document;
    if (!readJsonFile(path, document, errors))
        return glossary;
    const std::string where = path + ": error: ";
    if (!document.is_object() || !document.value("locale", Json()).is_string() ||
        !document.value("terms", Json()).is_array()) {
        errors.push_back(where + "expected an object with \"locale\" and a \"terms\" list");
        return glossary;
    }
    glossary.locale = document["locale"].get<std::string>();
    const auto &locales = catalogue.locales;
    if (std::find(locales.begin(), locales.end(), glossary.locale) == locales.end())
        errors.push_back(where + "the catalogue has no locale \"" + glossary.locale + "\"");
    for (const Json &entry : document["terms"]) {
        GlossaryTerm term;
        // is_object comes first because value() throws on other types; a missing member becomes a
        // null that fails its test. The lists are filled along the way and discarded with a badly
        // shaped term.
        const bool shaped =
            entry.is_object() && entry.value("term", Json()).is_string() &&
            entry.value("word", Json()).is_string() &&
            readTextList(entry.value("alternatives", Json()), term.alternatives) &&
            !term.alternatives.empty() &&
            (!entry.contains("english") || readTextList(entry["english"], term.english));
        if (!shaped) {
            errors.push_back(where + entry.dump() +
                             " is not a term: \"term\", \"word\", a list of \"alternatives\" and "
                             "an optional list of \"english\" words");
            continue;
        }
        term.term = entry["term"].get<std::string>();
        term.word = entry["word"].get<std::string>();
        // Otherwise even the right word would raise a warning, as with the word "linked" and the
        // alternative "link".
        for (const std::string &alternative : term.alternatives) {
            if (startsAWord(term.word, alternative))
                errors.push_back(where + "term \"" + term.term + "\": its word \"" + term.word +
                                 "\" begins with its alternative \"" + alternative + "\"");
        }
        // Lower-cased once here, to match the fallback texts that glossaryWarnings lower-cases.
        // Alternatives are compared in the case they were written in.
        for (std::string &word : term.english)
            word = asciiLower(word);
        glossary.terms.push_back(std::move(term));
    }
    return glossary;
}

// sources must be in the order given to loadCatalogue, because one index picks the locale in both
// key.texts and sources.
std::vector<std::string> glossaryWarnings(const Glossary &glossary, const Catalogue &catalogue,
                                          const std::vector<LocaleSource> &sources)
{
    std::vector<std::string> warnings;
    const auto locale =
        std::find(catalogue.locales.begin(), catalogue.locales.end(), glossary.locale);
    if (locale == catalogue.locales.end())
        return warnings;
    const size_t index = locale - catalogue.locales.begin();
    for (const Key &key : catalogue.keys) {
        const LocaleText &text = key.texts[index];
        if (!text.written)
            continue;
        const std::vector<std::string> literals = literalsOf(text);
        std::vector<std::string> fallback = literalsOf(key.texts.front());
        for (std::string &literal : fallback)
            literal = asciiLower(literal);
        for (const GlossaryTerm &term : glossary.terms) {
            const bool idea =
                term.english.empty() ||
                std::any_of(term.english.begin(), term.english.end(), [&](const std::string &word) {
                    return anyStartsAWord(fallback, word);
                });
            if (!idea)
                continue;
            for (const std::string &alternative : term.alternatives) {
                if (anyStartsAWord(literals, alternative)) {
                    warnings.push_back(sources[index].path + ": warning: key \"" + key.name +
                                       "\": \"" + alternative + "\" is an alternative of \"" +
                                       term.term + "\"; the glossary's word is \"" + term.word +
                                       "\" (" + glossary.path + ")");
                    // One warning per key and term is enough, so the first alternative found, in
                    // glossary order, ends the search.
                    break;
                }
            }
        }
    }
    return warnings;
}

}  // namespace vorna::l10n_gen
