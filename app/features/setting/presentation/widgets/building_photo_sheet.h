#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class VornaGroupedTile;

// The body of the building-photo sheet: the gallery and, with a photo, its removal. Closes
// its sheet with an Action.
class BuildingPhotoSheet final : public KitWidget
{
    Q_OBJECT

public:
    enum class Action { camera, gallery, remove };

    BuildingPhotoSheet(bool hasPhoto, QWidget *parent);

    VornaGroupedTile *galleryTile() const { return m_gallery; }
    // Null without a photo.
    VornaGroupedTile *removeTile() const { return m_remove; }

private:
    VornaGroupedTile *m_gallery;
    VornaGroupedTile *m_remove = nullptr;
};

}  // namespace vorna
