#pragma once

#include "features/safety/data/models/my_cylinder_model.h"

#include <QtGlobal>

#include <vector>

namespace vorna {

class GetSetStorage;

// The customer's own cylinders, kept on the device under "myCylinders" as a JSON array.
class MyCylinderRepository final
{
public:
    // null: the process-wide store.
    explicit MyCylinderRepository(GetSetStorage *storage = nullptr);

    // An unreadable value reads as no cylinders; elements that are not objects are skipped.
    std::vector<MyCylinderModel> list() const;
    // Appends cylinder to the stored list.
    void add(const MyCylinderModel &cylinder) const;
    // Removes the entry at index; an index outside the list changes nothing.
    void removeAt(qsizetype index) const;

private:
    GetSetStorage *m_storage;
};

}  // namespace vorna
