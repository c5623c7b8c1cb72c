/*
 * Lists three permissions and lets the user act on each. The notifier does the reading and emits
 * changed; showState then copies its loading flag and statuses into the widgets. A row's button
 * runs act, which asks for the permission or opens the settings and then refreshes. Rows,
 * showState and act share one numbering: 0 location, 1 notification, 2 camera.
 */
#include "permission_page.h"

#include "permission_row.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/window_lifecycle.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kPermissionLoaderSize = 28;

}  // namespace

PermissionPage::PermissionPage(PermissionPageNotifier::Reads reads, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new PermissionPageNotifier(std::move(reads), this))
{
    auto *body = new QWidget;
    auto *stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    m_loader = new IgnitingFlame(kPermissionLoaderSize);
    // The loader and the list both have stretch 1, but showState shows only one at a time, so the
    // visible one gets the whole body.
    stack->addWidget(m_loader, 1, Qt::AlignCenter);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText(
        {.key = &l10n::permissionListObservation,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
         .alignment = Qt::AlignHCenter}));
    // The order must match the indexes in showState, act and the row getters. The callbacks may
    // hold this because the rows are placed inside the page.
    const std::array<PermissionRow::Args, 3> rows = {
        PermissionRow::Args{QStringLiteral("location_on"), &l10n::location,
                            &l10n::permissionWhyLocation, [this] { launch(act(0)); }},
        PermissionRow::Args{QStringLiteral("notifications"), &l10n::notification,
                            &l10n::permissionWhyNotification, [this] { launch(act(1)); }},
        PermissionRow::Args{QStringLiteral("photo_camera"), &l10n::camera,
                            &l10n::permissionWhyCamera, [this] { launch(act(2)); }}};
    for (size_t i = 0; i < rows.size(); ++i) {
        m_rows[i] = new PermissionRow(rows[i]);
        column->addWidget(m_rows[i]);
    }
    column->addStretch(1);
    m_list = new VornaRefreshIndicator([this] { return reload(); },
                                       VornaScaffold::scrollingBody(content));
    stack->addWidget(m_list, 1);

    auto *frame =
        new VornaScaffold({.appBar = new VornaAppBar(&l10n::appPermission), .body = body}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Connected before the first refresh so that its signals are not missed. The notifier starts
    // out loading, so the direct showState call puts up the flame.
    connect(m_notifier, &PermissionPageNotifier::changed, this, [this] { showState(); });
    showState();
    launch(m_notifier->refresh());
}

void PermissionPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The watcher is made on the first show only. Without this check each later show would add
    // another one, and one return to the window would start several refreshes.
    if (m_lifecycle)
        return;
    // Back from the system's settings: the window is shown again after a pause, or is
    // made active again after another application had the focus.
    m_lifecycle = new WindowLifecycle(this);
    connect(m_lifecycle, &WindowLifecycle::resumed, this, [this] { launch(m_notifier->refresh()); });
    connect(m_lifecycle, &WindowLifecycle::activeChanged, this, [this](bool active) {
        // The signal also reports the loss of focus, and a hidden page has no need to read.
        if (active && isVisible())
            launch(m_notifier->refresh());
    });
}

QCoro::Task<void> PermissionPage::reload()
{
    const Owner owner(this);
    co_await owner.call(m_notifier->refresh());
}

// Runs at both ends of a refresh: the list gives way to the flame while loading and comes back
// with the new statuses.
void PermissionPage::showState()
{
    m_loader->setVisible(m_notifier->loading());
    m_list->setVisible(!m_notifier->loading());
    m_rows[0]->setStatus(m_notifier->locationStatus());
    m_rows[1]->setStatus(m_notifier->notificationStatus());
    m_rows[2]->setStatus(m_notifier->cameraStatus());
}

// The row's group at the time of the press picks the action. A blocked permission goes to the
// settings; the others are asked for. The closing refresh reads the result, and a change made
// later in the settings is picked up by the connections in showEvent.
QCoro::Task<void> PermissionPage::act(int row)
{
    const Owner owner(this);
    AppPermission permissions;
    if (m_rows[size_t(row)]->group() == PermissionGroup::blocked) {
        co_await owner.call(permissions.openAppSettings());
    } else {
        try {
            if (row == 0)
                co_await owner.call(permissions.checkLocation());
            else if (row == 1)
                co_await owner.call(permissions.checkNotification());
            else
                co_await owner.call(permissions.checkCamera());
        } catch (const OwnerGone &) {
            // Must not be swallowed below, or the code would go on to use m_notifier of a page
            // that is gone.
            throw;
        } catch (...) {
            // A refusal or a location service that is off: the status read next shows it.
        }
    }
    co_await owner.call(m_notifier->refresh());
}

}  // namespace vorna
