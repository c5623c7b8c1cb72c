/*
 * Builds the catalogue of translated texts from one JSON file per locale and checks a table of
 * error codes against it. loadCatalogue has readLocaleFile load each file, then walks the keys of
 * the first locale and has readText parse each key's text in each locale. The first locale sets
 * the shape, meaning list or single text and argument types, that the others must match. Problems
 * are appended to a shared error list rather than thrown to the caller, so one run can report
 * many. loadCodes needs the finished catalogue, since it looks up each code's key through
 * Catalogue::find.
 */
#include "catalogue.h"
#include "json_file.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace vorna::l10n_gen {

namespace {

using Json = nlohmann::ordered_json;

// Words a key may not be named, as it becomes a C++ function and a member of
// AppLocalizations: keywords, Qt's keyword macros and the class's own members.
const std::set<std::string> &reservedNames()
{
    // The set is built on the first call and shared by later ones. Words such as "final", "import"
    // and "module" are special only in some positions but are refused everywhere.
    static const std::set<std::string> names = {"alignas",
                                                "alignof",
                                                "and",
                                                "and_eq",
                                                "asm",
                                                "auto",
                                                "bitand",
                                                "bitor",
                                                "bool",
                                                "break",
                                                "case",
                                                "catch",
                                                "char",
                                                "char8_t",
                                                "char16_t",
                                                "char32_t",
                                                "class",
                                                "compl",
                                                "concept",
                                                "const",
                                                "consteval",
                                                "constexpr",
                                                "constinit",
                                                "const_cast",
                                                "continue",
                                                "co_await",
                                                "co_return",
                                                "co_yield",
                                                "decltype",
                                                "default",
                                                "delete",
                                                "do",
                                                "double",
                                                "dynamic_cast",
                                                "else",
                                                "enum",
                                                "explicit",
                                                "export",
                                                "extern",
                                                "false",
                                                "final",
                                                "float",
                                                "for",
                                                "friend",
                                                "goto",
                                                "if",
                                                "import",
                                                "inline",
                                                "int",
                                                "long",
                                                "module",
                                                "mutable",
                                                "namespace",
                                                "new",
                                                "noexcept",
                                                "not",
                                                "not_eq",
                                                "nullptr",
                                                "operator",
                                                "or",
                                                "or_eq",
                                                "override",
                                                "private",
                                                "protected",
                                                "public",
                                                "register",
                                                "reinterpret_cast",
                                                "requires",
                                                "return",
                                                "short",
                                                "signed",
                                                "sizeof",
                                                "static",
                                                "static_assert",
                                                "static_cast",
                                                "struct",
                                                "switch",
                                                "template",
                                                "this",
                                                "thread_local",
                                                "throw",
                                                "true",
                                                "try",
                                                "typedef",
                                                "typeid",
                                                "typename",
                                                "union",
                                                "unsigned",
                                                "using",
                                                "virtual",
                                                "void",
                                                "volatile",
                                                "wchar_t",
                                                "while",
                                                "xor",
                                                "xor_eq",
                                                "emit",
                                                "signals",
                                                "slots",
                                                "foreach",
                                                "forever",
                                                "of",
                                                "localeName",
                                                "m_localeName"};
    return names;
}

// Accepts an ASCII lower-case letter followed by ASCII letters and digits: "signIn2" passes, while
// "SignIn", "2fa", "sign_in" and the empty name do not. Comparing ranges keeps the answer
// independent of the C locale.
bool isIdentifier(const std::string &name)
{
    // The empty test comes first because front() on an empty string is undefined.
    if (name.empty() || name.front() < 'a' || name.front() > 'z')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// The types in brackets, for the message about languages that disagree; a text without arguments
// gives "()".
std::string signatureText(const std::vector<ArgType> &args)
{
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i)
        text += (i ? ", " : "") + std::string(argTypeName(args[i]));
    return text + ")";
}

// The argument types a text uses, by number; reports a number used with two types.
bool collectArgs(const std::vector<Piece> &pieces, std::map<int, ArgType> &args,
                 std::string &problem)
{
    for (const Piece &piece : pieces) {
        if (piece.kind != Piece::Kind::argument && piece.kind != Piece::Kind::plural)
            continue;
        // emplace leaves an existing entry alone and returns it, so the first use of a number
        // fixes its type and later uses are compared with that.
        const auto [it, inserted] = args.emplace(piece.argument, piece.type);
        if (!inserted && it->second != piece.type) {
            problem = "argument {" + std::to_string(piece.argument) + "} is used both as " +
                      argTypeName(it->second) + " and as " + argTypeName(piece.type);
            return false;
        }
    }
    return true;
}

// One locale's file as readLocaleFile fills it. texts is an ordered_json, which keeps the keys in
// file order, and for the first locale that becomes the order of Catalogue::keys.
struct LocaleFile
{
    LocaleSource source;
    Json texts;
    std::set<std::string> written;
};

// Reads one key's text in one locale into text; the argument list goes to args.
bool readText(const LocaleFile &file, const std::string &key, const Json &value, LocaleText &text,
              bool &isList, std::vector<ArgType> &args, std::vector<std::string> &errors)
{
    const std::string where = file.source.path + ": error: key \"" + key + "\": ";
    if (value.is_array()) {
        // A list bypasses the argument logic below: args is not touched, so the caller has to pass
        // it empty, and text.list has to start empty because entries are appended.
        isList = true;
        if (value.empty()) {
            errors.push_back(where + "the list is empty");
            return false;
        }
        for (const Json &entry : value) {
            if (!entry.is_string() || entry.get_ref<const std::string &>().empty()) {
                errors.push_back(where + "every entry of a list must be a non-empty text");
                return false;
            }
            const auto &entryText = entry.get_ref<const std::string &>();
            try {
                const std::vector<Piece> pieces = parseText(entryText);
                // An entry must parse to exactly one literal piece. The throw lands in the handler
                // just below, so this refusal is reported in the same way as a FormatError from
                // parseText.
                if (pieces.size() != 1 || pieces.front().kind != Piece::Kind::literal)
                    throw FormatError("the entries of a list take no arguments");
            } catch (const FormatError &e) {
                errors.push_back(where + e.what());
                return false;
            }
            text.list.push_back(entryText);
        }
        return true;
    }
    isList = false;
    if (!value.is_string()) {
        errors.push_back(where + "the text must be a string or a list of strings");
        return false;
    }
    if (value.get_ref<const std::string &>().empty()) {
        errors.push_back(where + "the text is empty");
        return false;
    }
    try {
        text.pieces = parseText(value.get_ref<const std::string &>());
    } catch (const FormatError &e) {
        errors.push_back(where + e.what());
        return false;
    }
    // A std::map is sorted by number, so the loop below meets the arguments in ascending order
    // wherever they stand in the text.
    std::map<int, ArgType> used;
    std::string problem;
    if (!collectArgs(text.pieces, used, problem)) {
        errors.push_back(where + problem);
        return false;
    }
    args.clear();
    for (const auto &[number, type] : used) {
        // args.size() + 1 is the next number expected. With {1} and {3} used, the first round
        // stores {1}, then 3 differs from 2 and {2} is reported as missing.
        if (number != int(args.size()) + 1) {
            errors.push_back(where + "arguments are numbered from {1} without gaps; {" +
                             std::to_string(args.size() + 1) + "} is missing");
            return false;
        }
        args.push_back(type);
    }
    return true;
}

// Returns false when the file cannot be used, which makes loadCatalogue stop before it compares
// keys. A bad entry in "written" also counts, but the rest of that list is still checked so that
// each bad entry is reported.
bool readLocaleFile(const LocaleSource &source, LocaleFile &file, std::vector<std::string> &errors)
{
    Json document;
    if (!readJsonFile(source.path, document, errors))
        return false;
    const std::string where = source.path + ": error: ";
    // The order of the tests matters: the non-const operator[] throws on a string, number or
    // array, and would insert a null for a missing key.
    if (!document.is_object() || !document.contains("texts") || !document["texts"].is_object()) {
        errors.push_back(where + "expected an object with \"locale\" and a \"texts\" object");
        return false;
    }
    // A missing "locale" gives a null here, which equals no string, so it is reported like a wrong
    // one.
    if (document.value("locale", Json()) != source.locale) {
        errors.push_back(where + "\"locale\" must be \"" + source.locale + "\"");
        return false;
    }
    file.source = source;
    // Only the "texts" member is moved out; "written" is still read from document afterwards.
    file.texts = std::move(document["texts"]);
    bool ok = true;
    // A file may leave "written" out; none of its texts then count as written.
    const Json written = document.value("written", Json::array());
    if (!written.is_array())
        errors.push_back(where + "\"written\" must be a list of keys"), ok = false;
    // Iterating over a JSON string or number would yield that value itself once, so a "written"
    // that is no array is replaced by an empty one, leaving just the error above.
    for (const Json &key : written.is_array() ? written : Json::array()) {
        if (!key.is_string() || !file.texts.contains(key.get<std::string>())) {
            errors.push_back(where + "\"written\" names " + key.dump() + ", which has no text");
            ok = false;
        } else {
            file.written.insert(key.get<std::string>());
        }
    }
    return ok;
}

}  // namespace

// Searches from the front. The pointer leads into keys, so it is valid only until that vector
// changes or the catalogue goes away.
const Key *Catalogue::find(const std::string &name) const
{
    for (const Key &key : keys) {
        if (key.name == name)
            return &key;
    }
    return nullptr;
}

Catalogue loadCatalogue(const std::vector<LocaleSource> &sources, std::vector<std::string> &errors)
{
    Catalogue catalogue;
    std::vector<LocaleFile> files(sources.size());
    // With no sources at all the result is an empty catalogue and no error is added.
    bool readable = !sources.empty();
    for (size_t i = 0; i < sources.size(); ++i) {
        // The call stands left of && so that it runs even after an earlier file has failed, and
        // the errors of all files come out together.
        readable = readLocaleFile(sources[i], files[i], errors) && readable;
        // Added even for a file that failed, so an index means the same locale in sources, files
        // and locales.
        catalogue.locales.push_back(sources[i].locale);
    }
    // Comparing keys with a file that did not load would report texts as missing that may well be
    // there.
    if (!readable)
        return catalogue;

    // Keys of another locale that the first one lacks.
    for (size_t i = 1; i < files.size(); ++i) {
        // The main loop below visits just the first locale's keys, so without this pass such a key
        // would vanish unnoticed. It is reported once for each file that has it.
        for (const auto &[name, value] : files[i].texts.items()) {
            if (!files[0].texts.contains(name))
                errors.push_back(files[0].source.path + ": error: key \"" + name +
                                 "\" has no text (" + files[i].source.path + " has one)");
        }
    }
    for (const auto &[name, firstValue] : files[0].texts.items()) {
        if (!isIdentifier(name) || reservedNames().count(name)) {
            errors.push_back(files[0].source.path + ": error: key \"" + name +
                             "\" cannot name a function (lowerCamelCase, no C++ keyword)");
            // A refused key is not looked at any further, so other problems in its texts show up
            // only after it is renamed.
            continue;
        }
        Key key;
        key.name = name;
        bool ok = true;
        // A failure clears ok and the loop moves on to the next locale, so each file's own
        // problems with this key are reported together.
        for (size_t i = 0; i < files.size(); ++i) {
            const auto found = files[i].texts.find(name);
            if (found == files[i].texts.end()) {
                errors.push_back(files[i].source.path + ": error: key \"" + name +
                                 "\" has no text (" + files[0].source.path + " has one)");
                ok = false;
                continue;
            }
            LocaleText text;
            text.written = files[i].written.count(name) > 0;
            bool isList = false;
            std::vector<ArgType> args;
            if (!readText(files[i], name, *found, text, isList, args, errors)) {
                ok = false;
                continue;
            }
            // ok may be false from an earlier locale. With three files and a failure in the
            // second, the third is still read for its own problems but not compared.
            if (!ok) {
                continue;  // nothing sound to compare with
            } else if (i == 0) {
                key.isList = isList;
                key.args = args;
            } else if (isList != key.isList) {
                errors.push_back(files[i].source.path + ": error: key \"" + name + "\" is " +
                                 (isList ? "a list" : "a single text") + " here but not in " +
                                 files[0].source.path);
                ok = false;
            } else if (isList && text.list.size() != key.texts[0].list.size()) {
                // texts[0] is there to compare with: ok is still true, so the first locale's text
                // was read and pushed in the first round.
                errors.push_back(files[i].source.path + ": error: key \"" + name + "\" lists " +
                                 std::to_string(text.list.size()) + " texts, " +
                                 files[0].source.path + " " +
                                 std::to_string(key.texts[0].list.size()));
                ok = false;
            } else if (args != key.args) {
                // Both lists are ordered by argument number, so word order is free: a text that
                // uses {2} before {1} agrees with one that uses {1} before {2} if the types match.
                // Leaving out an argument or changing its type is refused.
                errors.push_back(files[i].source.path +
                                 ": error: the languages disagree on the "
                                 "arguments of key \"" +
                                 name + "\": " + sources[0].locale + " takes " +
                                 signatureText(key.args) + ", " + sources[i].locale + " takes " +
                                 signatureText(args));
                ok = false;
            }
            // A text that failed a comparison above is pushed all the same; it goes away with its
            // key, which is then dropped.
            key.texts.push_back(std::move(text));
        }
        // Only a complete key gets in, so its texts have one entry per locale and glossaryWarnings
        // can index them by locale.
        if (ok)
            catalogue.keys.push_back(std::move(key));
    }
    return catalogue;
}

std::vector<CodeRow> loadCodes(const std::string &path, const Catalogue &catalogue,
                               std::vector<std::string> &errors)
{
    std::vector<CodeRow> rows;
    Json document;
    if (!readJsonFile(path, document, errors))
        return rows;
    if (!document.is_array()) {
        errors.push_back(path + ": error: expected a list of [code, key] pairs");
        return rows;
    }
    std::set<std::string> codes;
    for (const Json &pair : document) {
        // The size is tested before the elements are indexed. A pair of the wrong form is skipped,
        // since no row can be made from it.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            errors.push_back(path + ": error: " + pair.dump() + " is not a [code, key] pair");
            continue;
        }
        CodeRow row{pair[0].get<std::string>(), pair[1].get<std::string>()};
        const bool plain =
            !row.code.empty() && std::all_of(row.code.begin(), row.code.end(), [](char c) {
                // std::isalnum is undefined for most negative values, and a char holding a
                // non-ASCII byte may be negative, hence the cast. The empty code needs its own
                // test before this, because all_of is true for an empty range.
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                       c == '.';
            });
        // The duplicate test is reached only by a well-formed code, so an ill-formed code that
        // stands twice in the file is reported twice for its form and not as a duplicate.
        if (!plain)
            errors.push_back(path + ": error: code \"" + row.code +
                             "\" must be ASCII letters, digits, '_', '-' or '.'");
        else if (!codes.insert(row.code).second)
            errors.push_back(path + ": error: code \"" + row.code + "\" appears twice");
        // The key is checked whatever became of the code, so one pair can report two problems.
        // Lists are refused as well as texts with arguments: a code has to name a single fixed
        // text.
        const Key *key = catalogue.find(row.key);
        if (!key)
            errors.push_back(path + ": error: code \"" + row.code + "\" names key \"" + row.key +
                             "\", which has no text");
        else if (key->isList || !key->args.empty())
            errors.push_back(path + ": error: code \"" + row.code + "\" names key \"" + row.key +
                             "\", which takes arguments");
        // The row is kept even when its code or key was reported, so a caller has to look at
        // errors before it uses the rows.
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vorna::l10n_gen
