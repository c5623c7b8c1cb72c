/*
 * Shows administrators the state of the price sync and lets them start a sync or a fetch from the
 * device. The panel's own cubit holds the status, the error and the busy flag, and show() rebuilds
 * the whole body from them each time. The prices cubit belongs to others and may be null; its
 * locations feed the coordinates row, so its changes redraw the panel too. Button presses go
 * through afterAction(), which reports success and refreshes the prices, while failures appear
 * through the cubit's state.
 */
#include "noc_admin_sync_panel.h"

#include "features/noc_admin/api/noc_admin_routes.h"
#include "features/noc_price/api/noc_cards.h"
#include "features/noc_price/api/noc_price_cubit.h"

#include "core/bloc/owner.h"
#include "core/format/time_calculator.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_icon_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kSyncPanelGap = Spacing::s8;
constexpr int kSyncPanelIcon = 20;
constexpr qreal kSyncPanelLoader = 36;

TextKey nocAdminErrorText(NocAdminError error)
{
    // There is no default label, so the compiler can warn when a new error lacks a text. failed,
    // and a value outside the enumeration, end at the general message below.
    switch (error) {
    case NocAdminError::tooSoon:
        return &l10n::nocAdminErrTooSoon;
    case NocAdminError::notNocData:
        return &l10n::nocAdminErrNotNocData;
    case NocAdminError::busyOrOff:
        return &l10n::nocAdminErrBusyOrOff;
    case NocAdminError::nocUnreachable:
        return &l10n::nocAdminErrNocUnreachable;
    case NocAdminError::failed:
        break;
    }
    return &l10n::nocAdminErrFailed;
}

// A mode other than "noc" and "mirror", an empty one included, reads as off.
TextKey nocModeText(const QString &mode)
{
    if (mode == u"noc")
        return &l10n::nocModeNoc;
    if (mode == u"mirror")
        return &l10n::nocModeMirror;
    return &l10n::nocModeOff;
}

// An empty optional equals no string, so a missing source falls through to the server text, as
// does an unknown one.
TextKey nocSourceText(const std::optional<QString> &source)
{
    if (source == u"admin_device")
        return &l10n::nocSourceDevice;
    if (source == u"mirror")
        return &l10n::nocSourceMirror;
    return &l10n::nocSourceServer;
}

// The style is a function of the theme, so a caller can pass a TextLook or compute a colour from
// the theme, as the missing coordinates line does.
KitText *syncText(TextKey key, std::function<TextStyle(const VornaTheme &)> style,
                  Qt::Alignment alignment = Qt::AlignLeft)
{
    return new KitText({.key = std::move(key), .style = std::move(style), .alignment = alignment});
}

// The row that opens the coordinates editor, with how many priced locations lack them.
class NocCoordinatesLink final : public KitPressable
{
public:
    NocCoordinatesLink(qint64 total, qint64 missing, std::function<void()> onTap)
        : KitPressable(std::move(onTap))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, Spacing::s8, 0, Spacing::s8);
        row->setSpacing(Spacing::s12);
        auto *icon = new KitGlyph(VornaIcon{missing ? QStringLiteral("location_off")
                                                    : QStringLiteral("location_on")},
                                  kSyncPanelIcon, missing ? ColorRole::danger : ColorRole::accent);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(Spacing::s4);
        texts->addWidget(syncText(&l10n::nocCoordsTitle,
                                  TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}));
        // With 3 of 12 locations missing, the row warns with both numbers; with 0 of 12 it says
        // that all are set. With no locations at all there is no second line, as neither statement
        // would tell anything.
        if (missing) {
            texts->addWidget(syncText(
                [total, missing](const QWidget *c) {
                    return l10n::nocCoordsMissingCount(c, missing, total);
                },
                [](const VornaTheme &theme) { return smRegular(nocWarningColor(theme)); }));
        } else if (total) {
            texts->addWidget(
                syncText([total](const QWidget *c) { return l10n::nocCoordsAllSet(c, total); },
                         TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
        }
        row->addLayout(texts, 1);
        row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("chevron_right")}, kSyncPanelIcon,
                                    ColorRole::textSecondary),
                       0, Qt::AlignVCenter);
        // A fixed name to start with; the callback below replaces it with the title in the current
        // language.
        setAccessibleName(QStringLiteral("coordinates"));
        followLanguage(this, [this] { setAccessibleName(l10n::nocCoordsTitle(this)); });
    }
};

}  // namespace

NocAdminSyncPanel::NocAdminSyncPanel(NocPriceCubit *prices, NocPriceRepository repository,
                                     QWidget *parent)
    : KitWidget(parent)
    , m_cubit(std::make_unique<NocPriceAdminCubit>(std::move(repository)))
    , m_prices(prices)
{
    setObjectName(QStringLiteral("nocAdminSyncPanel"));
    auto *card = new NocCard;
    m_slot = card->column();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // The subscriptions come before load(), so that no state it emits is missed. show() is also
    // called directly, which gives the panel a body before the first answer.
    m_subscription = m_cubit->listen([this](const NocPriceAdminState &state) { show(state); });
    if (m_prices) {
        // The prices state itself is not used: the redraw is there to count the locations again,
        // and it reuses the admin state as it stands.
        m_pricesSubscription =
            m_prices->listen([this](const NocPriceState &) { show(m_cubit->state()); });
    }
    show(m_cubit->state());
    launch(m_cubit->load());
}

NocAdminSyncPanel::~NocAdminSyncPanel()
{
    // Both subscriptions are dropped before the cubit is closed, so that no late state calls
    // show() on a panel that is being destroyed. The prices cubit is only listened to and is left
    // open.
    m_subscription = {};
    m_pricesSubscription = {};
    m_cubit->close();
}

void NocAdminSyncPanel::show(const NocPriceAdminState &state)
{
    // The old body is deleted later, not here, because show() can run while a button of that body
    // is still handling its press: syncNow() may emit a busy state from within onPressed. Hiding
    // it at once keeps the old and the new body from showing together until then.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSyncPanelGap);

    auto *title = new QHBoxLayout;
    title->addWidget(syncText(&l10n::nocAdminTitle,
                              TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}),
                     1, Qt::AlignVCenter);
    auto *info = new VornaIconButton({.icon = VornaIcon{QStringLiteral("info_outline")},
                                      .onTap = [this] {
                                          // The navigator is looked up at the tap, when the panel
                                          // is in its final place; without one, the tap does
                                          // nothing.
                                          if (VornaNavigator *navigator = VornaNavigator::of(this))
                                              launch(navigator->push(kNocSyncInfoRoute));
                                      }});
    info->setObjectName(QStringLiteral("nocSyncInfo"));
    followLanguage(info, [info] { info->setLabel(l10n::nocSyncInfoTitle(info)); });
    title->addWidget(info, 0, Qt::AlignVCenter);
    column->addLayout(title);

    // Status, error and busy are independent parts of the state, so a failed action can show its
    // error below the last known status. The detail line appears only together with an error.
    if (state.status)
        column->addWidget(buildStatus(*state.status));
    if (state.error) {
        column->addWidget(syncText(nocAdminErrorText(*state.error),
                                   TextLook{TextStyleName::smSemibold, ColorRole::danger}));
        if (state.detail) {
            column->addWidget(new KitText(
                {.text = *state.detail,
                 .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
        }
    }
    // While an action runs, the flame takes the place of both buttons, so a second one cannot be
    // started from this panel.
    if (state.busy) {
        column->addWidget(new IgnitingFlame(kSyncPanelLoader), 0, Qt::AlignHCenter);
    } else {
        // Syncing needs a status that allows it. Fetching from the device has no such condition
        // and is offered even when no status has arrived.
        if (state.status && state.status->canSyncNow()) {
            auto *sync = new CusButton({.labelKey = &l10n::nocAdminSyncNow,
                                        .glyph = VornaIcon{QStringLiteral("sync")},
                                        .variant = CusButtonVariant::secondary,
                                        .outlined = true,
                                        .onPressed = [this] { afterAction(m_cubit->syncNow()); }});
            sync->setObjectName(QStringLiteral("nocSyncNow"));
            column->addWidget(sync);
        }
        auto *fetch =
            new CusButton({.labelKey = &l10n::nocAdminFetchDevice,
                           .glyph = VornaIcon{QStringLiteral("download")},
                           .onPressed = [this] { afterAction(m_cubit->fetchFromDevice()); }});
        fetch->setObjectName(QStringLiteral("nocFetchDevice"));
        column->addWidget(fetch);
        column->addWidget(syncText(&l10n::nocAdminFetchDeviceHint,
                                   TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                                   Qt::AlignHCenter));
    }
    column->addWidget(new KitDivider);
    column->addWidget(buildCoordinatesLink());
    // The body joins the card only once it is complete. The old one leaves the layout by itself
    // when it is deleted.
    m_slot->addWidget(m_body);
}

QWidget *NocAdminSyncPanel::buildStatus(const NocSyncStatusModel &status)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    const TextLook secondary{TextStyleName::smRegular, ColorRole::textSecondary};
    column->addWidget(syncText(nocModeText(status.mode),
                               TextLook{TextStyleName::smMedium, ColorRole::textPrimary}));
    if (!status.lastFetchedAt) {
        column->addWidget(syncText(&l10n::nocAdminNeverFetched, secondary));
    } else {
        const QDateTime at = *status.lastFetchedAt;
        // The texts below are read later, possibly after this status has been replaced, so their
        // lambdas capture copies of the values and not the status.
        const TextKey source = nocSourceText(status.lastFetchedSource);
        column->addWidget(syncText(
            [at, source](const QWidget *c) -> QString {
                return l10n::nocAdminLastFetchedBy(c, timeAgo(c, at),
                                                   source.read(c).value_or(QString()));
            },
            secondary));
    }
    // The next time is shown only where a sync can also be started from here. It is given in
    // Kathmandu time, 5 hours 45 minutes ahead of UTC, so 18:30 UTC falls at 00:15 on the next
    // day.
    if (status.canSyncNow() && status.nextSyncAt) {
        const QDateTime next = *status.nextSyncAt;
        column->addWidget(syncText(
            [next](const QWidget *c) {
                return l10n::nocAdminNextSync(c, formatInKathmandu(next, QStringLiteral("Hm")));
            },
            secondary));
    }
    // A count of 0 adds no line. With 3 failures and the last error "timeout", the line is the
    // translated count followed by ": timeout"; a missing or empty error leaves the count alone,
    // without the colon.
    if (status.consecutiveFailures > 0) {
        const qint64 failures = status.consecutiveFailures;
        const std::optional<QString> lastError = status.lastError;
        column->addWidget(syncText(
            [failures, lastError](const QWidget *c) -> QString {
                QString line = l10n::nocAdminFailures(c, failures);
                if (lastError && !lastError->isEmpty())
                    line += QStringLiteral(": ") + *lastError;
                return line;
            },
            TextLook{TextStyleName::smRegular, ColorRole::danger}));
    }
    return box;
}

// Counts afresh on each redraw, so the row follows the prices cubit without keeping numbers of its
// own. For 20 locations of which 4 lack coordinates it passes 20 and 4; without a prices cubit it
// passes 0 and 0, and the row still opens the page.
QWidget *NocAdminSyncPanel::buildCoordinatesLink()
{
    qint64 total = 0;
    qint64 missing = 0;
    if (m_prices) {
        for (const NocLocationModel &location : m_prices->locations()) {
            ++total;
            if (!location.hasCoordinates())
                ++missing;
        }
    }
    return new NocCoordinatesLink(total, missing, [this] {
        if (VornaNavigator *navigator = VornaNavigator::of(this))
            launch(navigator->push(kNocLocationCoordinatesRoute));
    });
}

void NocAdminSyncPanel::afterAction(QCoro::Task<bool> action)
{
    // The panel and the task are parameters and not captures: a coroutine copies its parameters
    // into its own frame, while captures would go with the temporary lambda at the end of this
    // statement, before the coroutine resumes.
    launch([](QPointer<NocAdminSyncPanel> panel, QCoro::Task<bool> run) -> QCoro::Task<void> {
        // The awaits go through an Owner built on the panel, and the lines after them use the
        // panel without a null test, so an await added here needs the same wrapper.
        const Owner owner(panel.data());
        const bool done = co_await owner.call(std::move(run));
        if (!done)
            co_return;
        showSnack(panel, l10n::nocAdminDone(panel), SnackType::success);
        // The action may have brought new prices, so they are loaded again; the states this emits
        // come back through the prices subscription and redraw the coordinates row.
        if (panel->m_prices)
            co_await owner.call(panel->m_prices->refresh());
    }(QPointer<NocAdminSyncPanel>(this), std::move(action)));
}

}  // namespace vorna
