#pragma once

#include "catalogue.h"

#include <string>
#include <vector>

namespace vorna::l10n_gen {

struct GeneratedFile
{
    std::string name;  // relative to the output folder
    std::string content;
};

// AppLocalizations, one final class per locale and the key functions of vorna::l10n.
std::vector<GeneratedFile> writeLocalizations(const Catalogue &catalogue);

// The rows of messageCode, sorted by code for a binary search.
std::string writeCodeRows(std::vector<CodeRow> rows);

// A table of every key with a caller of its function, for the tests.
std::string writeKeyTable(const Catalogue &catalogue);

}  // namespace vorna::l10n_gen
