/*
 * Builds one contact row out of an icon, a label and a value, and wraps it in an ink well with a
 * chevron only when a tap handler is given. The row itself paints the tinted square behind the
 * icon and the optional rule at its top edge. The label may be changed later through setLabel; the
 * value is fixed at construction.
 */
#include "merchant_contact_row.h"

#include "core/frame/kit_glyph.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kContactIconSquare = 34;
constexpr int kContactRowPadding = Spacing::s14;

}  // namespace

MerchantContactRow::MerchantContactRow(Args args, QWidget *parent)
    : QWidget(parent)
    , m_dividerAbove(args.dividerAbove)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(kContactRowPadding, Spacing::s12, kContactRowPadding, Spacing::s12);
    row->setSpacing(Spacing::s12);
    // The glyph draws at its own size: the square around it is painted by the row.
    m_square = new QWidget;
    m_square->setFixedSize(kContactIconSquare, kContactIconSquare);
    auto *centre = new QVBoxLayout(m_square);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new KitGlyph(args.icon, IconSize::s20, ColorRole::primaryOnSurface), 0,
                      Qt::AlignCenter);
    row->addWidget(m_square, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    m_label = new KitText({.text = args.label,
                           .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    // Copied out because the style function is kept by the text and called after args is gone.
    const bool tabular = args.tabularFigures;
    m_value = new KitText({.text = args.value,
                           .style =
                               [tabular](const VornaTheme &t) {
                                   const TextStyle style = smMedium(t.textPrimary);
                                   return tabular ? withTabularNums(style) : style;
                               },
                           .maxLines = args.onTap ? 2 : 0});
    texts->addWidget(m_label);
    texts->addWidget(m_value);
    row->addLayout(texts, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A row without a handler ends here, so m_chevron and m_ink stay null; hasChevron and inkWell
    // rely on that.
    if (!args.onTap) {
        layout->addWidget(content);
        return;
    }
    m_chevron = new KitGlyph({.name = QStringLiteral("chevron_right")}, IconSize::s20,
                             ColorRole::textSecondary);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    // The handler is moved away here, so the tests of args.onTap have to come before this line.
    m_ink = new VornaInkWell({.onTap = std::move(args.onTap)}, content);
    // The label and value are separate texts, so the tappable area is given both as one name, in
    // the form "label: value".
    m_ink->setAccessibleName(args.label + QStringLiteral(": ") + args.value);
    layout->addWidget(m_ink);
}

QString MerchantContactRow::label() const
{
    return m_label->text();
}

QString MerchantContactRow::value() const
{
    return m_value->text();
}

void MerchantContactRow::setLabel(const QString &label)
{
    m_label->setText(label);
    // Keeps the accessible name in step with the label; without it a new language would leave the
    // old word there.
    if (m_ink)
        m_ink->setAccessibleName(label + QStringLiteral(": ") + m_value->text());
}

void MerchantContactRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const VornaTheme &colors = VornaTheme::of(this);
    // The rule is filled before antialiasing is switched on, which keeps the 1 px line sharp.
    if (m_dividerAbove)
        painter.fillRect(QRect(0, 0, width(), 1), colors.divider);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primaryTint);
    // m_square lies inside the content widget, which may lie inside the ink well, so its corner is
    // mapped through these parents to the row's own coordinates.
    const QRect square(m_square->mapTo(this, QPoint(0, 0)), m_square->size());
    painter.drawRoundedRect(QRectF(square), Radius::r10, Radius::r10);
}

}  // namespace vorna
