#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The insurance pages with fixture data answered by an in-process stand-in of the platform's
// server: the customer's home, the three filing pages, the claim tracker and their sheets; the
// dealer's claims to verify and the dispute sheet.
QStringList insurancePreviewTargets();

// The page or sheet body of target, a child of host; null when target is not one of
// insurancePreviewTargets().
QWidget *buildInsurancePreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerInsurancePreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
