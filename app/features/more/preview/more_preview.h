#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The More tab (its cards, a search with results and one without), its pages with fixture
// answers, and the share and rating sheets.
QStringList morePreviewTargets();
QWidget *buildMorePreview(const QString &target, const RenderOptions &options, QWidget *host);
void registerMorePreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
