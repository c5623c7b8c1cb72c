/*
 * Drives the watch page: a cubit asks the bridge for the link's status, and the page redraws its
 * hint and button from each state the cubit emits. Opening the page calls refresh() once and the
 * button calls connect(); both go through ask() and differ only in the afterConnect flag. show()
 * turns a state into texts, the busy look and, where there is something to report, a snack. The
 * page owns both the cubit and the subscription to it.
 */
#include "watch_page.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/layout/vorna_content_width.h"
#include "core/notifications/watch_bridge.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kWatchCardPadding = 16;
constexpr int kWatchIconSize = 24;

}  // namespace

WatchLinkCubit::WatchLinkCubit()
    : Cubit<WatchLinkState>(WatchLinkState{})
{}

void WatchLinkCubit::refresh()
{
    launch(ask(false));
}

void WatchLinkCubit::connect()
{
    launch(ask(true));
}

QCoro::Task<void> WatchLinkCubit::ask(bool afterConnect)
{
    const Owner owner = this->owner();
    co_await owner.call(WatchBridge::status());
    // The serial is read after the await, from the state current at that moment, so overlapping
    // asks still get different numbers. From the initial serial 0, opening the page gives
    // {unsupported, false, 1} and a press then gives {unsupported, true, 2}. A second press
    // differs from the first by its serial alone.
    emit({WatchLinkPhase::unsupported, afterConnect, state().serial + 1});
}

WatchPage::WatchPage(QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kWatchCardPadding, 20, kWatchCardPadding, 40);
    auto *card = new VornaCard(VornaCard::Direction::column, kWatchCardPadding);
    card->boxLayout()->setSpacing(Spacing::s12);
    card->boxLayout()->addWidget(new KitText(
        {.key = [](const QWidget *c) { return l10n::watchSectionTitle(c).toUpper(); },
         .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary},
         .letterSpacing = 0.8}));
    auto *heading = new QHBoxLayout;
    heading->setSpacing(Spacing::s12);
    heading->addWidget(new KitGlyph({QStringLiteral("watch")}, kWatchIconSize,
                                    ColorRole::primaryOnSurface));
    heading->addWidget(new KitText({.key = &l10n::whatsNewItem7Title,
                                    .style = TextLook{TextStyleName::mdSemibold,
                                                      ColorRole::textPrimary}}),
                       1);
    card->boxLayout()->addLayout(heading);
    m_hint = new KitText({.key = &l10n::watchConnectHint,
                          .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    card->boxLayout()->addWidget(m_hint);
    // Starts busy because the cubit starts in the checking phase; the first answer that reaches
    // show() clears it.
    m_connect = new CusButton({.labelKey = &l10n::watchConnectBtn,
                               .glyph = VornaIcon{QStringLiteral("link")},
                               .busy = true,
                               .onPressed = [this] { m_link.connect(); }});
    card->boxLayout()->addWidget(m_connect);
    column->addWidget(card);
    column->addStretch(1);
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::watchTileWear)),
         .body = new VornaContentWidth(VornaScaffold::scrollingBody(content))},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Listening comes before refresh(), since the answer can come at once and would otherwise find
    // no listener. m_subscription is declared after m_link, so it is destroyed before the cubit it
    // listens to.
    m_subscription = m_link.listen([this](const WatchLinkState &state) { show(state); });
    m_link.refresh();
}

void WatchPage::show(const WatchLinkState &state)
{
    const WatchLinkPhase phase = state.phase;
    m_hint->setArgs({.key = phase == WatchLinkPhase::notPaired    ? TextKey(&l10n::watchNotPaired)
                            : phase == WatchLinkPhase::appMissing ? TextKey(&l10n::watchAppMissing)
                                                                  : TextKey(&l10n::watchConnectHint),
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    // Starting from the present arguments keeps the glyph and onPressed; only the label and the
    // busy flag depend on the phase.
    CusButton::Args args = m_connect->args();
    args.labelKey = phase == WatchLinkPhase::linked ? TextKey(&l10n::watchReconnectBtn)
                                                    : TextKey(&l10n::watchConnectBtn);
    args.busy = phase == WatchLinkPhase::checking || phase == WatchLinkPhase::linking;
    m_connect->setArgs(args);
    // refresh() leaves afterConnect false, so an unsupported link stays quiet when the page opens
    // and gets its snack only after a press.
    if (state.afterConnect) {
        showSnack(this,
                  phase == WatchLinkPhase::notPaired ? l10n::watchNotPaired(this)
                                                     : l10n::watchAppMissing(this),
                  SnackType::info);
    } else if (phase == WatchLinkPhase::linked) {
        showSnack(this, l10n::watchConnected(this), SnackType::success);
    } else if (phase == WatchLinkPhase::failed) {
        showSnack(this, l10n::watchConnectFailed(this), SnackType::error);
    }
}

}  // namespace vorna
