#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The language, appearance and accessibility pages, the sign-in pages, the maintenance page,
// the update prompts and the entry pages (role, onboarding, tutorial).
QStringList settingsPageTargets();

// The page of target over holders of its own (kept in memory), opened above a blank page
// as the More page opens it, in the palette, mode and text scale of options. A child of
// host, which provides the theme, media settings and localizations. Null when target is not
// one of settingsPageTargets().
QWidget *buildSettingsPagePreview(const QString &target, const RenderOptions &options,
                                  QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerSettingsPagePreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
