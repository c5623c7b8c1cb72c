#include "tutorial_slide_view.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_text.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

// Shares of the window's width and height.
constexpr qreal kTutorialCircleShare = 0.28;
constexpr qreal kTutorialCircleMax = 160;
constexpr qreal kTutorialSideShare = 0.08;
constexpr qreal kTutorialGapShare = 0.03;
constexpr qreal kTutorialIconShare = 0.5;

}  // namespace

TutorialSlideView::TutorialSlideView(QWidget *parent)
    : KitWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_circle(new QWidget)
    , m_title(new KitText({.style =
                               [](const VornaTheme &theme) {
                                   TextStyle style = xlSemibold(theme.textPrimary);
                                   style.family = QString::fromLatin1(kTextFamily);
                                   style.weight = 700;
                                   style.height = 1.25;
                                   return style;
                               },
                           .alignment = Qt::AlignHCenter}))
    , m_body(new KitText({.style =
                              [](const VornaTheme &theme) {
                                  TextStyle style = mdRegular(theme.textSecondary);
                                  style.height = 1.5;
                                  return style;
                              },
                          .alignment = Qt::AlignHCenter}))
{
    m_circle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_layout->addStretch(1);
    m_layout->addWidget(m_circle, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_title);
    m_layout->addWidget(m_body);
    m_layout->addStretch(1);
}

void TutorialSlideView::setSlide(const TutorialSlide &slide)
{
    m_slide = slide;
    m_title->setText(slide.title);
    m_body->setText(slide.body);
    update();
}

void TutorialSlideView::applySpacing()
{
    const QSize window = this->window()->size();
    const int side = qRound(window.width() * kTutorialSideShare);
    const int gap = qRound(window.height() * kTutorialGapShare);
    m_layout->setContentsMargins(side, gap, side, gap);
    m_layout->setSpacing(gap);
    const int circle = qRound(std::min(window.width() * kTutorialCircleShare, kTutorialCircleMax));
    m_circle->setFixedSize(circle, circle);
}

QRectF TutorialSlideView::circleRect() const
{
    return QRectF(m_circle->geometry());
}

void TutorialSlideView::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    applySpacing();
}

void TutorialSlideView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = circleRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme().primaryTint);
    painter.drawEllipse(circle);
    const qreal icon = circle.width() * kTutorialIconShare;
    paintVornaIcon(painter, circle, m_slide.icon, icon,
                   readableOn(theme().primaryOnSurface, theme().primaryTint));
}

}  // namespace vorna
