/*
 * Hosts the fleet map of live deliveries with a tracking switch for the whole platform and one for
 * each dealer. Both kinds of change are described by a small write struct and run through an
 * intent, which answers with a WriteResult. The platform switch shows the new choice at once and
 * puts the old one back on failure, whereas a dealer's change is announced, and the map refreshed,
 * only after it was written.
 */
#include "admin_live_deliveries_page.h"

#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "features/tracking/api/delivery_track_repository.h"
#include "features/tracking/api/fleet_map_embed.h"
#include "features/tracking/api/fleet_map_request.h"
#include "features/tracking/api/tracking_settings_repository.h"

#include "core/bloc/owner.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The bordered box of the platform switch.
class SwitchBox final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // A pen 1 wide is centred on its path, so the rectangle is drawn half a pixel inside: in a box
    // 100 wide the path runs from 0.5 to 99.5 and the border covers 0 to 1 and 99 to 100, with
    // nothing cut off at the edge.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(VornaTheme::of(this).border, 1));
        painter.setBrush(VornaTheme::of(this).surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::r12, Radius::r12);
    }
};

// The platform's switch; a lost answer is settled by reading the configuration back.
struct PlatformTrackingWrite final
{
    using Value = bool;

    bool enabled = true;

    QString figures() const { return enabled ? QStringLiteral("on") : QStringLiteral("off"); }
    QString keyAt(const QDateTime &) const { return {}; }
    // Returns the repository's answer, which set() then shows as the switch's position.
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const TrackingSettingsRepository settings;
        co_return co_await settings.setEnabled(enabled);
    }
    // Confirms the write only when the stored value is the wanted one: wanting on and reading on
    // gives true, wanting off and reading off gives false, which is still a confirmation, and a
    // mismatch gives nullopt. Callers must therefore test whether there is a value, not the value
    // itself.
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const TrackingSettingsRepository settings;
        const bool wanted = enabled;
        const bool stored = co_await settings.isEnabled();
        if (stored == wanted)
            co_return stored;
        co_return std::nullopt;
    }
};

// A merchant's switch; the platform offers no reading of it, so a lost answer leaves the
// next choice to send again.
struct DealerTrackingWrite final
{
    using Value = bool;

    QString dealerId;
    bool enabled = true;

    QString figures() const { return enabled ? QStringLiteral("on") : QStringLiteral("off"); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const DeliveryTrackRepository tracks;
        co_await tracks.setDealerTracking(dealerId, enabled);
        // True means that the call came back without throwing, not that tracking is on; switching
        // a dealer off ends here with true as well.
        co_return true;
    }
};

}  // namespace

PlatformTrackingSwitch::PlatformTrackingSwitch(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, 0);
    auto *box = new SwitchBox;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s12);
    line->setSpacing(Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(adminText(&l10n::trackAdminSwitch, TextStyleName::mdSemibold, ColorRole::textPrimary));
    texts->addWidget(adminText(&l10n::trackAdminSwitchSub, TextStyleName::smRegular, ColorRole::textSecondary));
    line->addLayout(texts, 1);
    // The starting position is never seen as an answer: the widget stays hidden until read() has
    // brought the real one.
    m_switch = new CusAdaptiveSwitch(true, [this](bool enabled) { launch(set(enabled)); });
    m_switch->setObjectName(QStringLiteral("platform-tracking-switch"));
    line->addWidget(m_switch, 0, Qt::AlignVCenter);
    outer->addWidget(box);
    show();
    launch(read());
}

QCoro::Task<void> PlatformTrackingSwitch::read()
{
    const Owner owner(this);
    const TrackingSettingsRepository settings;
    QCoro::Task<bool> reading = asApiFailure(settings.isEnabled());
    const Outcome<bool> enabled = co_await owner.attempt(std::move(reading));
    // Fills the value only while there is none, so a late answer cannot undo a position already
    // known. A failed reading leaves m_value empty and the whole box hidden, without a message.
    if (enabled && !m_value) {
        m_value = *enabled;
        show();
    }
}

// Needs a known position to return to, so it does nothing before read() has succeeded or while
// another change is running. Turning on to off sets before to true and shows off, disabled, during
// the write; a failure brings on back.
QCoro::Task<void> PlatformTrackingSwitch::set(bool enabled)
{
    const Owner owner(this);
    if (m_busy || !m_value)
        co_return;
    const bool before = *m_value;
    m_value = enabled;
    m_busy = true;
    show();
    PlatformTrackingWrite write{.enabled = enabled};
    QCoro::Task<WriteResult<bool>> saving = m_intent.run(owner, std::move(write));
    const WriteResult<bool> stored = co_await owner.call(std::move(saving));
    m_busy = false;
    if (stored.written()) {
        // Takes the value the write ended with rather than the one asked for, so the switch shows
        // what was answered.
        m_value = *stored.value;
    } else {
        m_value = before;
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
    }
    show();
}

// Brings the widget in line with m_value and m_busy, and has to be called after either changes. It
// hides QWidget::show(), which is not virtual, so a call through a QWidget pointer runs Qt's
// version and skips this one.
void PlatformTrackingSwitch::show()
{
    setVisible(m_value.has_value());
    if (m_value)
        m_switch->setValue(*m_value);
    m_switch->setDisabled(m_busy);
}

AdminLiveDeliveriesPage::AdminLiveDeliveriesPage(QWidget *parent)
    : QWidget(parent)
    , m_switch(new PlatformTrackingSwitch)
{
    // The callback is handed to the map page, so it holds a guarded pointer: once this page is
    // gone, self is null and a late toggle does nothing.
    QPointer<AdminLiveDeliveriesPage> self(this);
    FleetMapRequest request{.title = l10n::trackAdminTitle(parent),
                            .loader = [] { return DeliveryTrackRepository().adminLive(); },
                            .showDealer = true,
                            .dealerTracking = [self](const QString &dealerId, bool enabled) {
                                if (self)
                                    launch(self->toggleDealer(dealerId, enabled));
                            }};
    m_fleet = makeFleetMapPage(std::move(request), m_switch, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_fleet);
}

QCoro::Task<void> AdminLiveDeliveriesPage::toggleDealer(QString dealerId, bool enabled)
{
    const Owner owner(this);
    DealerTrackingWrite write{.dealerId = dealerId, .enabled = enabled};
    // Each dealer id has its own intent, created on first use, so changes for two dealers do not
    // share one.
    QCoro::Task<WriteResult<bool>> switching = m_dealerIntents[dealerId].run(owner, std::move(write));
    const WriteResult<bool> done = co_await owner.call(std::move(switching));
    // Busy ends without a message, as nothing was decided by this call.
    if (done.end == WriteEnd::busy)
        co_return;
    if (!done.written())
        co_return showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
    showSnack(this, l10n::trackAdminDone(this), SnackType::success);
    // Reached only after a written change; after a failure the map is left as it was.
    refreshFleetMap(m_fleet);
}

}  // namespace vorna
