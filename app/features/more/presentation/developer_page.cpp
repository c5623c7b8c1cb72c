/*
 * Builds a list of test actions and launches one coroutine for each tap, with the outcome told in
 * a snack or in the status line at the bottom. The rows come from a single table, whose action
 * names double as the object names that row() searches by. Outside the development flavour a
 * switch stores the choice for the network inspector, which is a setting apart from whether the
 * inspector was on at launch. Only the push test keeps state between taps, in m_sending.
 */
#include "developer_page.h"

#include "features/auth/api/me_repository.h"

#include "core/analytics/analytics_helper.h"
#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/layout/vorna_content_width.h"
#include "core/network_inspector/network_inspector.h"
#include "core/notifications/notification_service.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "flavors.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kDeveloperPadding = 16;

// Local time to the second, such as 14:03:27, read through the app's Clock and not straight from
// the system.
QString clockText()
{
    return Clock::current().now().toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

DeveloperPage::DeveloperPage(QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kDeveloperPadding, kDeveloperPadding, kDeveloperPadding,
                               kDeveloperPadding);
    column->setSpacing(Spacing::s16);
    // One entry makes one row. The action ends up as the tile's object name, so renaming one
    // breaks the lookups made through row(). The title is a finished string, fetched while the
    // page is being built.
    struct Entry
    {
        const char *action;
        const char *icon;
        QString title;
        std::function<void()> onTap;
    };
    std::vector<Entry> entries{
        {"crash", "bug_report", l10n::devSendTestCrash(this), [this] { launch(confirmCrash()); }},
        {"analytics", "analytics", l10n::devSendTestAnalyticsEvent(this),
         [this] { launch(sendAnalytics()); }},
        {"local", "notifications_active", l10n::devSendLocalNotification(this),
         [this] { launch(sendLocalNotification()); }},
        {"push", "cloud", l10n::devSendTestPush(this), [this] { launch(sendTestPush()); }},
    };
    // Depends on the state at launch and not on the switch further down, so flipping that switch
    // does not add or remove this row on the open page.
    if (NetworkInspector::enabledAtLaunch())
        entries.push_back({"inspector", "travel_explore", l10n::devOpenNetworkInspector(this),
                           [] { NetworkInspector::showInspector(); }});
    QList<QWidget *> rows;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // isLast is worked out from the size because the list varies: with four entries it is true
        // at index 3, since 3 + 1 == 4, and with the inspector's row it moves to index 4.
        auto *tile = new VornaGroupedTile({.icon = {QString::fromLatin1(entries[index].icon), true},
                                           .title = entries[index].title,
                                           .onTap = entries[index].onTap,
                                           .isLast = index + 1 == entries.size()});
        tile->setObjectName(QString::fromLatin1(entries[index].action));
        rows << tile;
    }
    column->addWidget(new VornaGroupedSection({.title = l10n::devDiagnosticsGroup(this),
                                               .tiles = rows}));
    // Skipping this block leaves m_inspector null, so code that touches the switch belongs inside
    // it.
    if (F::currentFlavor != Flavor::vornaDev) {
        auto *card = new VornaCard(VornaCard::Direction::row, kDeveloperPadding);
        card->boxLayout()->setSpacing(Spacing::s12);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new KitText({.key = &l10n::devInspectorProdTitle,
                                      .style = TextLook{TextStyleName::mdMedium,
                                                        ColorRole::textPrimary}}));
        texts->addWidget(new KitText({.key = &l10n::devInspectorProdBody,
                                      .style = TextLook{TextStyleName::smRegular,
                                                        ColorRole::textSecondary}}));
        card->boxLayout()->addLayout(texts, 1);
        // The switch opens on the stored choice. A flip stores the new one at once, and the
        // message says that a restart is needed, since the running app keeps its launch state.
        m_inspector = new CusAdaptiveSwitch(NetworkInspector::prodOptIn(), [this](bool on) {
            NetworkInspector::setProdOptIn(on);
            showSnack(this, l10n::devInspectorRestart(this), SnackType::info);
        });
        // The visible title is a separate widget, so the switch needs an accessible name of its
        // own, set again when the language changes.
        followLanguage(m_inspector, [toggle = m_inspector] {
            toggle->setAccessibleName(l10n::devInspectorProdTitle(toggle));
        });
        card->boxLayout()->addWidget(m_inspector, 0, Qt::AlignVCenter);
        column->addWidget(card);
    }
    // Hidden until there is something to say, so it takes no room in the column.
    m_status = new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    m_status->hide();
    column->addWidget(m_status);
    column->addStretch(1);
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::developerOptionsTitle)),
         .body = new VornaContentWidth(VornaScaffold::scrollingBody(content))},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

VornaGroupedTile *DeveloperPage::row(const QString &action) const
{
    // Searches all descendants by type and name. The result is null for a row that was not built,
    // such as "inspector" when it was off at launch, so callers must check it.
    return findChild<VornaGroupedTile *>(action);
}

// An empty text hides the line as well, which spares the column a blank row.
void DeveloperPage::setStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

// Asks in the danger style and waits for the sheet to end; the answer is not read.
QCoro::Task<void> DeveloperPage::confirmCrash()
{
    const Owner owner(this);
    QCoro::Task<std::optional<bool>> sheet = showVornaSheet<bool>(
        this,
        [this](VornaSheet &opened) {
            return new DailogueYesNoBottomSheet(
                {.onYes = [&opened] { opened.closeSheet(true); },
                 .yesText = l10n::devSendTestCrashConfirm(this),
                 .noText = l10n::cancel(this),
                 .title = l10n::devSendTestCrashConfirmTitle(this),
                 .message = l10n::devSendTestCrashConfirmBody(this),
                 .danger = true});
        },
        {.backgroundColor = ColorRole::transparent});
    // Crash reporting is not part of this build: a yes asks nothing of anyone, and the app
    // keeps running.
    co_await owner.call(std::move(sheet));
}

QCoro::Task<void> DeveloperPage::sendAnalytics()
{
    const Owner owner(this);
    // The success message means that the call came back, not that the event has reached a server.
    co_await owner.call(AnalyticsHelper::logEvent(QStringLiteral("developer_test_event")));
    showSnack(this, l10n::devTestAnalyticsEventSent(this), SnackType::success);
}

QCoro::Task<void> DeveloperPage::sendLocalNotification()
{
    const Owner owner(this);
    // attempt gives an outcome that can be tested, which lets a failure be shown to the user. The
    // time serves as the body, so two notifications sent in different seconds can be told apart.
    const Outcome<void> shown = co_await owner.attempt(
        NotificationService().showNotification(l10n::devSendLocalNotification(this), clockText()));
    // This computer may have no notification service: say so rather than nothing.
    showSnack(this,
              shown ? l10n::devLocalNotificationSent(this) : l10n::devLocalNotificationFailed(this),
              shown ? SnackType::success : SnackType::error);
}

QCoro::Task<void> DeveloperPage::sendTestPush()
{
    // One push at a time: a tap while a request is out is dropped. The flag is set before the
    // first wait, so no second tap can slip in between, and it is cleared after success and
    // failure alike.
    if (m_sending)
        co_return;
    const Owner owner(this);
    m_sending = true;
    setStatus(l10n::devPushWaiting(this));
    // The push service is inert on this build: no notification arrives to listen for.
    const Outcome<void> sent = co_await owner.attempt(MeRepository().sendTestPush());
    // A failure replaces the waiting text; after a success that text stays.
    if (!sent)
        setStatus(l10n::devPushFailed(this));
    m_sending = false;
}

}  // namespace vorna
