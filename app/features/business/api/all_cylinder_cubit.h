#pragma once

#include "core/bloc/persisted_cubit.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// One cylinder name of the stored list.
struct AllCylinderModel final
{
    QString id{};            // "_id"
    QString cylinderName{};  // "cylinderName"

    nlohmann::ordered_json toMap() const;
    bool operator==(const AllCylinderModel &) const = default;
};

// Initial (no list) or success (the list).
struct AllCylinderState final
{
    std::optional<std::vector<AllCylinderModel>> cylinders{};

    // {"AllCylinderModel": [...]} when every element is an object with the two texts; none
    // otherwise, which keeps the initial state.
    static std::optional<AllCylinderState> fromJson(const nlohmann::ordered_json &json);
    // Null for the initial state: nothing is stored.
    nlohmann::ordered_json toJson() const;
    bool operator==(const AllCylinderState &) const = default;
};

// The persisted cylinder-name list. Nothing emits to it: it holds only what an earlier run
// stored under its key.
class AllCylinderCubit final : public PersistedCubit<AllCylinderState>
{
public:
    static constexpr bool keptAcrossUsers = true;

    explicit AllCylinderCubit(JsonFileStore *store = PersistedStateStore::current());

    static QString storageKey() { return QStringLiteral("AllCylinderCubit"); }
};

}  // namespace vorna
