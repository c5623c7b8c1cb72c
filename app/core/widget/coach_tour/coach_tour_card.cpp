/*
 * Builds and lays out the card by hand, without a Qt layout. showStep fills in the texts and the
 * button label, and layoutFor then measures them, so showStep has to come first. The header and
 * the button keep their full height while the title and body share a scroll area that takes
 * whatever height is left. The two private button classes paint themselves and pass taps to the
 * callbacks given to the constructor.
 */
#include "coach_tour_card.h"

#include "core/format/format_to_locale.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"

#include <QAccessible>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kTourCardPadH = 14;
constexpr int kTourCardPadV = 13;
constexpr qreal kTourCardRadius = 12;
constexpr int kTourCloseDisc = 22;
constexpr int kTourCloseTarget = 44;
constexpr int kTourCloseIcon = 13;
constexpr int kTourTitleGap = 7;
constexpr int kTourBodyGap = 4;
constexpr int kTourButtonGap = 2;
constexpr int kTourButtonMinHeight = 48;
constexpr int kTourButtonPadH = 4;
constexpr int kTourChevron = 16;
const QColor kTourCardColor = hexColor(0x221613);

// A light text as painted on the card, readable there at the theme's ratio.
QColor onTourCard(const VornaTheme &theme, const QColor &ink)
{
    // The ink may be translucent, so it is first blended with the card colour; the contrast check
    // then works on the colour the reader sees.
    return readableOn(composeOver(ink, kTourCardColor), kTourCardColor, theme.textContrast);
}

TextStyle tourStyle(qreal size, int weight, qreal height, const QColor &color)
{
    TextStyle style = smRegular(color);
    style.size = size;
    style.weight = weight;
    style.height = height;
    return style;
}

// The 22-pixel close disc inside a 44-pixel target.
class TourCloseButton final : public KitPressable
{
public:
    TourCloseButton(std::function<void()> onTap, QWidget *parent)
        : KitPressable(std::move(onTap), parent)
    {
        setFixedSize(kTourCloseTarget, kTourCloseTarget);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc(QPointF(rect().center()) -
                              QPointF(kTourCloseDisc / 2.0, kTourCloseDisc / 2.0),
                          QSizeF(kTourCloseDisc, kTourCloseDisc));
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(VornaColors::white, 0.24));
        painter.drawEllipse(disc);
        paintVornaIcon(painter, disc, {QStringLiteral("close")}, kTourCloseIcon,
                       VornaColors::white);
        // The focus ring lies 3 pixels outside the disc, 28 across, and so still fits in the
        // 44-pixel widget without being clipped.
        if (hasFocus())
            paintFocusRing(painter, disc.adjusted(-3, -3, 3, 3), kTourCloseDisc,
                           VornaColors::white);
    }
};

// The step's button: its label in the accent, a chevron after it on all but the last step.
class TourNextButton final : public KitPressable
{
public:
    TourNextButton(std::function<void()> onTap, QWidget *parent)
        : KitPressable(std::move(onTap), parent)
    {}

    void setLabel(const QString &label, bool chevron)
    {
        m_label = label;
        m_chevron = chevron;
        setAccessibleName(label);
        // The chevron and the label both change the width, so the size hint is out of date from
        // here on.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontOf(labelStyle()));
        // A label 40 pixels wide with a chevron gives 40 + 16 + 8 = 64.
        const qreal width = metrics.horizontalAdvance(m_label) + (m_chevron ? kTourChevron : 0) +
                            2 * kTourButtonPadH;
        // Grows with large fonts: a 16-pixel line stays at the minimum of 48, a 30-pixel line
        // gives 54.
        const qreal height = std::max<qreal>(kTourButtonMinHeight, metrics.height() + 24);
        // Rounded up so that a fraction of a pixel never cuts the label.
        return QSize(int(std::ceil(width)), int(std::ceil(height)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const TextStyle style = labelStyle();
        painter.setFont(fontOf(style));
        painter.setPen(style.color);
        QRectF box = QRectF(rect()).adjusted(kTourButtonPadH, 0, -kTourButtonPadH, 0);
        // The chevron takes the right end and the text box shrinks to its left edge. In a button
        // 64 wide the box runs from 4 to 60, the chevron from 44 to 60, and a 40-pixel label fills
        // 4 to 44, matching sizeHint.
        if (m_chevron) {
            const QRectF chevron(box.right() - kTourChevron, box.center().y() - kTourChevron / 2.0,
                                 kTourChevron, kTourChevron);
            paintVornaIcon(painter, chevron, {QStringLiteral("chevron_right")}, kTourChevron,
                           style.color);
            box.setRight(chevron.left());
        }
        painter.drawText(box, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, m_label);
        if (hasFocus())
            paintFocusRing(painter, QRectF(rect()), 8, VornaColors::white);
    }

private:
    // Built anew on each call, so measuring and painting both use the current theme's accent.
    TextStyle labelStyle() const { return tourStyle(13, 700, 1.2, theme().accent); }

    QString m_label;
    bool m_chevron = true;
};

}  // namespace

CoachTourCard::CoachTourCard(Args args, QWidget *parent)
    : QWidget(parent)
{
    m_counter = new KitText({.style =
                                 [](const VornaTheme &theme) {
                                     return tourStyle(
                                         10.5, 700, 1.2,
                                         onTourCard(theme, withOpacity(VornaColors::white, 0.54)));
                                 },
                             .letterSpacing = 0.07 * 10.5},
                            this);
    m_close = new TourCloseButton(std::move(args.onClose), this);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Together with the fill settings below, this lets the card's painted background show through
    // the scroll area.
    m_scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    m_texts = new QWidget;
    m_texts->setAutoFillBackground(false);
    m_title = new KitText(
        {.style = [](const VornaTheme &) { return tourStyle(14.5, 700, 1.3, VornaColors::white); }},
        m_texts);
    m_body = new KitText({.style =
                              [](const VornaTheme &theme) {
                                  // The alpha byte 0xD1 is 209 of 255, white at about 82 percent,
                                  // which onTourCard blends with the card before checking
                                  // contrast.
                                  return tourStyle(12.5, 400, 1.4,
                                                   onTourCard(theme, QColor::fromRgba(0xD1FFFFFF)));
                              }},
                         m_texts);
    m_scroll->setWidget(m_texts);
    m_next = new TourNextButton(std::move(args.onNext), this);
}

void CoachTourCard::showStep(int step, int count, const QString &title, const QString &body,
                             const QString &nextLabel, const QString &doneLabel,
                             const QString &closeLabel)
{
    // Step 0 of 5 reads "1 / 5" before the locale's formatting is applied.
    m_counter->setText(formatDigitsBasedOnLocale(
        this, formatTextBasedOnLocale(this, QStringLiteral("%1 / %2").arg(step + 1).arg(count))));
    m_counter->setAccessibleName(m_counter->text());
    m_close->setAccessibleName(closeLabel);
    m_close->setToolTip(closeLabel);
    // Compared before the title is overwritten. The overlay calls showStep again each time the
    // target moves, and without this test a screen reader would be told of the same title
    // repeatedly.
    const bool titleChanged = m_title->text() != title;
    m_title->setText(title);
    m_title->setAccessibleName(title);
    m_body->setText(body);
    m_body->setAccessibleName(body);
    const bool last = step + 1 >= count;
    // The cast holds because the constructor always stores a TourNextButton in m_next.
    static_cast<TourNextButton *>(m_next)->setLabel(last ? doneLabel : nextLabel, !last);
    if (titleChanged && QAccessible::isActive()) {
        QAccessibleEvent event(m_title, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString CoachTourCard::counterText() const
{
    return m_counter->text();
}

QString CoachTourCard::titleText() const
{
    return m_title->text();
}

int CoachTourCard::layoutFor(int width, int maxHeight)
{
    // Clamped at zero so that a very narrow card does not produce negative widths below.
    const int inner = std::max(0, width - 2 * kTourCardPadH);
    // The header is at least as high as the 22-pixel disc; the rest of the 44-pixel target
    // overlaps the padding and the gap instead of making the card taller.
    const int header = std::max(kTourCloseTarget - 2 * 11, m_counter->heightForWidth(inner));
    const int titleHeight = m_title->heightForWidth(inner);
    const int bodyHeight = m_body->heightForWidth(inner);
    const int texts = titleHeight + kTourBodyGap + bodyHeight;
    const QSize button = m_next->sizeHint();
    // Everything but the texts. With a 22-pixel header and a 48-pixel button this is 26 + 22 + 7 +
    // 2 + 48 = 105, so a limit of 200 leaves 95 for the texts; texts of 120 then scroll and the
    // card is 200 high.
    const int fixed = 2 * kTourCardPadV + header + kTourTitleGap + kTourButtonGap + button.height();
    const int textsShown = std::clamp(maxHeight - fixed, 0, texts);
    const int height = fixed + textsShown;

    int y = kTourCardPadV;
    // At width 300 inner is 272: the counter ends at 242 and the close target starts at 253, so
    // the two do not overlap.
    m_counter->setGeometry(kTourCardPadH, y, std::max(0, inner - kTourCloseTarget), header);
    // The 44-pixel target reaches 11 pixels past the disc on every side.
    m_close->move(width - kTourCardPadH - kTourCloseTarget + 11,
                  y + header / 2 - kTourCloseTarget / 2);
    y += header + kTourTitleGap;
    const bool scrolls = textsShown < texts;
    // The scroll bar takes its width from the texts, which are therefore measured again below;
    // narrower lines may wrap into more height, and the scrolling absorbs that.
    const int textWidth =
        scrolls ? std::max(0, inner - m_scroll->verticalScrollBar()->sizeHint().width()) : inner;
    m_title->setGeometry(0, 0, textWidth, m_title->heightForWidth(textWidth));
    m_body->setGeometry(0, m_title->height() + kTourBodyGap, textWidth,
                        m_body->heightForWidth(textWidth));
    // QRect::bottom() is the last row inside the rectangle, hence the added 1.
    m_texts->resize(textWidth, m_body->geometry().bottom() + 1);
    // Set explicitly to match the width chosen above; a bar appearing on its own would cover part
    // of the wrapped text.
    m_scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_scroll->setGeometry(kTourCardPadH, y, inner, textsShown);
    y += textsShown + kTourButtonGap;
    m_next->setGeometry(width - kTourCardPadH - button.width(), y, button.width(), button.height());
    resize(width, height);
    return height;
}

// Paints just the rounded background. The shadow falls outside these bounds, so CoachTourOverlay
// draws it.
void CoachTourCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTourCardColor);
    painter.drawRoundedRect(QRectF(rect()), kTourCardRadius, kTourCardRadius);
}

}  // namespace vorna
