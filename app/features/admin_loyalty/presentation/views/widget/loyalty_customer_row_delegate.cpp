/*
 * Lays out and draws the rows of a customer list, each a name with an optional phone on the left
 * and the points on the right. measure() fixes the texts, line heights and points width in a
 * RowLayout, and paintCard() places them without reading the row again. A row without a user id
 * takes the same path and the same height, but grey bars are drawn in place of its texts. Nothing
 * wraps here: the height does not depend on the row's width, and texts too long for their room are
 * elided when painted.
 */
#include "loyalty_customer_row_delegate.h"

#include "features/admin_console/api/admin_loyalty_models.h"

#include "core/text/cus_text_style.h"
#include "core/text/text_line_height.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kCustomerRowSide = 16;
constexpr int kCustomerRowPadding = 12;
constexpr int kCustomerRowGap = 12;
constexpr int kCustomerRowLineGap = 2;

}  // namespace

// Carries one row from measure() to paintCard(). The heights are those of single lines; the gap
// between name and phone is added where they are used, and only when there is a phone.
struct LoyaltyCustomerRowDelegate::RowLayout final : CardListDelegate::Layout
{
    QString name;
    QString phone;  // under the name; empty when the phone is the name
    QString points;
    bool placeholder = false;
    qreal nameHeight = 0;
    qreal phoneHeight = 0;
    qreal pointsWidth = 0;
};

LoyaltyCustomerRowDelegate::LoyaltyCustomerRowDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_view(view)
{}

LoyaltyCustomerRowDelegate::~LoyaltyCustomerRowDelegate() = default;

std::shared_ptr<const CardListDelegate::Layout>
LoyaltyCustomerRowDelegate::measure(const QModelIndex &index, int, qreal scale) const
{
    const AdminLoyaltyCustomerRow *row = RowListModel<AdminLoyaltyCustomerRow>::rowAt(index);
    if (!row)
        return std::make_shared<Layout>();
    const VornaTheme &theme = VornaTheme::of(m_view);
    auto layout = std::make_shared<RowLayout>();
    // Placeholders are still measured from the texts in their row, so those texts decide the size
    // of the bars.
    layout->placeholder = row->userId.isEmpty();
    layout->name = row->label();
    // Without a name the phone already serves as the label, so a second line would repeat it.
    layout->phone = row->name.isEmpty() ? QString() : row->phone;
    layout->points = QString::number(row->points);
    const QFont pointsFont = mdSemibold(theme.accent).font(scale);
    layout->pointsWidth = QFontMetricsF(pointsFont).horizontalAdvance(layout->points);
    layout->nameHeight = textLineHeight(mdMedium(theme.textPrimary).font(scale), layout->name);
    layout->phoneHeight = layout->phone.isEmpty()
                              ? 0
                              : textLineHeight(xsRegular(theme.textMuted).font(scale), layout->phone);
    const qreal text =
        layout->nameHeight + (layout->phone.isEmpty() ? 0 : kCustomerRowLineGap + layout->phoneHeight);
    // The taller of the text block and the points sets the height; the last 1 is the divider. Name
    // 20 and phone 16 make 38, so 38 + 24 + 1 = 63; a name alone gives 20 + 24 + 1 = 45.
    layout->height = qCeil(qMax(text, textLineHeight(pointsFont, layout->points))) +
                     2 * kCustomerRowPadding + 1;
    return layout;
}

void LoyaltyCustomerRowDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &, const Layout &measured,
                                           qreal scale) const
{
    const auto &layout = static_cast<const RowLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(m_view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = option.rect.width();
    // Leaves out the divider's pixel, so that centring works on the content alone.
    const QRectF inner(kCustomerRowSide, kCustomerRowPadding, width - 2 * kCustomerRowSide,
                       layout.height - 2 * kCustomerRowPadding - 1);
    // The row does not fill its background. This colour only serves as the ground for the contrast
    // checks, so it has to match what the list shows behind the rows.
    const QColor ground = theme.surfaceMuted;
    if (layout.placeholder) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.skeletonBase);
        // Each bar starts 2 px into its line and is 4 px shorter, which keeps the bars apart. In a
        // row 360 wide, inner is 328 and the name's bar 147.6.
        painter.drawRoundedRect(QRectF(inner.left(), inner.top() + 2, inner.width() * 0.45,
                                       layout.nameHeight - 4), 4, 4);
        painter.drawRoundedRect(QRectF(inner.right() - layout.pointsWidth, inner.top() + 2,
                                       layout.pointsWidth, layout.nameHeight - 4), 4, 4);
        if (layout.phoneHeight > 0)
            painter.drawRoundedRect(QRectF(inner.left(), inner.top() + layout.nameHeight + kCustomerRowLineGap + 2,
                                           inner.width() * 0.3, layout.phoneHeight - 4), 4, 4);
    } else {
        const QColor accent = readableOn(theme.accent, ground, theme.textContrast);
        const QFont pointsFont = mdSemibold(accent).font(scale);
        painter.setFont(pointsFont);
        painter.setPen(accent);
        painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, layout.points);
        // Room for name and phone up to the points: 328 - 40 - 12 = 276 for points 40 wide. It
        // stops at 0 when the points take the whole line.
        const qreal textWidth = qMax<qreal>(0, inner.width() - layout.pointsWidth - kCustomerRowGap);
        const qreal textHeight =
            layout.nameHeight + (layout.phone.isEmpty() ? 0 : kCustomerRowLineGap + layout.phoneHeight);
        // Centres name and phone as one block, which matters when the points' line is the taller
        // side.
        qreal y = inner.top() + (inner.height() - textHeight) / 2;
        const QColor primary = readableOn(theme.textPrimary, ground, theme.textContrast);
        const QFont nameFont = mdMedium(primary).font(scale);
        painter.setFont(nameFont);
        painter.setPen(primary);
        // Elided with the font it is drawn in, so the cut text fits textWidth and does not run
        // into the points.
        painter.drawText(QRectF(inner.left(), y, textWidth, layout.nameHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(nameFont).elidedText(layout.name, Qt::ElideRight, textWidth));
        if (!layout.phone.isEmpty()) {
            y += layout.nameHeight + kCustomerRowLineGap;
            const QColor muted = readableOn(theme.textMuted, ground, theme.textContrast);
            const QFont phoneFont = xsRegular(muted).font(scale);
            painter.setFont(phoneFont);
            painter.setPen(muted);
            painter.drawText(QRectF(inner.left(), y, textWidth, layout.phoneHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             QFontMetricsF(phoneFont).elidedText(layout.phone, Qt::ElideRight, textWidth));
        }
    }
    painter.setPen(QPen(theme.divider, 1));
    // Lies in the last pixel row, the one measure() added, and runs the full width, past the side
    // margins. Placeholders get it too.
    painter.drawLine(QPointF(0, layout.height - 0.5), QPointF(width, layout.height - 0.5));
    if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(theme), 2));
        // The 2 px pen reaches down to height - 1, so the ring stops just above the divider.
        painter.drawRect(QRectF(1, 1, width - 2, layout.height - 3));
    }
    painter.restore();
}

}  // namespace vorna
