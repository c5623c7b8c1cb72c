#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The credit pages with fixture data answered by an in-process stand-in of the platform's
// server: the customer's list of accounts, one account with its ledger, the dispute and
// settlement sheets; the dealer's page of one account and its credit-limit sheet.
QStringList creditPreviewTargets();

// The page or sheet body of target, a child of host; null when target is not one of
// creditPreviewTargets().
QWidget *buildCreditPreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerCreditPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
