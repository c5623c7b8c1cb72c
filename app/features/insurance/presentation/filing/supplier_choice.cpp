/*
 * Shows a selectable card whose text is a child widget, while the border, radio mark and focus
 * ring are painted by hand. The layout's margins and the painting share the same constants, so
 * they must change together. A tap only runs the given callback; the selection changes through
 * setSelected.
 */
#include "supplier_choice.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kSupplierRadio = 20;
constexpr int kSupplierPadding = 14;

}  // namespace

// The key is copied into m_key before m_text moves from it, an order set by the member
// declarations in the header.
SupplierChoice::SupplierChoice(TextKey text, bool selected, std::function<void()> onTap,
                               QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_key(text)
    , m_text(new KitText({.key = std::move(text),
                          .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}))
    , m_selected(selected)
{
    m_text->setAccessiblePart(true);
    auto *row = new QHBoxLayout(this);
    // The left margin keeps the text clear of the painted radio: 14 of padding, 20 of radio, then
    // the gap.
    row->setContentsMargins(kSupplierPadding + kSupplierRadio + Spacing::s12, kSupplierPadding,
                            kSupplierPadding, kSupplierPadding);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    // 20 + 2 * 14 gives 48, enough for the radio and its padding even when the text is lower.
    setMinimumHeight(kSupplierRadio + 2 * kSupplierPadding);
}

void SupplierChoice::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // The flag is set before this call because accessibleChecked reads it.
    announceCheckedChange();
    update();
}

void SupplierChoice::readTextKeys()
{
    setAccessibleName(m_key.read(this).value_or(QString()));
}

void SupplierChoice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // The half-pixel inset keeps a stroke of width 1 inside the widget, as a pen is centred on its
    // path.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_selected ? colors.primaryOnSurface : colors.border, m_selected ? 2 : 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, Radius::r12, Radius::r12);
    const QRectF radio(kSupplierPadding, (height() - kSupplierRadio) / 2.0, kSupplierRadio,
                       kSupplierRadio);
    painter.setPen(QPen(m_selected ? colors.primaryOnSurface : colors.borderStrong, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(radio.adjusted(1, 1, -1, -1));
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.primaryOnSurface);
        // An inset of 5 on each side leaves a dot 10 across inside the 20 wide ring.
        painter.drawEllipse(radio.adjusted(5, 5, -5, -5));
    }
    paintFocusRing(painter, QRectF(rect()), Radius::r12);
}

}  // namespace vorna
