/*
 * Keeps a list of cylinders as one JSON text in storage. Nothing is cached: each call parses the
 * stored text anew, and a change writes the whole array back.
 */
#include "my_cylinder_repository.h"

#include "core/network/json_read.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

ordered_json storedCylinders(const GetSetStorage &storage)
{
    // Anything other than an array becomes an empty one, so callers can iterate and append without
    // checking.
    ordered_json stored = parseJson(storage.getMyCylinders().toUtf8());
    return stored.is_array() ? stored : ordered_json::array();
}

}  // namespace

MyCylinderRepository::MyCylinderRepository(GetSetStorage *storage)
    : m_storage(storage)
{}

std::vector<MyCylinderModel> MyCylinderRepository::list() const
{
    const GetSetStorage fallback;
    const ordered_json stored = storedCylinders(m_storage ? *m_storage : fallback);
    std::vector<MyCylinderModel> cylinders;
    for (const ordered_json &element : stored) {
        if (element.is_object())
            cylinders.push_back(MyCylinderModel::fromMap(element));
    }
    return cylinders;
}

void MyCylinderRepository::add(const MyCylinderModel &cylinder) const
{
    GetSetStorage fallback;
    GetSetStorage &storage = m_storage ? *m_storage : fallback;
    ordered_json stored = storedCylinders(storage);
    // Appends to the raw array rather than to list(), so elements that list() skips are still
    // kept.
    stored.push_back(cylinder.toMap());
    storage.setMyCylinders(QString::fromStdString(stored.dump()));
}

void MyCylinderRepository::removeAt(qsizetype index) const
{
    GetSetStorage fallback;
    GetSetStorage &storage = m_storage ? *m_storage : fallback;
    ordered_json stored = storedCylinders(storage);
    // Positions are those of the list as read: entries that are not objects are skipped.
    qsizetype position = 0;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (!it->is_object())
            continue;
        // Only objects advance the position: in [object, 5, object], index 1 removes the third
        // element. The return must follow, since erasing invalidates the iterator.
        if (position++ == index) {
            stored.erase(it);
            storage.setMyCylinders(QString::fromStdString(stored.dump()));
            return;
        }
    }
}

}  // namespace vorna
