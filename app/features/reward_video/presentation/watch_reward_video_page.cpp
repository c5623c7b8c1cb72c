/*
 * Lays out a single video's page: thumbnail and note in a scrolling column under an app bar with
 * the title. Language and window size are read from the parent once, during construction, and this
 * code does not follow later changes of either.
 */
#include "watch_reward_video_page.h"

#include "widgets/reward_video_widgets.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/widget/kit/kit_text.h"
#include "core/text/text_look.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kWatchPageMargin = 0.04;  // of the window's width
constexpr qreal kWatchPageGap = 0.02;     // of the window's height

// Without localizations the answer is false, which selects the default title and link.
bool nepaliAt(const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    return localizations && localizations->localeName() == QLatin1String("ne");
}

}  // namespace

WatchRewardVideoPage::WatchRewardVideoPage(RewardVideoModel video, QWidget *parent)
    : QWidget(parent)
    , m_thumbnail(new RewardVideoThumbnail(video.displayUrl(nepaliAt(parent))))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // A page built without a parent has no window to measure and uses 16 for both. In a window of
    // 1000 by 700 the margin is 40 and the gap 14.
    const QWidget *frameWindow = parent ? parent->window() : nullptr;
    const int margin = frameWindow ? qRound(frameWindow->width() * kWatchPageMargin) : 16;
    const int gap = frameWindow ? qRound(frameWindow->height() * kWatchPageGap) : 16;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(gap);
    column->addWidget(m_thumbnail);
    column->addWidget(rewardVideoNote());
    column->addStretch(1);
    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(video.displayTitle(nepaliAt(parent))),
                                     .body = VornaScaffold::scrollingBody(content)},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

}  // namespace vorna
