#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vorna::l10n_gen {

// Parses a JSON file, reporting syntax errors and keys that appear twice in one object
// (the parser would silently keep one of them) as "file: error: ...".
bool readJsonFile(const std::string &path, nlohmann::ordered_json &result,
                  std::vector<std::string> &errors);

}  // namespace vorna::l10n_gen
