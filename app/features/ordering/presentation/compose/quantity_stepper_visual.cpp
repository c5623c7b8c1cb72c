/*
 * Pictures a quantity as painted cylinders beside an animated figure, with a second row of empties
 * for an exchange. setQty() starts the figure's sequence at once but leaves the rows alone until a
 * timer fires partway through it, when showDisplayed() updates them. A newer quantity cancels the
 * waiting timer, so quick changes skip the values between. The rows lay out and paint themselves,
 * and animate just the cylinders that were added.
 */
#include "quantity_stepper_visual.h"

#include "core/bloc/media_settings.h"
#include "core/format/format_to_locale.h"
#include "core/illustration/cylinder_glyph.h"
#include "core/illustration/vorna_figure.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <vector>

namespace vorna {

namespace {

// Width over height of a glyph: one 22 high is about 12.7 wide. The 18.4 also divides the height
// in paintEvent(), and the two must agree or the space kept for a glyph no longer fits its
// drawing.
constexpr double kGlyphWidthRatio = 10.6 / 18.4;
constexpr int kGlyphGap = 4;
constexpr int kGrowMs = 260;
constexpr double kStepperFigureScale = 0.85;

// A row of painted cylinders, bottom-aligned; newly added ones grow and fade in. With a
// count above the drawn ones, "×" and the count follow them.
class CylinderGlyphRow final : public QWidget
{
public:
    CylinderGlyphRow(std::vector<int> heights, bool empty, qreal opacity, bool showsCount)
        : m_heights(std::move(heights))
        , m_empty(empty)
        , m_opacity(opacity)
        , m_showsCount(showsCount)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_grow.setDuration(kGrowMs);
        m_grow.setStartValue(0.0);
        m_grow.setEndValue(1.0);
        m_grow.setEasingCurve(QEasingCurve::OutBack);
        connect(&m_grow, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    // count cylinders of height; those beyond the old count grow in.
    void setCount(int count, int height)
    {
        // At least one cylinder is drawn, even for a count of 0. m_count keeps the real number for
        // the text after the row.
        const int drawn = std::clamp(count, 1, QuantityStepperVisual::kMaxDrawn);
        const int before = int(m_heights.size());
        m_heights.assign(std::size_t(drawn), height);
        m_count = count;
        // When both counts are within kMaxDrawn, going from 2 to 3 gives 2, so only the glyph at
        // index 2 grows. Going from 3 to 2 also gives 2, which is past the last index, so none
        // does.
        m_growFrom = drawn > before ? before : drawn;
        // A stopped animation counts as fully grown in paintEvent(), so with animations disabled
        // new cylinders appear at full size.
        if (drawn > before && !MediaSettings::of(this).disableAnimations)
            m_grow.start();
        else
            m_grow.stop();
        // The size hint depends on the number of glyphs and the count text, so the layout has to
        // ask for it again.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        int width = 0;
        int height = 0;
        for (int h : m_heights) {
            // Must match the step of x in paintEvent(). A glyph 30 high takes 18 after rounding
            // up, plus the gap of 4, so three need 66.
            width += int(std::ceil(h * kGlyphWidthRatio)) + kGlyphGap;
            height = std::max(height, h);
        }
        if (m_showsCount && m_count > QuantityStepperVisual::kMaxDrawn)
            width += QFontMetrics(countFont()).horizontalAdvance(countText()) + kGlyphGap;
        return {width, std::max(height, QFontMetrics(countFont()).height())};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VornaTheme &theme = VornaTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_opacity);
        const bool growing = m_grow.state() == QAbstractAnimation::Running;
        const double grown = growing ? m_grow.currentValue().toDouble() : 1.0;
        double x = 0;
        for (std::size_t index = 0; index < m_heights.size(); ++index) {
            const double h = m_heights[index];
            const double w = h * kGlyphWidthRatio;
            const double scale = int(index) >= m_growFrom ? std::max(0.0, grown) : 1.0;
            painter.save();
            // The origin moves to the bottom middle of the glyph's slot, so cylinders of different
            // heights share one ground line.
            painter.translate(x + w / 2, height());
            // The OutBack curve runs past 1 before it settles. The size may overshoot with it, but
            // the opacity is held within 0 to 1.
            if (int(index) >= m_growFrom)
                painter.setOpacity(m_opacity * std::clamp(grown, 0.0, 1.0));
            drawCylinderGlyph(painter, m_empty, theme.accent, theme.textPrimary, theme.surface,
                              h / 18.4 * scale);
            painter.restore();
            x += std::ceil(w) + kGlyphGap;
        }
        if (m_showsCount && m_count > QuantityStepperVisual::kMaxDrawn) {
            painter.setOpacity(1);
            painter.setFont(countFont());
            painter.setPen(theme.textPrimary);
            painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                             countText());
        }
    }

private:
    // Used for both measuring and painting, so the width reserved fits the text. The colour is
    // left unset because the painter's pen supplies it.
    QFont countFont() const { return smSemibold(QColor()).font(MediaSettings::of(this).textScale); }
    QString countText() const
    {
        return QStringLiteral("×") + formatNumberBasedOnLocale(this, m_count);
    }

    std::vector<int> m_heights;
    bool m_empty;
    qreal m_opacity;
    bool m_showsCount;
    // A row that never gets setCount(), like the stock, keeps 0 here and in m_growFrom. Its glyphs
    // still appear at full size, because its animation never runs.
    int m_count = 0;
    int m_growFrom = 0;
    QVariantAnimation m_grow;
};

}  // namespace

QuantityStepperVisual::QuantityStepperVisual(int qty, bool exchange, QWidget *parent)
    : QWidget(parent)
    , m_qty(qty)
    , m_exchange(exchange)
    , m_displayedQty(qty)
    , m_figure(new VornaFigure({.scale = kStepperFigureScale,
                                .seq = VorFigSeq::lift,
                                .seqMs = double(exchange ? 1800 : 1000)}))
    , m_order(new CylinderGlyphRow({}, false, 1.0, true))
    , m_stockLabel(
          new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}))
    , m_orderLabel(
          new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, Spacing::s8, 0, Spacing::s8);
    column->setSpacing(Spacing::s4);
    // The stock with the figure, and the order, each over its label: the two halves share
    // the width as the labels below do.
    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(Spacing::s12);
    auto *stock = new QHBoxLayout;
    stock->setSpacing(Spacing::s12);
    stock->addWidget(new CylinderGlyphRow({22, 20, 18}, false, 0.35, false), 0, Qt::AlignBottom);
    stock->addWidget(m_figure, 0, Qt::AlignBottom);
    stock->addStretch(1);
    pictures->addLayout(stock, 1);
    pictures->addWidget(m_order, 1, Qt::AlignLeft | Qt::AlignBottom);
    column->addLayout(pictures);
    // The labels share the width, so that neither breaks inside a word at large text.
    auto *labels = new QHBoxLayout;
    labels->setSpacing(Spacing::s12);
    labels->addWidget(m_stockLabel, 1);
    labels->addWidget(m_orderLabel, 1);
    column->addLayout(labels);
    if (m_exchange) {
        column->addWidget(new KitDivider);
        m_emptiesLabel =
            new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
        m_empties = new CylinderGlyphRow({}, true, 1.0, true);
        auto *empties = new QHBoxLayout;
        empties->setSpacing(Spacing::s12);
        empties->addWidget(m_emptiesLabel, 1, Qt::AlignVCenter);
        empties->addWidget(m_empties, 0, Qt::AlignRight | Qt::AlignVCenter);
        column->addLayout(empties);
    }
    // Fills the rows without the delay, and only after m_empties exists, so an exchange starts
    // with both rows set.
    showDisplayed(qty);
    relabel();
}

QuantityStepperVisual::~QuantityStepperVisual()
{
    // The timer's callback captures this, so it must not outlive the widget.
    if (m_pending)
        Clock::current().cancelTimer(*m_pending);
}

// Gives the wait before the rows change, as a share of the sequence's length: 1548 ms for a rise
// and 612 ms for a drop in an exchange, 800 ms and 340 ms otherwise. The bases repeat the seqMs
// values in setQty() and must change with them.
int QuantityStepperVisual::delayMs(bool exchange, bool rose)
{
    const double base = exchange ? 1800 : 1000;
    const double factor = !rose ? 0.34 : exchange ? 0.86 : 0.8;
    return int(std::lround(base * factor));
}

void QuantityStepperVisual::setQty(int qty)
{
    // Compares with the last requested quantity, not the displayed one, so repeating a request
    // does not restart the figure or the wait.
    if (qty == m_qty)
        return;
    const bool rose = qty > m_qty;
    m_qty = qty;
    const VorFigSeq seq = m_exchange ? VorFigSeq::exchange
                          : rose     ? VorFigSeq::lift
                                     : VorFigSeq::putback;
    VornaFigure::Args args = m_figure->args();
    args.seq = seq;
    // Two rises in a row use the same sequence; the new key still makes the arguments differ for
    // each change.
    args.seqKey = ++m_playCount;
    args.seqMs = seq == VorFigSeq::exchange ? 1800 : 1000;
    m_figure->setArgs(std::move(args));
    // From 1 to 2 and quickly on to 3, the timer for 2 is dropped and the rows go straight from 1
    // to 3.
    if (m_pending)
        Clock::current().cancelTimer(*m_pending);
    m_pending = Clock::current().startTimer(std::chrono::milliseconds(delayMs(m_exchange, rose)),
                                            [this, qty] {
                                                // Cleared first, so that neither setQty() nor the
                                                // destructor later cancels a timer that has already
                                                // fired.
                                                m_pending.reset();
                                                showDisplayed(qty);
                                            });
}

void QuantityStepperVisual::showDisplayed(int qty)
{
    m_displayedQty = qty;
    // The cast relies on the constructor, which puts a CylinderGlyphRow in m_order and, for an
    // exchange, in m_empties.
    static_cast<CylinderGlyphRow *>(m_order)->setCount(qty, 30);
    if (m_empties)
        static_cast<CylinderGlyphRow *>(m_empties)->setCount(qty, 26);
}

void QuantityStepperVisual::changeEvent(QEvent *event)
{
    // The labels hold text already translated, so a language change has to set them again.
    if (event->type() == QEvent::LanguageChange)
        relabel();
    QWidget::changeEvent(event);
}

void QuantityStepperVisual::relabel()
{
    m_stockLabel->setText(l10n::merchantStockLabel(this));
    m_orderLabel->setText(l10n::yourOrderLabel(this));
    if (m_emptiesLabel)
        m_emptiesLabel->setText(l10n::emptiesBackLabel(this));
}

}  // namespace vorna
