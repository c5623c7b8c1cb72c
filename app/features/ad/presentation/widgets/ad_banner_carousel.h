#pragma once

#include "features/ad/data/models/ad_banner_item.h"

#include "core/bloc/subscription.h"
#include "core/frame/ad_carousel_slot.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

namespace vorna {

class AdBanner;
class AdCubit;
class PageDots;
class VornaPageView;

// The advertisement carousel of one placement: banners of the served ads (or the ones that
// ship with the application while loading, on failure and when none are served), one page
// each, turned by swiping, with a row of page dots below. It makes and provides its own
// AdCubit and loads once, when it is created; the holder closes when the carousel goes.
class AdBannerCarousel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSideMargin = 16;
    static constexpr int kDotsStrip = 25;
    static constexpr int kPhoneHeight = 150;
    static constexpr int kDefaultHeight = 200;

    explicit AdBannerCarousel(AdCarouselArgs args, QWidget *parent = nullptr);
    ~AdBannerCarousel() override;

    AdCubit &cubit() const { return *m_cubit; }
    const std::vector<AdBannerItem> &banners() const { return m_banners; }
    VornaPageView *pageView() const { return m_view; }
    AdBanner *banner(int index) const;
    PageDots *dots() const { return m_dots; }
    // The height of the banners now.
    int bannerHeight() const;

    // A tap on the banner with bannerId: the click and the ad's link, or the snack that the
    // banner is an advertisement.
    void handleTap(const QString &bannerId);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void rebuildPages();
    void placeChildren();
    QString bannerLabel(const QString &bannerId) const;
    // Whether location is a page of the deep-link list that the active role may open.
    bool opensInApp(const QString &location) const;
    QCoro::Task<void> openWebLink(QString url);
    QCoro::Task<void> openInAppLocation(QString location);

    AdCarouselArgs m_args;
    std::unique_ptr<AdCubit> m_cubit;
    Subscription m_subscription;
    std::vector<AdBannerItem> m_banners;
    bool m_nepali = false;
    VornaPageView *m_view = nullptr;
    PageDots *m_dots;
    QWidget *m_watchedWindow = nullptr;
};

}  // namespace vorna
