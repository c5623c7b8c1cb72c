/*
 * Builds the choices of the photo sheet as grouped tiles. A tap pops the enclosing sheet with the
 * matching Action, which is what the code that opened the sheet receives.
 */
#include "building_photo_sheet.h"

#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

// Without a photo the gallery tile stands alone, so it is marked last and worded as a first choice
// rather than a change.
BuildingPhotoSheet::BuildingPhotoSheet(bool hasPhoto, QWidget *parent)
    : KitWidget(parent)
    , m_gallery(new VornaGroupedTile(
          {.icon = {.name = QStringLiteral("photo_library")},
           .title = hasPhoto ? l10n::buildingPhotoChange(parent) : l10n::chooseFromGallery(parent),
           .onTap = [this] { VornaSheet::pop(this, Action::gallery); },
           .isLast = !hasPhoto}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);
    column->addWidget(m_gallery);
    // m_remove stays null when there is nothing to remove.
    if (hasPhoto) {
        m_remove = new VornaGroupedTile({.icon = {.name = QStringLiteral("delete_outline")},
                                         .title = l10n::buildingPhotoRemove(parent),
                                         .onTap = [this] { VornaSheet::pop(this, Action::remove); },
                                         .isLast = true});
        column->addWidget(m_remove);
    }
}

}  // namespace vorna
