/*
 * Reads a whole file into memory and parses it, using the parser's callback to notice keys
 * repeated within one object.
 */
#include "json_file.h"

#include <fstream>
#include <set>
#include <sstream>

namespace vorna::l10n_gen {

using Json = nlohmann::ordered_json;

bool readJsonFile(const std::string &path, Json &result, std::vector<std::string> &errors)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": error: cannot read the file");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // A stack with one set of keys per open object, so {"a": {"x": 1}, "b": {"x": 2}} passes and
    // {"x": 1, "x": 2} does not.
    std::vector<std::set<std::string>> objects;
    bool ok = true;
    const auto callback = [&](int, Json::parse_event_t event, Json &parsed) {
        if (event == Json::parse_event_t::object_start) {
            objects.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            objects.pop_back();
        } else if (event == Json::parse_event_t::key && !objects.empty()) {
            const auto &key = parsed.get_ref<const std::string &>();
            if (!objects.back().insert(key).second) {
                errors.push_back(path + ": error: key \"" + key + "\" appears twice");
                ok = false;
            }
        }
        // Returning false would make the parser discard the value.
        return true;
    };
    try {
        result = Json::parse(buffer.str(), callback);
    } catch (const Json::exception &e) {
        errors.push_back(path + ": error: not valid JSON: " + e.what());
        return false;
    }
    // result is filled even when a repeated key makes this false.
    return ok;
}

}  // namespace vorna::l10n_gen
