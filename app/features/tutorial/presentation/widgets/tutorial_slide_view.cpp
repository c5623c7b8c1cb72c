/*
 * Lays out and paints one slide by hand, without a Qt layout. place() works out the circle's
 * rectangle and the geometry of the two text children, and paintEvent then draws the circle and
 * icon from that stored rectangle. New contents, a resize or a changed appearance each lead back
 * to place(), as all three can alter the measurements.
 */
#include "tutorial_slide_view.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_text.h"

#include <QPainter>

#include <algorithm>

namespace vorna {

namespace {

// Shares of the window's width and height.
constexpr qreal kTutorialCircleShare = 0.28;
// In pixels: a window 400 wide gives a circle of 112, one 1000 wide would give 280 and is held at
// 160.
constexpr qreal kTutorialCircleMax = 160;
constexpr qreal kTutorialSideShare = 0.08;
constexpr qreal kTutorialGapShare = 0.03;
// A share of the circle's diameter, not of the window.
constexpr qreal kTutorialIconShare = 0.5;

}  // namespace

TutorialSlideView::TutorialSlideView(QWidget *parent)
    : KitWidget(parent)
    , m_title(new KitText({.style =
                               [](const VornaTheme &theme) {
                                   // The style is computed from the theme passed in, so the colour
                                   // belongs to that theme; family, weight and line height then
                                   // replace those of the base style.
                                   TextStyle style = xlSemibold(theme.textPrimary);
                                   style.family = QString::fromLatin1(kTextFamily);
                                   style.weight = 700;
                                   style.height = 1.25;
                                   return style;
                               },
                           .alignment = Qt::AlignHCenter},
                          this))
    , m_body(new KitText({.style =
                              [](const VornaTheme &theme) {
                                  TextStyle style = mdRegular(theme.textSecondary);
                                  style.height = 1.5;
                                  return style;
                              },
                          .alignment = Qt::AlignHCenter},
                         this))
{}

void TutorialSlideView::setSlide(const TutorialSlide &slide)
{
    m_slide = slide;
    m_title->setText(slide.title);
    m_body->setText(slide.body);
    // New texts can wrap to other heights, so the column is placed again; the update is needed
    // because the icon is painted here and is not a child widget.
    place();
    update();
}

void TutorialSlideView::place()
{
    // Spacing in shares of the window, the column centred in the slide.
    const QSize window = this->window()->size();
    const int side = qRound(window.width() * kTutorialSideShare);
    const int gap = qRound(window.height() * kTutorialGapShare);
    const int circle = qRound(std::min(window.width() * kTutorialCircleShare, kTutorialCircleMax));
    // Kept at 1 or more, as a slide narrower than its two margins would otherwise give a zero or
    // negative width.
    const int inner = std::max(1, width() - 2 * side);
    const int titleHeight = m_title->heightForWidth(inner);
    const int bodyHeight = m_body->heightForWidth(inner);
    const int total = circle + gap + titleHeight + gap + bodyHeight;
    // Centres the column but never starts it above the gap; contents too tall for the slide run
    // past its bottom. With a window of 400 by 800, a slide 600 high and texts of 30 and 60, the
    // total is 250: the circle starts at 175, the title at 311 and the body at 365.
    int top = std::max(gap, (height() - total) / 2);
    m_circle = QRect((width() - circle) / 2, top, circle, circle);
    top += circle + gap;
    m_title->setGeometry(side, top, inner, titleHeight);
    top += titleHeight + gap;
    m_body->setGeometry(side, top, inner, bodyHeight);
}

void TutorialSlideView::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    place();
}

void TutorialSlideView::appearanceChanged()
{
    KitWidget::appearanceChanged();
    // A different appearance can change the text heights, which moves everything below the circle
    // and the centring too.
    place();
}

void TutorialSlideView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(m_circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme().primaryTint);
    painter.drawEllipse(circle);
    const qreal icon = circle.width() * kTutorialIconShare;
    paintVornaIcon(painter, circle, m_slide.icon, icon,
                   readableOn(theme().primaryOnSurface, theme().primaryTint, theme().textContrast));
}

}  // namespace vorna
