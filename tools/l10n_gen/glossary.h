#pragma once

#include "catalogue.h"

#include <string>
#include <vector>

namespace vorna::l10n_gen {

// One idea and the one word the written texts of a locale use for it.
struct GlossaryTerm
{
    std::string term;                       // the English name of the idea
    std::string word;                       // the word chosen for it
    std::vector<std::string> alternatives;  // other words for the same idea
    // When not empty, an alternative counts only in a text whose fallback-locale text has
    // one of these words: for alternatives that also name other ideas.
    std::vector<std::string> english;
};

struct Glossary
{
    std::string path;
    std::string locale;
    std::vector<GlossaryTerm> terms;
};

// Reads {"locale": ..., "terms": [{"term", "word", "alternatives", "english"?}, ...]} and
// checks it against the catalogue's locales. Problems go to errors as "file: error: ...".
Glossary loadGlossary(const std::string &path, const Catalogue &catalogue,
                      std::vector<std::string> &errors);

// One warning per written text of the glossary's locale and term whose text has an
// alternative of the term at the start of a word, as "file: warning: key ...". Texts
// not marked written are quoted from elsewhere and are left as they stand.
std::vector<std::string> glossaryWarnings(const Glossary &glossary, const Catalogue &catalogue,
                                          const std::vector<LocaleSource> &sources);

}  // namespace vorna::l10n_gen
