/*
 * Shows the cubit's states as a page. Each state reaches show(), which sets the loading and error
 * view and, once loaded, rebuilds the cards or switches to the empty view. Retry, reconnecting and
 * coming back from a video go through the cubit's load(), and the refresh indicator through
 * reload(true), so new data takes the same path into show().
 */
#include "reward_videos_page.h"

#include "reward_video_cubit.h"
#include "widgets/reward_video_widgets.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/tile_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "l10n/l10n.h"

#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kVideoListMargin = 0.04;  // of the window's width
constexpr qreal kVideoListGap = 0.015;    // of the window's height

// The list's column: its margins and gaps follow the window's size.
class VideoColumn final : public QWidget
{
public:
    VideoColumn()
    {
        auto *column = new QVBoxLayout(this);
        // The stretch has to stay last: show() inserts the cards from index 0 on, ahead of it,
        // which keeps a short list at the top.
        column->addStretch(1);
        fit();
    }
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        // Until the column has a parent, window() is the column itself, so the constructor's call
        // gives provisional values that later resizes replace. A window of 400 by 800 gives
        // margins of 16 and gaps of 12.
        const QWidget *frame = window();
        const int margin = qRound(frame->width() * kVideoListMargin);
        column()->setContentsMargins(margin, margin, margin, margin);
        column()->setSpacing(qRound(frame->height() * kVideoListGap));
    }
};

}  // namespace

// m_list is taken out of m_listContent, so the header must keep declaring m_listContent first.
RewardVideosPage::RewardVideosPage(std::unique_ptr<RewardVideoCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_listContent(new VideoColumn)
    , m_list(static_cast<VideoColumn *>(m_listContent)->column())
    , m_empty(new KeyedEmptyData({.icon = VornaIcon{QStringLiteral("smart_display")},
                                  .title = &l10n::rewardVideosEmptyTitle,
                                  .subtitle = &l10n::rewardVideosEmptyMessage}))
    , m_stack(new QStackedWidget)
{
    // The indicator is given the reload's own task, so it can tell when the refresh has ended.
    auto *refresh = new VornaRefreshIndicator([this] { return m_cubit->reload(true); },
                                              VornaScaffold::scrollingBody(m_listContent));
    // Must be added first, since show() finds the list as widget(0).
    m_stack->addWidget(refresh);
    m_stack->addWidget(m_empty);
    m_view = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                .child = m_stack,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    m_connectivity = new ConnectivityWrapper(
        {.loaderUntilAnswered = true, .onReconnect = [this] { m_cubit->load(); }}, m_view);
    // The view holds an error text that is already translated, so a change of language has to
    // build it again from the code kept in the state.
    followLanguage(m_view, [this] {
        if (m_cubit->state().status == RewardVideoState::Status::error)
            m_view->setError(messageCode(m_cubit->state().code, m_view));
    });

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *note = rewardVideoNote();
    auto *noteRow = new QWidget;
    auto *noteLayout = new QVBoxLayout(noteRow);
    noteLayout->setContentsMargins(16, 12, 16, 0);
    noteLayout->addWidget(note);
    column->addWidget(noteRow);
    column->addWidget(m_connectivity, 1);

    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::watchAds)), .body = body}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Listening comes before load(), so the loading state is not missed; show() in between draws
    // the state the cubit already has.
    m_subscription = m_cubit->listen([this](const auto &) { show(); });
    show();
    m_cubit->load();
}

RewardVideosPage::~RewardVideosPage()
{
    // Dropped before the cubit closes, so no state can call show() while the page is being torn
    // down.
    m_subscription = {};
    m_cubit->close();
}

bool RewardVideosPage::showsEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}

void RewardVideosPage::openVideo(int index)
{
    // An index may come from outside the cards, and m_cards is empty until the first loaded state.
    if (index < 0 || index >= int(m_cards.size()))
        return;
    launch(runOpen(index));
}

QCoro::Task<void> RewardVideosPage::runOpen(int index)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    // Copied out of the card, because a reload while the video's page is open deletes the cards.
    const RewardVideoModel video = m_cards[std::size_t(index)]->video();
    auto opening = navigator->push(kWatchRewardVideoRoute, video);
    co_await owner.call(std::move(opening));
    m_cubit->load();
}

void RewardVideosPage::show()
{
    const RewardVideoState &state = m_cubit->state();
    const bool loaded = state.status == RewardVideoState::Status::loaded;
    const bool failed = state.status == RewardVideoState::Status::error;
    // The initial state counts as loading too.
    m_view->setLoading(!loaded && !failed);
    m_view->setError(failed ? std::optional(messageCode(state.code, this)) : std::nullopt);
    // While loading or failed, the previous cards and the chosen stack page are left as they are.
    if (!loaded)
        return;
    // Deleting a card also takes it out of the layout, which leaves only the stretch before the
    // new cards go in.
    for (RewardVideoCard *card : m_cards)
        delete card;
    m_cards.clear();
    m_stack->setCurrentWidget(state.isEmpty() ? static_cast<QWidget *>(m_empty)
                                              : m_stack->widget(0));
    int at = 0;
    for (const RewardVideoModel &video : state.videos) {
        // The callback needs its own copy, as "at" moves on: three videos get 0, 1 and 2, matching
        // their places in m_cards.
        const int index = at;
        auto *card = new RewardVideoCard(video, [this, index] { openVideo(index); });
        m_list->insertWidget(at++, card);
        m_cards.push_back(card);
    }
}

}  // namespace vorna
