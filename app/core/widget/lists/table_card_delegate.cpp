/*
 * Turns a table row into a card in two steps: measure() places the texts and action buttons and
 * sums up the height, and paintCard() draws from that layout without measuring again. Both take
 * their fonts from the same style functions and scale, so text wraps when drawn as it did when
 * measured. Texts are fixed at measuring, while colours are looked up at painting. Each hit
 * carries an index into m_actions, which the handler set in the constructor uses to run the action
 * for its row.
 */
#include "table_card_delegate.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"

#include <QAbstractItemView>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kCardMargin = Spacing::s8;
constexpr int kCardPadding = Spacing::s12;
constexpr int kCardLineGap = Spacing::s4;
constexpr int kCardFieldGap = Spacing::s8;
constexpr qreal kCardRadius = Radius::r12;
constexpr int kCardActionHeight = 36;

// The style functions take the colour as an argument so that measure() can pass an empty one and
// use the font alone.
TextStyle cardTitleStyle(const QColor &color)
{
    return mdSemibold(color);
}

TextStyle cardHeadingStyle(const QColor &color)
{
    return smRegular(color);
}

TextStyle cardValueStyle(const QColor &color)
{
    return mdRegular(color);
}

TextStyle cardActionStyle(const QColor &color)
{
    return smSemibold(color);
}

// Shared by measuring and drawing; different flags would break lines elsewhere than the boxes
// allow for.
constexpr int kCardTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

struct TableCardLayout final : CardListDelegate::Layout
{
    // One text with its box, in coordinates that start at the row's top left corner.
    struct Line
    {
        QRect box;
        QString text;
        enum class Kind { title, heading, value } kind;
    };
    std::vector<Line> lines;
};

}  // namespace

TableCardDelegate::TableCardDelegate(std::vector<TableColumn> columns,
                                     std::vector<TableRowAction> actions, TextScale textScale,
                                     QAbstractItemView *view)
    : CardListDelegate(view, std::move(textScale))
    , m_columns(std::move(columns))
    , m_actions(std::move(actions))
{
    // The index needs no range check: it comes from a hit made in measure(), and m_actions does
    // not change after construction. An action without run does nothing.
    setOnAction([this](int row, int action) {
        if (const TableRowAction &chosen = m_actions[std::size_t(action)]; chosen.run)
            chosen.run(row);
    });
}

void TableCardDelegate::setColumns(std::vector<TableColumn> columns)
{
    m_columns = std::move(columns);
    // Finished layouts hold copies of the old titles.
    forgetLayouts();
}

std::shared_ptr<const CardListDelegate::Layout>
TableCardDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_unique<TableCardLayout>();
    using Line = TableCardLayout::Line;
    // Kept at 1 or more for very narrow views. If margin and padding came to 20 a side, a row 300
    // wide would leave 260 for text.
    const int inner = qMax(1, width - 2 * (kCardMargin + kCardPadding));
    int y = kCardMargin + kCardPadding;
    // Puts a text at the current y over the full inner width and moves y below it, so the order of
    // the calls is the order on the card.
    const auto place = [&](const QString &text, const TextStyle &style, Line::Kind kind) {
        const QFontMetrics metrics(style.font(scale));
        const QRect box = metrics.boundingRect(QRect(0, 0, inner, 100000), kCardTextFlags, text);
        layout->lines.push_back(
            {QRect(kCardMargin + kCardPadding, y, inner, box.height()), text, kind});
        y += box.height();
    };
    // The view's model may have fewer columns than the rows (the paged list's footer).
    const QAbstractItemModel *rows = rowsModel();
    // With five columns here and three in the model, three are laid out; without a rows model the
    // card has no texts.
    const int columns = rows ? qMin(int(m_columns.size()), rows->columnCount()) : 0;
    for (int column = 0; column < columns; ++column) {
        const QString text = rows->index(index.row(), column).data().toString();
        if (column == 0) {
            place(text, cardTitleStyle({}), Line::Kind::title);
            continue;
        }
        y += kCardFieldGap;
        place(m_columns[std::size_t(column)].title, cardHeadingStyle({}), Line::Kind::heading);
        y += kCardLineGap;
        place(text, cardValueStyle({}), Line::Kind::value);
    }
    if (!m_actions.empty()) {
        y += kCardFieldGap;
        const QFontMetrics metrics(cardActionStyle({}).font(scale));
        // The button height grows with the text but does not fall below kCardActionHeight.
        const int height = qMax(kCardActionHeight, metrics.height() + 2 * Spacing::s8);
        int x = kCardMargin + kCardPadding;
        for (std::size_t i = 0; i < m_actions.size(); ++i) {
            const QString &label = m_actions[i].label;
            const int w = qMin(inner, metrics.horizontalAdvance(label) + 2 * Spacing::s8);
            // An action that does not fit beside the one before goes under it.
            if (x > kCardMargin + kCardPadding && x + w > kCardMargin + kCardPadding + inner) {
                // The test on x keeps the first button from moving down, even when it fills the
                // line. For example, with 260 inside and gaps of 8, buttons of 120 and 100 end at
                // 228; a third of 80 would start at 236 and end at 316, so it wraps.
                x = kCardMargin + kCardPadding;
                y += height;
            }
            layout->hits.push_back(
                {.box = QRect(x, y, w, height), .action = int(i), .name = label});
            x += w + Spacing::s8;
        }
        y += height;
    }
    layout->height = y + kCardPadding + kCardMargin;
    return layout;
}

void TableCardDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index, const Layout &measured,
                                  qreal scale) const
{
    // The cast relies on getting back a layout that this class's measure() made.
    const auto &layout = static_cast<const TableCardLayout &>(measured);
    using Line = TableCardLayout::Line;
    const VornaTheme &colors = VornaTheme::of(view());
    painter.setRenderHint(QPainter::Antialiasing);
    // The card starts at 0, 0 and not at option.rect's corner, as the measured boxes do, so the
    // painter must already be moved to the row.
    const QRectF card = QRectF(0, 0, option.rect.width(), layout.height)
                            .adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(hovered ? colors.surfaceMuted : colors.surface);
    // Half a pixel inwards, the one pixel border lies on whole pixels instead of straddling two.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    for (const Line &line : layout.lines) {
        const TextStyle style = line.kind == Line::Kind::title ? cardTitleStyle(colors.textPrimary)
                                : line.kind == Line::Kind::heading
                                    ? cardHeadingStyle(colors.textTertiary)
                                    : cardValueStyle(colors.textPrimary);
        painter.setFont(style.font(scale));
        painter.setPen(style.color);
        painter.drawText(line.box, kCardTextFlags, line.text);
    }
    const TextStyle action = cardActionStyle(colors.primaryOnSurface);
    painter.setFont(action.font(scale));
    painter.setPen(action.color);
    for (const Hit &hit : layout.hits)
        painter.drawText(hit.box, Qt::AlignCenter, hit.name);
    if (view()->hasFocus() && view()->currentIndex() == index) {
        // Without this the card's fill would be painted over the texts just drawn.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(colors), st::focusRing.width));
        // A stroke is centred on its path, so moving in by half its width keeps the ring within
        // the card's edge.
        const qreal half = st::focusRing.width / 2;
        painter.drawRoundedRect(card.adjusted(half, half, -half, -half), kCardRadius, kCardRadius);
    }
}

}  // namespace vorna
