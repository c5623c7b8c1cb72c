#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The profile page with a sample account, and the address book's pages.
QStringList profilePreviewTargets();

// The page of target over holders of its own, with fixture data instead of the server. A
// child of host; null when target is not one of profilePreviewTargets().
QWidget *buildProfilePreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerProfilePreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
