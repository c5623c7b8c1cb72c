#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vorna::render {

struct RenderOptions;

// The figure's poses and the bike, a coach tour over a page, the PIN screen (plain and in
// a lockout), the two patch cards and the impersonation banner.
QStringList gatesPreviewTargets();

// The preview of target as a child of host, which provides the theme, media settings and
// localizations; the tour and the PIN screen are made ready before it returns. Null when
// target is not one of gatesPreviewTargets().
QWidget *buildGatesPreview(const QString &target, const RenderOptions &options, QWidget *host);

}  // namespace vorna::render
