/*
 * Draws one checklist step as a state icon with a wrapping label beside it. labelBox() serves both
 * the size hints and the painting, so the label wraps the same way in each. The label and the done
 * state are set only in the constructor, so a step that changes needs a new row.
 */
#include "checklist_row.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr int kChecklistRowMinHeight = ControlSize::h48;
constexpr int kChecklistRowIcon = IconSize::s22;
constexpr int kChecklistRowGap = Spacing::s12;
constexpr int kChecklistRowPadding = Spacing::s4;
constexpr int kChecklistRowTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

// A done row drops onTap and gives the base an empty action, which is what makes it untappable.
ChecklistRow::ChecklistRow(QString label, bool done, std::function<void()> onTap, QWidget *parent)
    : KitPressable(done ? std::function<void()>() : std::move(onTap), parent)
    , m_label(std::move(label))
    , m_done(done)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    readName();
}

QFont ChecklistRow::labelFont() const
{
    QFont font = fontOf(smMedium(theme().textPrimary));
    font.setStrikeOut(m_done);
    return font;
}

QRectF ChecklistRow::labelBox(int width) const
{
    const qreal left = kChecklistRowPadding + kChecklistRowIcon + kChecklistRowGap;
    const qreal textWidth = std::max<qreal>(1, width - left - kChecklistRowPadding);
    const QRectF measured =
        QFontMetricsF(labelFont())
            .boundingRect(QRectF(0, 0, textWidth, 1e6), kChecklistRowTextFlags, m_label);
    const qreal height = std::max<qreal>(kChecklistRowMinHeight,
                                         std::ceil(measured.height()) + 2 * kChecklistRowPadding);
    return {left, 0, textWidth, height};
}

int ChecklistRow::heightForWidth(int width) const
{
    return int(labelBox(width).height());
}

QSize ChecklistRow::sizeHint() const
{
    // The lower bound keeps a row that is still very narrow from asking for the height of a label
    // broken into many short lines.
    const int width = std::max(this->width(), kChecklistRowMinHeight * 4);
    return {width, heightForWidth(width)};
}

QSize ChecklistRow::minimumSizeHint() const
{
    return {kChecklistRowMinHeight, kChecklistRowMinHeight};
}

void ChecklistRow::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    // Muted, yet readable on the card.
    const QColor muted = readableOn(colors.textMuted, colors.surface, colors.textContrast);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QRectF icon(kChecklistRowPadding, (box.height() - kChecklistRowIcon) / 2,
                      kChecklistRowIcon, kChecklistRowIcon);
    if (m_done) {
        paintVornaIcon(painter, icon, {QStringLiteral("check_circle")}, kChecklistRowIcon,
                       colors.primaryOnSurface);
    } else {
        paintVornaIcon(painter, icon, {QStringLiteral("radio_button_unchecked")}, kChecklistRowIcon,
                       muted);
    }
    QRectF text = labelBox(width());
    // Stretched to the real row height, so the label stays centred beside the icon when the layout
    // gives more than was asked for.
    text.setHeight(box.height());
    painter.setFont(labelFont());
    painter.setPen(m_done ? muted : colors.textPrimary);
    painter.drawText(text, kChecklistRowTextFlags, m_label);
    paintFocusRing(painter, box, Radius::r8);
}

void ChecklistRow::readName()
{
    setAccessibleName(m_label + u", " +
                      (m_done ? l10n::stepStateDone(this) : l10n::stepStateNotYet(this)));
}

void ChecklistRow::changeEvent(QEvent *event)
{
    // The state text is looked up through this widget, so a new parent is treated like a new
    // language.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readName();
    KitPressable::changeEvent(event);
}

void ChecklistRow::appearanceChanged()
{
    // The label's font may have changed, and with it the wrapped height.
    updateGeometry();
    update();
}

}  // namespace vorna
