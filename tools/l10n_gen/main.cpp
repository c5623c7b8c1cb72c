// Turns the text catalogue (one JSON file per locale) into the C++ of AppLocalizations.
//
//   l10n_gen --locale en=texts_en.json --locale ne=texts_ne.json
//            [--out-dir DIR] [--codes error_codes.json --codes-out FILE] [--key-table FILE]
//            [--glossary glossary_ne.json]
//
// Fails, writing nothing, when a key lacks a text in a locale, when the locales disagree
// on a key's arguments or when a text is malformed. Files whose content is unchanged are
// not rewritten, so their dependants are not rebuilt. Warns, still generating, when a
// written text uses an alternative of a glossary term.
#include "catalogue.h"
#include "cpp_writer.h"
#include "glossary.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace vorna::l10n_gen;

struct Options
{
    std::vector<LocaleSource> locales;
    std::string outDir;
    std::string codes;
    std::string codesOut;
    std::string keyTable;
    std::vector<std::string> glossaries;
};

bool parseOptions(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (option == "--locale") {
            const size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0)
                return false;
            options.locales.push_back({value.substr(0, equals), value.substr(equals + 1)});
        } else if (option == "--out-dir") {
            options.outDir = value;
        } else if (option == "--codes") {
            options.codes = value;
        } else if (option == "--codes-out") {
            options.codesOut = value;
        } else if (option == "--key-table") {
            options.keyTable = value;
        } else if (option == "--glossary") {
            options.glossaries.push_back(value);
        } else {
            return false;
        }
    }
    return !options.locales.empty() && options.codes.empty() == options.codesOut.empty();
}

bool writeIfChanged(const std::filesystem::path &path, const std::string &content)
{
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream existing;
        existing << in.rdbuf();
        if (in && existing.str() == content)
            return true;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: error: cannot write the file\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: l10n_gen --locale <name>=<texts.json>... [--out-dir <dir>] "
                             "[--codes <codes.json> --codes-out <file>] [--key-table <file>] "
                             "[--glossary <glossary.json>]...\n");
        return 2;
    }

    std::vector<std::string> errors;
    const Catalogue catalogue = loadCatalogue(options.locales, errors);
    std::vector<CodeRow> codes;
    if (errors.empty() && !options.codes.empty())
        codes = loadCodes(options.codes, catalogue, errors);
    std::vector<Glossary> glossaries;
    for (const std::string &path : options.glossaries) {
        if (errors.empty())
            glossaries.push_back(loadGlossary(path, catalogue, errors));
    }
    if (!errors.empty()) {
        constexpr size_t shown = 40;
        for (size_t i = 0; i < errors.size() && i < shown; ++i)
            std::fprintf(stderr, "%s\n", errors[i].c_str());
        if (errors.size() > shown)
            std::fprintf(stderr, "... and %zu more\n", errors.size() - shown);
        std::fprintf(stderr, "l10n_gen: %zu problem(s) in the text catalogue; nothing generated\n",
                     errors.size());
        return 1;
    }

    for (const Glossary &glossary : glossaries) {
        for (const std::string &warning : glossaryWarnings(glossary, catalogue, options.locales))
            std::fprintf(stderr, "%s\n", warning.c_str());
    }

    bool ok = true;
    if (!options.outDir.empty()) {
        for (const GeneratedFile &file : writeLocalizations(catalogue))
            ok = writeIfChanged(std::filesystem::path(options.outDir) / file.name, file.content) &&
                 ok;
    }
    if (!options.codesOut.empty())
        ok = writeIfChanged(options.codesOut, writeCodeRows(codes)) && ok;
    if (!options.keyTable.empty())
        ok = writeIfChanged(options.keyTable, writeKeyTable(catalogue)) && ok;
    return ok ? 0 : 1;
}
