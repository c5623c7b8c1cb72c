/*
 * Sets a location glyph beside one line of text and paints a tinted, rounded frame behind both.
 * The constructor and later callers pass the text through setText(), which keeps the visible label
 * and the accessible name the same.
 */
#include "sharing_active_chip.h"

#include "core/frame/kit_glyph.h"
#include "core/widget/kit/kit_text.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kActiveChipRadius = 12;

}  // namespace

SharingActiveChip::SharingActiveChip(const QString &text, QWidget *parent)
    : KitWidget(parent)
    , m_text(new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::onPrimaryTint}},
                         this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(
        new KitGlyph({QStringLiteral("my_location")}, 18, ColorRole::onPrimaryTint, this), 0,
        Qt::AlignVCenter);
    row->addWidget(m_text, 1);
    // The label was created without text; going through setText() fills it and the accessible name
    // together.
    setText(text);
}

QString SharingActiveChip::text() const
{
    return m_text->text();
}

void SharingActiveChip::setText(const QString &text)
{
    m_text->setText(text);
    setAccessibleName(text);
    // Sent after the name is set, so a screen reader that asks for the name in response gets the
    // new text.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void SharingActiveChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme().primaryOnSurface, 1));
    painter.setBrush(theme().primaryTint);
    // The half-pixel inset keeps the 1-wide border wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kActiveChipRadius,
                            kActiveChipRadius);
}

}  // namespace vorna
