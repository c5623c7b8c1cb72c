#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

struct RenderOptions;

// The bottom-tab shell of a customer and of a dealer on a narrow window, and the counter
// shell of a dealer around it on a wide one: full sidebar, rail, hidden sidebar, the mode
// menu and the search with its results; a customer's road strip in both shells.
QStringList shellPreviewTargets();

// The preview of target as a child of host; null when target is not one of
// shellPreviewTargets().
QWidget *buildShellPreview(const QString &target, const RenderOptions &options, QWidget *host);

}  // namespace vorna::render
