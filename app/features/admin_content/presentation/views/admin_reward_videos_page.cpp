/*
 * Shows reward videos as cards that are rebuilt from the cubit's state at each change. The cards
 * hold no state of their own to keep: a switch or a sheet sends its write to the cubit, and the
 * cards follow from the state that comes back. Callbacks start the coroutines through launch(),
 * while values those coroutines or a sheet need later are copied, because a rebuild may delete the
 * card they came from. A sheet reaches the page through a guarded pointer, as its callbacks may
 * run after the page is gone.
 */
#include "admin_reward_videos_page.h"

#include "widget/admin_reward_video_sheet.h"

#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// A sheet's write after its page was closed: nothing is sent.
QCoro::Task<WriteResult<bool>> pageGone()
{
    // A coroutine with the return type of the cubit's writes, so both sheet callbacks can return
    // it in their place.
    co_return WriteResult<bool>{};
}

}  // namespace

QString AdminRewardVideosPage::summary(const QWidget *context, const AdminRewardVideoModel &video)
{
    // No roles means the video is for everyone. For 30 seconds, 10 points and no roles the line
    // reads "30s • +10", the word for points, a bullet and the word for everyone; with roles
    // "customer" and "owner" it ends in "customer, owner", the stored names untranslated.
    const QString audience = video.targetRoles.isEmpty() ? l10n::adminRewardVideoEveryone(context)
                                                         : video.targetRoles.join(u", ");
    return QString::number(video.durationSeconds) + u"s • +" + QString::number(video.points) + u' '
        + l10n::pointsWord(context) + u" • " + audience;
}

AdminRewardVideosPage::AdminRewardVideosPage(std::unique_ptr<AdminRewardVideosCubit> cubit,
                                             QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_cards(new QVBoxLayout)
    , m_emptyBox(new QWidget)
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminRewardVideosTitle), this);
    // No video given means a new one; the button in the empty box opens the same sheet.
    auto *add = new AppBarButton({QStringLiteral("add")}, [this] { launch(openSheet(std::nullopt)); },
                                 appBar);
    // Tool tip and accessible name are plain strings, so they are set again when the language
    // changes.
    followLanguage(add, [add] {
        add->setToolTip(l10n::adminRewardVideoAddBtn(add));
        add->setAccessibleName(l10n::adminRewardVideoAddBtn(add));
    });
    appBar->addAction(add);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s8);
    m_cards->setSpacing(Spacing::s8);
    // The cards have a layout of their own, so showVideos() can empty it without removing the
    // empty box and the stretch below.
    column->addLayout(m_cards);
    auto *emptyColumn = new QVBoxLayout(m_emptyBox);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(Spacing::s12);
    m_empty = new KeyedEmptyData({.icon = {QStringLiteral("ondemand_video"), true},
                                  .title = &l10n::adminRewardVideoEmptyTitle,
                                  .subtitle = &l10n::adminRewardVideoEmptyMessage});
    emptyColumn->addWidget(m_empty);
    emptyColumn->addWidget(new CusButton({.labelKey = &l10n::adminRewardVideoAddBtn,
                                          .onPressed = [this] { launch(openSheet(std::nullopt)); }}));
    m_emptyBox->hide();
    column->addWidget(m_emptyBox);
    // Takes up the spare height, so a few cards stay at the top instead of spreading over the
    // page.
    column->addStretch(1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(content),
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    auto *connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            m_cubit->load();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Subscribes once the state view, the card layout and the empty box exist, as showVideos()
    // uses all three; the direct call then shows the state the cubit already has.
    m_subscription = m_cubit->listen([this](const AdminRewardVideosState &) { showVideos(); });
    showVideos();
}

AdminRewardVideosPage::~AdminRewardVideosPage()
{
    // Listening ends first, so closing the cubit cannot start a rebuild of cards in a page being
    // destroyed.
    m_subscription = {};
    m_cubit->close();
}

QCoro::Task<void> AdminRewardVideosPage::refresh()
{
    const Owner owner(this);
    // Passes true where the retry and connectivity callbacks call load() without an argument, and
    // waits, so the state view knows when the refresh is over.
    co_await owner.call(m_cubit->reload(true));
}

void AdminRewardVideosPage::showVideos()
{
    using Status = AdminRewardVideosState::Status;
    const AdminRewardVideosState &state = m_cubit->state();
    m_state->setLoading(state.status == Status::initial || state.status == Status::loading);
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    // takeAt(0) hands over the first item until none is left. Deleting the item does not delete
    // its widget: the card is hidden at once and deleted later, because this can run from a
    // callback of a switch inside that very card.
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        if (QWidget *card = item->widget()) {
            card->hide();
            card->deleteLater();
        }
        delete item;
    }
    const bool loaded = state.status == Status::loaded;
    m_emptyBox->setVisible(loaded && state.isEmpty());
    // The old cards are already gone here, so a loading or failed state leaves none behind.
    if (!loaded)
        return;
    for (const AdminRewardVideoModel &video : state.items) {
        auto *card = new VornaCard(VornaCard::Direction::row, Spacing::s12);
        // Captures a copy of the video: the loop variable refers into the cubit's state, which may
        // be replaced before the card is pressed.
        auto *text = new KitPressable([this, video] { launch(openSheet(video)); });
        text->setAccessibleName(video.title);
        auto *lines = new QVBoxLayout(text);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(Spacing::s4);
        lines->addWidget(new KitText(
            {.text = video.title, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
        const AdminRewardVideoModel shown = video;
        lines->addWidget(new KitText(
            {.key = [shown](const QWidget *c) { return summary(c, shown); },
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
        card->addWidget(text, 1);
        const QString id = video.id;
        // Shows the last loaded value, and the last argument tells it whether a write for this id
        // is under way. A rebuild during a write therefore still marks the right switch.
        auto *toggle = new CusAdaptiveSwitch(
            video.active, [this, id](bool on) { launch(switchVideo(id, on)); },
            state.writing.contains(id));
        toggle->setAccessibleName(video.title);
        card->addWidget(toggle);
        m_cards->addWidget(card);
    }
}

// The id comes by value because the card that supplied it may be deleted while the write is
// awaited.
QCoro::Task<void> AdminRewardVideosPage::switchVideo(QString id, bool active)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> switching = m_cubit->setActive(std::move(id), active);
    const WriteResult<bool> result = co_await owner.call(std::move(switching));
    // A finished write needs nothing more here, and one turned down because another is running is
    // not reported as an error.
    if (result.written() || result.end == WriteEnd::busy)
        co_return;
    // The switch shows the last loaded value again, and says why.
    showVideos();
    showSnack(this, messageCode(result.code(), this), SnackType::error);
}

QCoro::Task<void> AdminRewardVideosPage::openSheet(std::optional<AdminRewardVideoModel> video)
{
    const Owner owner(this);
    // The callbacks below belong to the sheet and may run after this page is destroyed; the
    // pointer then reads null and pageGone() answers.
    const QPointer<AdminRewardVideosPage> page(this);
    const QString id = video ? video->id : QString();
    const bool editing = video.has_value();
    // Captures everything by value, as the sheet's callbacks are kept beyond this lambda's run.
    VornaSheetBuilder builder = [page, id, editing, video](VornaSheet &sheet) {
        AdminRewardVideoSheet::Save save = [page, id, editing](AdminRewardVideoDraft draft) {
            if (!page)
                return pageGone();
            AdminRewardVideosCubit &cubit = page->cubit();
            // Whether a video was passed in decides between update and create; the id is empty for
            // a new one and is then not used for saving.
            return editing ? cubit.update(id, std::move(draft)) : cubit.create(std::move(draft));
        };
        AdminRewardVideoSheet::Remove remove = [page, id] {
            return page ? page->cubit().remove(id) : pageGone();
        };
        return new AdminRewardVideoSheet(video, std::move(save), std::move(remove), sheet);
    };
    const VornaSheetOptions options{.isScrollControlled = true};
    QCoro::Task<std::optional<bool>> showing = showVornaSheet<bool>(this, builder, options);
    // The sheet's answer is not looked at: the cards change through the cubit's state, not through
    // what the sheet returns.
    co_await owner.call(std::move(showing));
}

}  // namespace vorna
