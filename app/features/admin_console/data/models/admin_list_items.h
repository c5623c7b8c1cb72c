#pragma once

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace vorna {

// The rows of the list under key of an administrator's answer: an answer that is no object
// fails, a key that is missing or no list gives none, an element that is no object fails.
// For the models' sources only: it shows nlohmann's header.
template <typename Read>
auto adminListItems(const nlohmann::ordered_json &answer, const char *key, Read read)
    -> std::vector<decltype(read(answer))>
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    std::vector<decltype(read(answer))> rows;
    const nlohmann::ordered_json *list = json_read::member(answer, key);
    if (!list || !list->is_array())
        return rows;
    for (const nlohmann::ordered_json &element : *list) {
        if (!element.is_object())
            throw ModelFormatError(key);
        rows.push_back(read(element));
    }
    return rows;
}

}  // namespace vorna
