/*
 * Draws the list of advertisements from the cubit's state and opens the sheets that show one or
 * create one. The cubit reports a state change, showAds runs, and the cards are thrown away and
 * made again, so no card is updated in place. The connectivity callback is the other input: it
 * records the online flag, switches the add button and starts a load when the connection is there.
 * Both sheets work on the page's own cubit and online flag instead of copies, so what they change
 * there reaches the list through the same subscription.
 */
#include "admin_ads_page.h"

#include "widget/admin_ad_sheets.h"

#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/image_builder.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

// The card layout and the empty box are created without a parent and get one when they join the
// content column below. Both have to exist before showAds first runs at the end of the
// constructor.
AdminAdsPage::AdminAdsPage(std::unique_ptr<AdminAdsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_online(std::make_unique<AdminAdsOnline>())
    , m_cards(new QVBoxLayout)
    , m_emptyBox(new QWidget)
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminContentTypeAd), this);
    m_add = new AppBarButton({QStringLiteral("add")}, [this] { launch(openNewAd()); }, appBar);
    // The button pointer is captured by value, since the local name is gone by the time a language
    // change runs this again.
    followLanguage(m_add, [add = m_add] {
        add->setToolTip(l10n::adminAdNewHeader(add));
        add->setAccessibleName(l10n::adminAdNewHeader(add));
    });
    appBar->addAction(m_add);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s8);
    column->addWidget(
        new KitText({.key = &l10n::adsSub,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    auto *emptyColumn = new QVBoxLayout(m_emptyBox);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->addWidget(new KeyedEmptyData({.icon = {QStringLiteral("campaign"), true},
                                               .title = &l10n::adminAdEmptyTitle,
                                               .subtitle = &l10n::adminAdEmptyMessage}));
    // Hidden until showAds sees a loaded list without items, so the empty message does not flash
    // up during the first load.
    m_emptyBox->hide();
    column->addWidget(m_emptyBox);
    m_cards->setSpacing(Spacing::s8);
    column->addLayout(m_cards);
    column->addStretch(1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(content),
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    // Going offline only records the flag and disables the add button; the cards already shown
    // stay. Coming online also loads, which makes this callback the place where the page asks for
    // its data without a user action.
    auto *connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        m_online->set(online);
        m_add->setEnabled(online);
        if (online)
            m_cubit->load();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_subscription = m_cubit->listen([this](const AdminAdsState &) { showAds(); });
    // Draws the state the cubit holds now, so the page does not depend on a later change for its
    // first picture.
    showAds();
}

AdminAdsPage::~AdminAdsPage()
{
    // The subscription goes first: a state sent out while the cubit closes would otherwise call
    // showAds on a page that is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

QCoro::Task<void> AdminAdsPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload(true));
}

// Brings the whole view in line with the state: loading and error first, then the old cards out,
// then the new ones in. It can run any number of times, because it starts from an emptied layout
// each time.
void AdminAdsPage::showAds()
{
    using Status = AdminAdsState::Status;
    const AdminAdsState &state = m_cubit->state();
    m_state->setLoading(state.status == Status::initial || state.status == Status::loading);
    // Outside the error status an empty optional is passed, which takes away the message of an
    // earlier failure.
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    // takeAt hands the layout item over to the caller, and the item does not own its widget, so
    // the two are deleted separately. The loop ends when takeAt returns null. A card is hidden at
    // once because deleteLater leaves it alive until control returns to the event loop, where it
    // would otherwise still be painted among the new cards; the delay also lets a card's own press
    // handler finish.
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        if (QWidget *card = item->widget()) {
            card->hide();
            card->deleteLater();
        }
        delete item;
    }
    const bool loaded = state.status == Status::loaded;
    m_emptyBox->setVisible(loaded && state.isEmpty());
    // While loading or after an error the layout stays empty; the state view has already been told
    // what to show.
    if (!loaded)
        return;
    for (const AdminAdModel &ad : state.items) {
        // The handler keeps its own copy of the advertisement, as the items in the state can be
        // replaced while the card is still on screen.
        auto *card = new KitPressable([this, ad] { launch(openDetails(ad)); });
        card->setAccessibleName(ad.title);
        auto *frame = new QHBoxLayout(card);
        frame->setContentsMargins(0, 0, 0, 0);
        auto *panel = new VornaCard(VornaCard::Direction::row, Spacing::s12);
        // Takes the panel and everything in it out of mouse handling, so a press on the banner or
        // a text lands on the card behind them.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel->boxLayout()->setSpacing(Spacing::s12);
        auto *banner = new ImageBuilder({.url = ad.imageUrl, .width = 64, .height = 28,
                                         .fit = ImageFit::contain});
        banner->setFixedSize(64, 28);
        panel->addWidget(banner);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(Spacing::s4);
        lines->addWidget(new KitText({.text = ad.title,
                                      .style = TextLook{TextStyleName::mdSemibold,
                                                        ColorRole::textPrimary},
                                      .maxLines = 1}));
        // The line below is a function instead of a fixed text, so it can be worked out again for
        // another language; it needs a copy that outlives this loop.
        const AdminAdModel shown = ad;
        lines->addWidget(new KitText(
            {.key = [shown](const QWidget *c) {
                 return l10n::adminAdPlacementWeight(c, adminAdPlacementLabel(c, shown.placement),
                                                     formatNumberBasedOnLocale(c, shown.weight));
             },
             .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
        panel->boxLayout()->addLayout(lines, 1);
        if (!ad.isActive) {
            panel->addWidget(new KitText(
                {.key = &l10n::adminAdInactive,
                 .style = TextLook{TextStyleName::xsMedium, ColorRole::textSecondary}}));
            // One effect on the panel fades banner, texts and label together to 55 percent. The
            // card around it is left alone and still opens the details. The panel owns the effect,
            // so it goes when the card goes.
            auto *dim = new QGraphicsOpacityEffect(panel);
            dim->setOpacity(0.55);
            panel->setGraphicsEffect(dim);
        }
        frame->addWidget(panel);
        m_cards->addWidget(card);
    }
}

// The advertisement is taken by value because the coroutine outlives the call that started it; a
// reference to the caller's copy could dangle once the sheet is awaited. The sheet's answer is not
// used here.
QCoro::Task<void> AdminAdsPage::openDetails(AdminAdModel ad)
{
    const Owner owner(this);
    AdminAdsCubit *cubit = m_cubit.get();
    AdminAdsOnline *online = m_online.get();
    VornaSheetBuilder builder = [cubit, online, ad](VornaSheet &sheet) {
        return new AdminAdDetailSheet(ad, *cubit, *online, sheet);
    };
    const VornaSheetOptions options{.isScrollControlled = true,
                                    .showDragHandle = true,
                                    .useRootNavigator = true};
    QCoro::Task<std::optional<bool>> showing = showVornaSheet<bool>(this, builder, options);
    co_await owner.call(std::move(showing));
}

QCoro::Task<void> AdminAdsPage::openNewAd()
{
    const Owner owner(this);
    // Tested here as well as through the disabled button, since this method is public and can be
    // called without a press.
    if (!m_online->online())
        co_return;
    AdminAdsCubit *cubit = m_cubit.get();
    AdminAdsOnline *online = m_online.get();
    VornaSheetBuilder builder = [cubit, online](VornaSheet &sheet) {
        return new AdminNewAdSheet(*cubit, *online, sheet);
    };
    const VornaSheetOptions options{.isScrollControlled = true,
                                    .showDragHandle = true,
                                    .useRootNavigator = true};
    QCoro::Task<std::optional<bool>> showing = showVornaSheet<bool>(this, builder, options);
    const std::optional<bool> created = co_await owner.call(std::move(showing));
    // A sheet closed without an answer gives an empty optional, which counts as not created. Only
    // the message is shown here; the list itself changes through the cubit's state.
    if (created.value_or(false))
        showSnack(this, l10n::adminAdCreated(this), SnackType::success);
}

}  // namespace vorna
