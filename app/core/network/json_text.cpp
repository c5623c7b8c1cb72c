#include "json_text.h"

#include <nlohmann/json.hpp>

namespace vorna {

QString jsonText(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    if (value.is_number_float()) {
        // nlohmann writes the shortest round-trip form and keeps ".0" on whole numbers.
        return QString::fromStdString(value.dump());
    }
    return QString::fromStdString(
        value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace vorna
