/*
 * Lays out and paints the strip by hand, without a Qt layout. The icon sits at a fixed place on
 * the left, the button is placed from the right edge, and the text gets what lies between, so the
 * button must be placed before the text box is computed. Changes of label, language or appearance
 * lead to new sizes and a new placement. Texts are fetched only while the strip is visible, and
 * showing it catches up on what was set earlier.
 */
#include "impersonation_strip.h"

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kStripPadLeft = 16;
constexpr int kStripPadTop = 6;
constexpr int kStripPadRight = 8;
constexpr int kStripPadBottom = 6;
constexpr int kStripIcon = 18;
constexpr int kStripIconGap = 8;
constexpr int kStripBackGap = 8;
constexpr int kStripBackPadAcross = 8;
constexpr int kStripBackPadDown = 4;
constexpr qreal kStripTextSize = 13.5;
constexpr int kStripTextWeight = 600;
constexpr int kStripBackWeight = 700;

// Starts from the shared small semibold style and overrides only size and weight.
TextStyle stripTextStyle()
{
    TextStyle style = smSemibold(VornaColors::white);
    style.size = kStripTextSize;
    style.weight = kStripTextWeight;
    return style;
}

TextStyle backLabelStyle()
{
    TextStyle style = smSemibold(VornaColors::white);
    style.weight = kStripBackWeight;
    return style;
}

// The compact white text button of the strip; dimmed while disabled.
class StripBackButton final : public KitPressable
{
public:
    using KitPressable::KitPressable;

    QString label() const { return l10n::signInAsBack(this); }

    QSize sizeHint() const override
    {
        // The wider of advance and bounding box is used, so the label is not cut. A label 83.4
        // wide gives 84 + 1 + 16 = 101 pixels, and a line height of 20 gives 20 + 8 = 28.
        const QFontMetricsF metrics(fontOf(backLabelStyle()));
        // Shaped Devanagari can reach past its advance.
        const qreal text =
            std::max(metrics.horizontalAdvance(label()), metrics.boundingRect(label()).width());
        return {qCeil(text) + 1 + 2 * kStripBackPadAcross,
                qCeil(backLabelStyle().lineHeight(textScale())) + 2 * kStripBackPadDown};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        TextStyle style = backLabelStyle();
        if (!isTapEnabled())
            style.color = withOpacity(style.color, 0.6);
        painter.setFont(fontOf(style));
        painter.setPen(style.color);
        painter.drawText(rect(), Qt::AlignCenter, label());
        // Half the height as radius rounds the ends of the focus ring fully.
        paintFocusRing(painter, QRectF(rect()), height() / 2.0, VornaColors::white);
    }
};

}  // namespace

ImpersonationStrip::ImpersonationStrip(std::function<void()> onBack, QWidget *parent)
    : KitWidget(parent)
    , m_back(new StripBackButton(std::move(onBack), this))
{
    // With a fixed vertical policy a layout keeps the strip at its hinted height and gives spare
    // height to others.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ImpersonationStrip::setLabel(const QString &label)
{
    // Stored even while the strip is hidden; readTexts then returns early and the show event picks
    // the label up.
    m_label = label;
    readTexts();
}

void ImpersonationStrip::setBackEnabled(bool enabled)
{
    m_back->setTapEnabled(enabled);
    // The dimmed colour is chosen while painting, so the button has to be repainted.
    m_back->update();
}

QString ImpersonationStrip::text() const
{
    // Built anew on each call from the stored label, so it follows the current language.
    return l10n::signInAsBanner(this, m_label);
}

void ImpersonationStrip::readTexts()
{
    // Texts are read once the strip stands in the window, where the localizations are.
    if (!isVisible())
        return;
    setAccessibleName(text());
    // The whole text where the strip cuts it.
    setToolTip(text());
    // The cast holds because the constructor makes m_back as a StripBackButton and nothing
    // reassigns it.
    m_back->setAccessibleName(static_cast<StripBackButton *>(m_back)->label());
    m_back->updateGeometry();
    // A new label may have another width, and with no layout here the button must be moved by
    // hand.
    placeBack();
    updateGeometry();
    update();
}

void ImpersonationStrip::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // The widget already counts as visible during its show event, so the check in readTexts
    // passes.
    readTexts();
}

QSize ImpersonationStrip::sizeHint() const
{
    const int line = qCeil(stripTextStyle().lineHeight(textScale()));
    // The tallest of icon, text line and button sets the row. With a line of 19 and a button of 28
    // the row is 28 and the strip 6 + 28 + 6 = 40 high.
    const int row = std::max({kStripIcon, line, m_back->sizeHint().height()});
    // The text's own width is left out on purpose of the sum, as the text can be cut to fit; a
    // button 101 wide gives 159.
    return {kStripPadLeft + kStripIcon + kStripIconGap + kStripBackGap +
                m_back->sizeHint().width() + kStripPadRight,
            kStripPadTop + row + kStripPadBottom};
}

QSize ImpersonationStrip::minimumSizeHint() const
{
    // Equal to the hint, so a layout does not shrink the strip below the room for icon and button.
    return sizeHint();
}

void ImpersonationStrip::placeBack()
{
    const QSize size = m_back->sizeHint();
    const int rowHeight = height() - kStripPadTop - kStripPadBottom;
    // Right-aligned and centred in the row: in a strip of 400 by 40, a button of 101 by 28 stands
    // at x = 400 - 8 - 101 = 291 and y = 6.
    m_back->setGeometry(width() - kStripPadRight - size.width(),
                        kStripPadTop + (rowHeight - size.height()) / 2, size.width(),
                        size.height());
}

QRectF ImpersonationStrip::textBox() const
{
    const qreal left = kStripPadLeft + kStripIcon + kStripIconGap;
    // Reads the button's placed geometry. With the button at 291 the text runs from 42 to 283,
    // which is 241 wide; a strip too narrow for text gives 0, not a negative width.
    const qreal right = m_back->geometry().left() - kStripBackGap;
    return {left, qreal(kStripPadTop), std::max<qreal>(0, right - left),
            qreal(height() - kStripPadTop - kStripPadBottom)};
}

void ImpersonationStrip::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placeBack();
}

void ImpersonationStrip::appearanceChanged()
{
    KitWidget::appearanceChanged();
    // The button's size depends on the text scale, so its hint and place are renewed along with
    // the strip's own hint.
    m_back->updateGeometry();
    placeBack();
    updateGeometry();
}

void ImpersonationStrip::changeEvent(QEvent *event)
{
    // A hidden strip skips this and reads the new language when it is next shown.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

void ImpersonationStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), theme().dangerSolid);
    const QRectF row(kStripPadLeft, kStripPadTop, kStripIcon,
                     height() - kStripPadTop - kStripPadBottom);
    paintVornaIcon(painter, row, {QStringLiteral("admin_panel_settings"), true}, kStripIcon,
                   VornaColors::white);
    const TextStyle style = stripTextStyle();
    const QFont font = fontOf(style);
    const QRectF box = textBox();
    painter.setFont(font);
    painter.setPen(style.color);
    // Cut to the box measured with the same font that draws it; the tooltip still carries the full
    // text.
    const QString shown = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

}  // namespace vorna
