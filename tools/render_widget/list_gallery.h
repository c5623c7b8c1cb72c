#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace vorna::render {

// The gallery sections of the list states, the paged list and the search widgets.
QStringList listGalleryTargets();

// Builds one of listGalleryTargets() with fixture texts in language ("en" or "ne"); null
// for another name.
QWidget *buildListGalleryWidget(const QString &name, const QString &language);

}  // namespace vorna::render
