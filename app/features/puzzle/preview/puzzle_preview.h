#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The sliding puzzle as dealt from a fixed seed, and with the preview of the finished picture.
QStringList puzzlePreviewTargets();
QWidget *buildPuzzlePreview(const QString &target, const RenderOptions &options, QWidget *host);
void registerPuzzlePreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
