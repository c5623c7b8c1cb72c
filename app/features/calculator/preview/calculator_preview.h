#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The calculator with a sum in progress on the pad, and the monthly instalment of a loan.
QStringList calculatorPreviewTargets();
QWidget *buildCalculatorPreview(const QString &target, const RenderOptions &options, QWidget *host);
void registerCalculatorPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
