/*
 * Offers two named render targets for one page and builds the widget for a requested name. The
 * registry receives the names together with buildReminderPreview, which sets up the environment
 * first, then any stored values, and last the page inside its own navigator.
 */
#include "reminder_preview.h"

#include "features/reminder/reminder_routes.h"

#include "core/navigation/core_routes.h"
#include "core/utils/get_set_storage.h"
#include "preview_environment.h"

#include "preview_navigator.h"
#include "render_target_registry.h"
#include <QWidget>

namespace vorna::render {

namespace {

class ReminderPagePreview final : public QWidget
{
public:
    ReminderPagePreview(const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        addReminderRoutes(m_pages.routes());
        m_pages.open(this, kReminderRoute.path(), {}, options);
    }

private:
    PreviewNavigator m_pages;
};

}  // namespace

QStringList reminderPreviewTargets()
{
    return {QStringLiteral("reminder_page"), QStringLiteral("reminder_page_custom")};
}

QWidget *buildReminderPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // An unknown name returns null before the environment or the storage is touched.
    if (!reminderPreviewTargets().contains(target))
        return nullptr;
    PreviewEnvironment::of(host);
    // Written before the page is constructed, so that it can open with these values: 10 days, at
    // 18:05.
    if (target == QLatin1String("reminder_page_custom")) {
        GetSetStorage storage;
        storage.setReminderIntervalDays(10);
        storage.setReminderHour(18);
        storage.setReminderMinute(5);
    }
    return new ReminderPagePreview(options, host);
}

void registerReminderPreviews(RenderTargetRegistry &registry)
{
    registry.add(reminderPreviewTargets(), buildReminderPreview);
}

}  // namespace vorna::render
