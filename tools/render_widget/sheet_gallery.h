#pragma once

#include <QString>

class QWidget;

namespace vorna::render {

// The gallery's sheets ("sheets": open sheets over a page, the toast over a sheet and the
// offline banner) and grouped sections ("sections"), in language "en" or "ne"; null for
// another name.
QWidget *buildSheetGalleryWidget(const QString &name, const QString &language);

}  // namespace vorna::render
