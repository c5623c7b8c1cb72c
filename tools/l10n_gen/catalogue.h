#pragma once

#include "text_format.h"

#include <string>
#include <vector>

namespace vorna::l10n_gen {

struct LocaleSource
{
    std::string locale;  // "en", "ne"
    std::string path;
};

// A key's text in one language: pieces, or the entries of a list-valued key.
struct LocaleText
{
    std::vector<Piece> pieces;
    std::vector<std::string> list;
    bool written = false;  // named in the file's "written" list: not quoted from elsewhere
};

struct Key
{
    std::string name;
    bool isList = false;
    std::vector<ArgType> args;      // the parameters after the context, in order
    std::vector<LocaleText> texts;  // one per locale, in the order of Catalogue::locales
};

struct Catalogue
{
    std::vector<std::string> locales;
    std::vector<Key> keys;  // in the order of the first locale's file

    const Key *find(const std::string &name) const;
};

struct CodeRow
{
    std::string code;
    std::string key;
};

// Reads and checks the texts of every locale. Every problem found is appended to errors
// as "file: error: ..." and the result is only meaningful when errors stays empty.
Catalogue loadCatalogue(const std::vector<LocaleSource> &sources, std::vector<std::string> &errors);

// Reads the [code, key] pairs of the server error codes and checks them against the catalogue.
std::vector<CodeRow> loadCodes(const std::string &path, const Catalogue &catalogue,
                               std::vector<std::string> &errors);

}  // namespace vorna::l10n_gen
