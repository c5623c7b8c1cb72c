#include "noticount_state.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace vorna {

std::optional<NoticountState> NoticountState::fromJson(const nlohmann::ordered_json &json)
{
    try {
        return success(UnreadNotiCountResponseModel::fromMap(json));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

}  // namespace vorna
