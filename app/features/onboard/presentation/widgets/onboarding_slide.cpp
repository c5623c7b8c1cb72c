#include "onboarding_slide.h"

#include "core/illustration/vorna_figure.h"
#include "core/theme/color_math.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"

#include <QLinearGradient>
#include <QPainter>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kSlidePadding = 24;
constexpr int kSlideTextMaxWidth = 640;
constexpr qreal kSlideFigureScale = 3.2;
// Where the picture's centre stands, as a share of the slide's height.
constexpr qreal kSlideFigureCentre = 0.3;
constexpr qreal kSlideHaloShare = 0.36;
// The gradient runs from clear at this share of the height to its darkest at the bottom.
constexpr qreal kSlideShadeStart = 0.35;
constexpr qreal kSlideShadeAlpha = 0.82;

// The darkest colour of the gradient over the brand colour.
QColor shadeOver(const VornaTheme &theme)
{
    return lerpColor(theme.primary, VornaColors::black, kSlideShadeAlpha);
}

VorFigCarry carryFor(int index)
{
    switch (index) {
    case 0:
        return VorFigCarry::bike;
    case 1:
        return VorFigCarry::shoulder;
    default:
        return VorFigCarry::trolley;
    }
}

}  // namespace

OnboardingSlide::OnboardingSlide(int index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_figure(new VornaFigure(
          {.carry = carryFor(index), .moving = index == 0, .color = VornaColors::white}, this))
    , m_scroll(new QScrollArea(this))
    , m_column(new QWidget)
    , m_columnLayout(new QVBoxLayout(m_column))
    , m_title(new KitText({}))
    , m_body(new KitText({}))
{
    // A picture: not tappable, not on the accessibility tree.
    m_figure->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_figure->setAccessibleName(QString());
    m_figure->setFocusPolicy(Qt::NoFocus);

    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_columnLayout->setContentsMargins(kSlidePadding, kSlidePadding, kSlidePadding, kSlidePadding);
    m_columnLayout->addStretch(1);
    m_columnLayout->addWidget(m_title);
    m_columnLayout->addWidget(m_body);
    m_scroll->setWidget(m_column);
    // The scroll area fills its widget's background; the page paints its own.
    m_column->setAutoFillBackground(false);
    // Where the texts start follows the height they take (a new language or text size).
    m_column->installEventFilter(this);
    applyStyles();
}

void OnboardingSlide::setTexts(const OnboardingSlideText &texts)
{
    m_title->setText(texts.title);
    m_body->setText(texts.body);
}

void OnboardingSlide::setPageScale(qreal scale)
{
    m_scale = scale;
    applyStyles();
    place();
}

void OnboardingSlide::setBottomInset(int inset)
{
    m_bottomInset = inset;
    place();
}

void OnboardingSlide::applyStyles()
{
    const qreal s = m_scale;
    m_title->setArgs({.text = m_title->text(), .style = [s](const VornaTheme &theme) {
                          return TextStyle{.family = QString::fromLatin1(kTextFamily),
                                           .size = 28 * s,
                                           .weight = 700,
                                           .height = 1.2,
                                           .color = readableOn(theme.accent, shadeOver(theme),
                                                               theme.textContrast)};
                      }});
    m_body->setArgs({.text = m_body->text(), .style = [s](const VornaTheme &theme) {
                         TextStyle style =
                             mdRegular(readableOn(withOpacity(VornaColors::white, 0.9),
                                                  shadeOver(theme), theme.textContrast));
                         style.size = 15 * s;
                         style.height = 1.45;
                         return style;
                     }});
    m_columnLayout->setSpacing(qRound(12 * s));
    VornaFigure::Args figure = m_figure->args();
    figure.scale = kSlideFigureScale * s;
    m_figure->setArgs(figure);
}

void OnboardingSlide::place()
{
    const QSize figure = m_figure->sizeHint();
    m_figure->setGeometry(
        QRect(QPoint(0, 0), figure)
            .translated((width() - figure.width()) / 2,
                        qRound(height() * kSlideFigureCentre) - figure.height() / 2));
    // Lines stop at a readable length on a wide window.
    const int textWidth = std::min(width(), kSlideTextMaxWidth + 2 * kSlidePadding);
    const int bottom = height() - m_bottomInset;
    // The texts start a little below the figure; where they would not fit there, they take
    // the gap up to the figure's foot before the area scrolls.
    const int figureFoot = qRound(height() * kSlideFigureCentre) + figure.height() / 2;
    const int below = qRound(height() * kSlideShadeStart) + figure.height() / 2;
    const int fitting = bottom - m_columnLayout->totalHeightForWidth(textWidth);
    const int top = std::min(bottom, std::max(figureFoot, std::min(below, fitting)));
    m_scroll->setGeometry(0, top, textWidth, std::max(0, bottom - top));
    // As tall as the area (frameless), so the texts sit at its bottom and no scroll bar
    // shows while they fit.
    m_column->setMinimumHeight(m_scroll->height());
}

void OnboardingSlide::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool OnboardingSlide::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_column && event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::eventFilter(watched, event);
}

void OnboardingSlide::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), theme.primary);
    // The picture: a halo behind the figure.
    const qreal halo = std::min(width(), height()) * kSlideHaloShare;
    const QPointF centre(width() / 2.0, height() * kSlideFigureCentre);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.primaryStrong);
    painter.drawEllipse(centre, halo, halo);
    painter.setBrush(withOpacity(theme.accent, 0.18));
    painter.drawEllipse(centre, halo * 0.72, halo * 0.72);

    QLinearGradient shade(0, height() * kSlideShadeStart, 0, height());
    shade.setColorAt(0, withOpacity(shadeOver(theme), 0));
    shade.setColorAt(0.45, withOpacity(shadeOver(theme), 0.85));
    shade.setColorAt(1, shadeOver(theme));
    painter.fillRect(rect(), shade);
}

}  // namespace vorna
