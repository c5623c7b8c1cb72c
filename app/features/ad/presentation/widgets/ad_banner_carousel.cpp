/*
 * Turns the ads held by an AdCubit into swipeable banner pages with dots below, and carries out
 * what a tap on a banner asks for. Cubit states, language changes and showing the widget lead to
 * refresh(), which rebuilds the pages only when the banners or the language differ from those on
 * show. Placement is separate: placeChildren() sets the geometry of the view and the dots after a
 * rebuild or a resize. Taps arrive from the page view, pass through the banner's tap() and end in
 * handleTap(), which finds the ad again by its id.
 */
#include "ad_banner_carousel.h"

#include "ad_banner.h"

#include "features/ad/data/models/ad_banners.h"
#include "features/ad/presentation/ad_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/deep_link/deep_link_hosts.h"
#include "core/format/format_to_locale.h"
#include "core/frame/page_dots.h"
#include "core/frame/vorna_page_view.h"
#include "core/layout/vorna_layout.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/opener_identity.h"
#include "core/openers/url_launcher.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace vorna {

namespace {

// The current page's dot in the brand colour, the others grey, on a pill of the surface colour:
// they read the same on any page the carousel sits on (the order-placed page is brand-coloured).
constexpr ColorRole kAdDotActive = ColorRole::primaryOnSurface;
constexpr ColorRole kAdDotInactive = ColorRole::textTertiary;
constexpr int kAdDotsPadding = 6;

}  // namespace

AdBannerCarousel::AdBannerCarousel(AdCarouselArgs args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_cubit(std::make_unique<AdCubit>(m_args.placement))
    , m_dots(new PageDots({.count = 0, .active = kAdDotActive, .inactive = kAdDotInactive}, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ProviderScope::of(this).provide<AdCubit>(m_cubit.get());
    m_subscription = m_cubit->listen([this](const AdState &) { refresh(); });
    // This first refresh() builds the view before load() starts, so there are pages to show while
    // the ads are on their way.
    refresh();
    m_cubit->load(m_args.dealerId);
}

AdBannerCarousel::~AdBannerCarousel()
{
    // The subscription goes before the cubit closes, so that no late state calls refresh() on a
    // carousel that is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

AdBanner *AdBannerCarousel::banner(int index) const
{
    if (!m_view || index < 0 || index >= m_view->count())
        return nullptr;
    // The cast holds because rebuildPages() adds nothing but AdBanner pages to the view; a new
    // kind of page would break it.
    return static_cast<AdBanner *>(m_view->page(index));
}

int AdBannerCarousel::bannerHeight() const
{
    if (m_args.height)
        return *m_args.height;
    // A height given in the arguments wins. Otherwise the whole widget is 150 + 25 = 175 high at
    // phone size and 225 elsewhere, the strip for the dots included.
    return VornaLayout::isPhoneSized(this) ? kPhoneHeight : kDefaultHeight;
}

void AdBannerCarousel::refresh()
{
    const bool nepali = isNepali(this);
    std::vector<AdBannerItem> banners = adsToBanners(m_cubit->ads(), m_args.fit, nepali);
    setFixedHeight(bannerHeight() + kDotsStrip);
    // The language is compared as well because the labels depend on it even where the banners are
    // equal. Skipping the rebuild keeps the current page, which a rebuild would set back to the
    // first.
    if (m_view && banners == m_banners && nepali == m_nepali)
        return;
    m_banners = std::move(banners);
    // Must be set before rebuildPages(), since bannerLabel() picks the title's language from it.
    m_nepali = nepali;
    rebuildPages();
}

// A banner whose id matches no ad, or whose ad has an empty title, is labelled with the general
// advertisement text, so the label handed to the banner has a fallback.
QString AdBannerCarousel::bannerLabel(const QString &bannerId) const
{
    const std::vector<AdModel> ads = m_cubit->ads();
    const auto ad = std::find_if(ads.begin(), ads.end(),
                                 [&bannerId](const AdModel &each) { return each.id == bannerId; });
    const QString title = ad == ads.end() ? QString() : ad->titleFor(m_nepali);
    return title.isEmpty() ? l10n::thisIsAnAdvertisement(this) : title;
}

void AdBannerCarousel::rebuildPages()
{
    // The connections made on the old view end with it, so a rebuild never leaves two views
    // reporting page changes.
    delete m_view;
    m_view = new VornaPageView(this);
    m_view->setSwipeEnabled(true);
    // Reads m_view and its current index when a key is pressed, so the step is counted from the
    // page shown then.
    const auto step = [this](int by) {
        m_view->animateToPage(m_view->currentIndex() + by, VornaPageView::kSwipeSettleMs,
                              QEasingCurve::OutCubic);
    };
    for (const AdBannerItem &item : m_banners) {
        m_view->addPage(new AdBanner({.item = item,
                                      .label = bannerLabel(item.id),
                                      .onTap = [this, id = item.id] { handleTap(id); },
                                      .onStep = step}));
    }
    connect(m_view, &VornaPageView::pageChanged, this, [this](int index) {
        m_dots->setCurrent(index);
        // The keyboard stays on the carousel as its pages turn.
        if (QWidget *focused = focusWidget(); focused && isAncestorOf(focused))
            banner(index)->setFocus(Qt::TabFocusReason);
        m_cubit->onPageChanged(index);
    });
    connect(m_view, &VornaPageView::tapped, this, [this](int index) {
        // Goes through the banner's tap() instead of calling handleTap() directly, so mouse and
        // keyboard share the one onTap action.
        if (AdBanner *tapped = banner(index))
            tapped->tap();
    });
    PageDots::Args dots{
        .count = int(m_banners.size()), .active = kAdDotActive, .inactive = kAdDotInactive};
    m_dots->setArgs(dots);
    m_dots->setCurrent(0);
    placeChildren();
    // Qt keeps a child hidden when it is created after its parent was shown, so a view made by a
    // later rebuild needs this call.
    m_view->show();
}

void AdBannerCarousel::placeChildren()
{
    // At a width of 400 the margins leave 368. A requested width of 300 is centred at x = 50; with
    // none, or one above 368, the banner starts at x = 16. A carousel narrower than both margins
    // gets 0, not a negative width.
    const int available = std::max(0, width() - 2 * kSideMargin);
    const int bannerWidth = m_args.width ? std::min(*m_args.width, available) : available;
    const int height = bannerHeight();
    if (m_view)
        m_view->setGeometry((width() - bannerWidth) / 2, 0, bannerWidth, height);
    const QSize dots = m_dots->sizeHint();
    // Centres the dots in the strip: with banners 200 high and dots 7 high they start at y = 200 +
    // (25 - 7) / 2 = 209.
    m_dots->setGeometry((width() - dots.width()) / 2, height + (kDotsStrip - dots.height()) / 2,
                        dots.width(), dots.height());
}

void AdBannerCarousel::paintEvent(QPaintEvent *)
{
    if (m_banners.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VornaTheme::of(this).surface);
    // The pill reaches 6 pixels past the dots at the sides and 3 above and below. Half its height
    // as the radius makes the ends round: dots 7 high give a pill of 13 and a radius of 6.5.
    const QRectF pill =
        QRectF(m_dots->geometry())
            .adjusted(-kAdDotsPadding, -kAdDotsPadding / 2.0, kAdDotsPadding, kAdDotsPadding / 2.0);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
}

void AdBannerCarousel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

bool AdBannerCarousel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LanguageChange:
        refresh();
        break;
    case QEvent::Show:
        // The default height follows the window; the house banners may have been found since.
        if (window() != m_watchedWindow) {
            // A carousel moved to another window must stop listening to the old one, or that
            // window's resizes would go on setting its height.
            if (m_watchedWindow)
                m_watchedWindow->removeEventFilter(this);
            m_watchedWindow = window();
            m_watchedWindow->installEventFilter(this);
        }
        refresh();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool AdBannerCarousel::eventFilter(QObject *watched, QEvent *event)
{
    // Only a default height depends on the window, so a fixed one is left alone. The event is not
    // consumed here, and the window still handles its own resize.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize && !m_args.height) {
        setFixedHeight(bannerHeight() + kDotsStrip);
        placeChildren();
    }
    return QWidget::eventFilter(watched, event);
}

void AdBannerCarousel::handleTap(const QString &bannerId)
{
    const std::vector<AdModel> ads = m_cubit->ads();
    const auto ad = std::find_if(ads.begin(), ads.end(),
                                 [&bannerId](const AdModel &each) { return each.id == bannerId; });
    if (ad != ads.end()) {
        // The click is recorded before the target is looked at, so an ad without a usable link
        // counts too.
        launch(m_cubit->recordClick(*ad));
        const AdTarget &target = ad->target;
        if (target.type == u"url" && !target.value.isEmpty())
            return launch(openWebLink(target.value));
        if (target.type == u"deeplink" && opensInApp(target.value))
            return launch(openInAppLocation(target.value));
    }
    // Reached when no ad has this id, or when its target is empty, of another type or not open to
    // the current role. The branches above return, so a tap opens a link or shows the snack, not
    // both.
    showSnack(this, l10n::thisIsAnAdvertisement(this), SnackType::success);
}

bool AdBannerCarousel::opensInApp(const QString &location) const
{
    // Server text opens only a page that links may open, and only one for the role the user
    // works in now.
    const std::optional<DeepLink> link = DeepLink::parse(location, DeepLinkHosts::web());
    const PageLink *page = link ? link->as<PageLink>() : nullptr;
    if (!page)
        return false;
    const std::optional<NotificationAudience> audience = page->audience();
    // A page without an audience is open to both this role and others; one with an audience must
    // match the current role exactly.
    return !audience || *audience == currentAudience(this);
}

QCoro::Task<void> AdBannerCarousel::openWebLink(QString url)
{
    const Owner owner(this);
    UrlLauncher launcher;
    // Server text opens web pages only, never another kind of link.
    QCoro::Task<bool> opening = launcher.open(this, url, LinkScope::web());
    co_await owner.call(std::move(opening));
}

QCoro::Task<void> AdBannerCarousel::openInAppLocation(QString location)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    // Without a navigator the tap ends here quietly, as handleTap() has already returned and shows
    // no snack.
    if (!navigator)
        co_return;
    QCoro::Task<std::any> pushing = navigator->push(location);
    co_await owner.call(std::move(pushing));
}

}  // namespace vorna
