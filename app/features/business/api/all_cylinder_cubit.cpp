/*
 * Converts the cylinder-name list to and from the JSON form that is persisted; the keys and types
 * written here must keep matching the checks made on reading.
 */
#include "all_cylinder_cubit.h"

#include <nlohmann/json.hpp>

namespace vorna {

nlohmann::ordered_json AllCylinderModel::toMap() const
{
    return {{"_id", id.toStdString()}, {"cylinderName", cylinderName.toStdString()}};
}

std::optional<AllCylinderState> AllCylinderState::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto list = json.find("AllCylinderModel");
    if (list == json.end() || !list->is_array())
        return std::nullopt;
    std::vector<AllCylinderModel> cylinders;
    for (const nlohmann::ordered_json &item : *list) {
        // One malformed element refuses the whole list instead of being skipped, so a partly read
        // list never becomes the state.
        if (!item.is_object())
            return std::nullopt;
        const auto id = item.find("_id");
        const auto name = item.find("cylinderName");
        if (id == item.end() || !id->is_string() || name == item.end() || !name->is_string())
            return std::nullopt;
        cylinders.push_back({.id = QString::fromStdString(id->get<std::string>()),
                             .cylinderName = QString::fromStdString(name->get<std::string>())});
    }
    // An empty array passes all checks and gives a list with no elements, which differs from the
    // initial state with no list.
    return AllCylinderState{.cylinders = std::move(cylinders)};
}

nlohmann::ordered_json AllCylinderState::toJson() const
{
    // Only a missing list becomes null; an empty one is written as an empty array and so reads
    // back as a list.
    if (!cylinders)
        return nullptr;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AllCylinderModel &model : *cylinders)
        list.push_back(model.toMap());
    return {{"AllCylinderModel", std::move(list)}};
}

AllCylinderCubit::AllCylinderCubit(JsonFileStore *store)
    : PersistedCubit(AllCylinderState{}, storageKey(), store)
{}

}  // namespace vorna
