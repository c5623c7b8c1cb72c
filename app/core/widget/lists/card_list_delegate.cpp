#include "card_list_delegate.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kCardMargin = Spacing::s8;
constexpr int kCardPadding = Spacing::s12;
constexpr int kCardLineGap = Spacing::s4;
constexpr int kCardFieldGap = Spacing::s8;
constexpr qreal kCardRadius = Radius::r12;
constexpr int kCardActionHeight = 36;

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

constexpr int kCardTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

CardListDelegate::CardListDelegate(std::vector<TableColumn> columns,
                                   std::vector<TableRowAction> actions, TextScale textScale,
                                   QWidget *view)
    : QStyledItemDelegate(view)
    , m_columns(std::move(columns))
    , m_actions(std::move(actions))
    , m_textScale(std::move(textScale))
    , m_view(view)
{}

void CardListDelegate::setRowsModel(QAbstractItemModel *rows)
{
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    m_rows = rows;
    m_layouts.clear();
    if (!rows)
        return;
    // Rows appended keep the layouts measured; anything else measures again.
    const auto forget = [this] { m_layouts.clear(); };
    connect(rows, &QAbstractItemModel::modelReset, this, forget);
    connect(rows, &QAbstractItemModel::dataChanged, this, forget);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(rows, &QAbstractItemModel::rowsMoved, this, forget);
    connect(rows, &QAbstractItemModel::layoutChanged, this, forget);
}

int CardListDelegate::rowOf(const QModelIndex &index) const
{
    // The rows come first in the view's model, before its footer.
    return index.row();
}

const CardListDelegate::Layout &CardListDelegate::layoutFor(const QModelIndex &index,
                                                            int width) const
{
    const qreal scale = m_textScale ? m_textScale() : 1;
    if (width != m_measuredWidth || !qFuzzyCompare(scale, m_measuredScale)) {
        m_layouts.clear();
        m_measuredWidth = width;
        m_measuredScale = scale;
    }
    const int row = rowOf(index);
    if (const auto found = m_layouts.constFind(row); found != m_layouts.constEnd())
        return *found;

    Layout layout;
    const int inner = qMax(1, width - 2 * (kCardMargin + kCardPadding));
    int y = kCardMargin + kCardPadding;
    const auto place = [&](const QString &text, const TextStyle &style, Line::Kind kind) {
        const QFontMetrics metrics(style.font(scale));
        const QRect box = metrics.boundingRect(QRect(0, 0, inner, 100000), kCardTextFlags, text);
        layout.lines.push_back(
            {QRect(kCardMargin + kCardPadding, y, inner, box.height()), text, kind});
        y += box.height();
    };
    const int columns = m_rows ? qMin(int(m_columns.size()), m_rows->columnCount()) : 0;
    for (int column = 0; column < columns; ++column) {
        const QString text = m_rows->index(row, column).data().toString();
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
        const int height = qMax(kCardActionHeight, metrics.height() + 2 * Spacing::s8);
        int x = kCardMargin + kCardPadding;
        for (const TableRowAction &action : m_actions) {
            const int w = qMin(inner, metrics.horizontalAdvance(action.label) + 2 * Spacing::s8);
            // An action that does not fit beside the one before goes under it.
            if (x > kCardMargin + kCardPadding && x + w > kCardMargin + kCardPadding + inner) {
                x = kCardMargin + kCardPadding;
                y += height;
            }
            layout.actions.push_back(QRect(x, y, w, height));
            x += w + Spacing::s8;
        }
        y += height;
    }
    layout.height = y + kCardPadding + kCardMargin;
    return *m_layouts.insert(row, std::move(layout));
}

QSize CardListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = qMax(1, option.rect.width() > 0
                                  ? option.rect.width()
                                  : static_cast<QAbstractItemView *>(m_view)->viewport()->width());
    return {width, layoutFor(index, width).height};
}

void CardListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const Layout &layout = layoutFor(index, option.rect.width());
    const VornaTheme &colors = VornaTheme::of(m_view);
    const qreal scale = m_textScale ? m_textScale() : 1;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(option.rect.topLeft());
    const QRectF card = QRectF(0, 0, option.rect.width(), layout.height)
                            .adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->setPen(QPen(colors.border, 1));
    painter->setBrush(hovered ? colors.surfaceMuted : colors.surface);
    painter->drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    for (const Line &line : layout.lines) {
        const TextStyle style = line.kind == Line::Kind::title ? cardTitleStyle(colors.textPrimary)
                                : line.kind == Line::Kind::heading
                                    ? cardHeadingStyle(colors.textTertiary)
                                    : cardValueStyle(colors.textPrimary);
        painter->setFont(style.font(scale));
        painter->setPen(style.color);
        painter->drawText(line.box, kCardTextFlags, line.text);
    }
    const TextStyle action = cardActionStyle(colors.primaryOnSurface);
    painter->setFont(action.font(scale));
    painter->setPen(action.color);
    for (std::size_t i = 0; i < layout.actions.size(); ++i)
        painter->drawText(layout.actions[i], Qt::AlignCenter, m_actions[i].label);
    const auto *view = static_cast<const QAbstractItemView *>(m_view);
    if (view->hasFocus() && view->currentIndex() == index) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(KitInk::focusRing(colors), st::focusRing.width));
        const qreal half = st::focusRing.width / 2;
        painter->drawRoundedRect(card.adjusted(half, half, -half, -half), kCardRadius, kCardRadius);
    }
    painter->restore();
}

int CardListDelegate::actionAt(const QModelIndex &index, int width, const QPoint &pos) const
{
    const Layout &layout = layoutFor(index, width);
    for (std::size_t i = 0; i < layout.actions.size(); ++i) {
        if (layout.actions[i].contains(pos))
            return int(i);
    }
    return -1;
}

bool CardListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int action = mouse->button() == Qt::LeftButton
                               ? actionAt(index, option.rect.width(),
                                          mouse->position().toPoint() - option.rect.topLeft())
                               : -1;
        if (action >= 0) {
            m_clickTaken = true;
            if (m_actions[std::size_t(action)].run)
                m_actions[std::size_t(action)].run(rowOf(index));
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace vorna
