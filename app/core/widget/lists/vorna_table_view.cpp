/*
 * Shows a model as rows of one line, with columns shared out over the view's width. The table
 * paints its headings and cells itself from the column list, the theme and the text scale, and
 * reports heading clicks and row activation as signals without sorting anything. applyScale sets
 * the row and heading heights and ends in layOutColumns, which also runs when the model, the
 * columns or the viewport's width change. Scrolling and geometry updates lead to checkNearEnd,
 * which asks for more rows.
 */
#include "vorna_table_view.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/vorna_icon.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtMath>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kTableCellPadding = Spacing::s12;
constexpr qreal kTableFocusWidth = 2;

// The headings: the column's title, and the arrow of the sort in force.
class TableHeading final : public QHeaderView
{
public:
    explicit TableHeading(VornaTableView *table)
        : QHeaderView(Qt::Horizontal, table)
        , m_table(table)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        // Widths come from layOutColumns alone, so neither the user nor the contents resize a
        // section.
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    QSize sizeHint() const override
    {
        // Only the line height matters here, so the style is made with an empty colour.
        const int line = qCeil(smSemibold({}).lineHeight(m_table->textScale()));
        return {QHeaderView::sizeHint().width(), line + 2 * kTableCellPadding};
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int section) const override
    {
        // The model may have more columns than were described by setColumns; those headings are
        // left unpainted.
        if (section < 0 || section >= int(m_table->columns().size()))
            return;
        const TableColumn &column = m_table->columns()[std::size_t(section)];
        const VornaTheme &colors = VornaTheme::of(m_table);
        const qreal scale = m_table->textScale();
        painter->save();
        painter->fillRect(rect, colors.surfaceSubtle);
        painter->setPen(QPen(colors.border, 1));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        // The same side padding as the cells, so titles and texts line up.
        QRect text = rect.adjusted(kTableCellPadding, 0, -kTableCellPadding, 0);
        const bool sorted = m_table->sortColumn() == section;
        const qreal arrow = IconSize::s16 * scale;
        // The arrow takes its place at the right edge first, and the title is elided in what
        // remains, so the two do not overlap.
        if (sorted) {
            const QRectF box(text.right() - arrow, text.center().y() - arrow / 2, arrow, arrow);
            paintVornaIcon(*painter, box,
                           {m_table->sortOrder() == Qt::AscendingOrder
                                ? QStringLiteral("arrow_upward")
                                : QStringLiteral("arrow_downward")},
                           arrow, colors.textPrimary);
            text.setRight(text.right() - qCeil(arrow) - Spacing::s4);
        }
        const TextStyle style = smSemibold(sorted ? colors.textPrimary : colors.textSecondary);
        painter->setFont(style.font(scale));
        painter->setPen(style.color);
        painter->drawText(
            text, int(column.alignment | Qt::AlignVCenter),
            painter->fontMetrics().elidedText(column.title, Qt::ElideRight, text.width()));
        painter->restore();
    }

private:
    VornaTableView *m_table;
};

// One cell: its text on the row's background, the divider under the row, and the focus
// ring around the current row while the table has the keyboard's focus.
class TableCellDelegate final : public QStyledItemDelegate
{
public:
    explicit TableCellDelegate(VornaTableView *table)
        : QStyledItemDelegate(table)
        , m_table(table)
    {}

    // The base class is not called, so the style's own selection and focus marks do not appear.
    // What a cell shows is drawn here in order: background, divider, text, ring.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const VornaTheme &colors = VornaTheme::of(m_table);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
        const QRect rect = option.rect;
        painter->save();
        // Selection wins over hovering.
        if (selected)
            painter->fillRect(rect, colors.primaryTint);
        else if (hovered)
            painter->fillRect(rect, colors.surfaceMuted);
        painter->setPen(QPen(colors.divider, 1));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());

        const std::vector<TableColumn> &columns = m_table->columns();
        // A model column without a description falls back to left alignment.
        const Qt::Alignment alignment = index.column() < int(columns.size())
                                            ? columns[std::size_t(index.column())].alignment
                                            : Qt::AlignLeft;
        const TextStyle style = mdRegular(selected ? colors.onPrimaryTint : colors.textPrimary);
        painter->setFont(style.font(m_table->textScale()));
        painter->setPen(style.color);
        const QRect text = rect.adjusted(kTableCellPadding, 0, -kTableCellPadding, 0);
        painter->drawText(text, int(alignment | Qt::AlignVCenter),
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                            text.width()));

        if (m_table->hasFocus() && index.row() == m_table->currentIndex().row()) {
            const QColor ring = KitInk::focusRing(colors);
            // A pen is centred on its line, so the box is moved in by half the width: a ring of 2
            // pixels is inset by 1 and stays within the cell.
            const qreal half = kTableFocusWidth / 2;
            const QRectF box = QRectF(rect).adjusted(half, half, -half, -half);
            painter->setPen(QPen(ring, kTableFocusWidth));
            // The lines run half a pen width past the box on both sides, to the cell's edges, so
            // the pieces of neighbouring cells join into one.
            painter->drawLine(QLineF(box.left() - half, box.top(), box.right() + half, box.top()));
            painter->drawLine(
                QLineF(box.left() - half, box.bottom(), box.right() + half, box.bottom()));
            // Only the outer cells draw an upright side, so the ring encloses the row and not each
            // cell.
            if (index.column() == 0)
                painter->drawLine(QLineF(box.left(), box.top(), box.left(), box.bottom()));
            if (index.column() == int(columns.size()) - 1)
                painter->drawLine(QLineF(box.right(), box.top(), box.right(), box.bottom()));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The width is a token value, since the sections are fixed and layOutColumns sets them.
        return {1, m_table->rowHeightForScale()};
    }

private:
    VornaTableView *m_table;
};

}  // namespace

VornaTableView::VornaTableView(QWidget *parent)
    : QTableView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    // Scrolling by pixels also makes the bar's values pixels, which distanceToEnd relies on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Columns whose least widths pass the view's scroll sideways, and the bar shows it.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of stepping through its cells.
    setTabKeyNavigation(false);
    // Without tracking, the view would hear of mouse moves only while a button is down, and
    // hovering would not show.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    viewport()->setAutoFillBackground(false);
    setHorizontalHeader(new TableHeading(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Keeps the style's least section size from holding rows higher than rowHeightForScale asks.
    verticalHeader()->setMinimumSectionSize(1);
    setItemDelegate(new TableCellDelegate(this));
    // Comes after the headers and the delegate are in place, because it sets the heights of both
    // headers. There is no model yet, so layOutColumns returns early.
    applyScale();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { headingClicked(column); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkNearEnd(); });
    const auto activate = [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT rowActivated(index.row());
    };
    connect(this, &QAbstractItemView::clicked, this, activate);
    connect(this, &QAbstractItemView::activated, this, activate);
}

VornaTableView::~VornaTableView() = default;

void VornaTableView::setModel(QAbstractItemModel *model)
{
    // Only the connections made here are cut; the base class looks after its own.
    for (const QMetaObject::Connection &connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    QTableView::setModel(model);
    m_nearEnd.reset();
    if (model) {
        // Connected after the base class has taken the model. Slots run in the order of
        // connection, so the view has dealt with a reset before the columns are laid out.
        m_modelConnections.push_back(connect(model, &QAbstractItemModel::modelReset, this, [this] {
            m_nearEnd.reset();
            layOutColumns();
        }));
        // New or changed rows may hold a wider text a whole column keeps.
        const auto measure = [this] {
            // Measuring walks through the rows, so it is skipped unless a column asks to be kept
            // whole.
            if (std::ranges::any_of(m_columns, &TableColumn::whole))
                layOutColumns();
        };
        m_modelConnections.push_back(
            connect(model, &QAbstractItemModel::rowsInserted, this, measure));
        m_modelConnections.push_back(
            connect(model, &QAbstractItemModel::dataChanged, this, measure));
    }
    layOutColumns();
}

void VornaTableView::setColumns(std::vector<TableColumn> columns)
{
    m_columns = std::move(columns);
    layOutColumns();
    // Titles are painted from m_columns and not from the model, so the header has to be told to
    // repaint.
    horizontalHeader()->viewport()->update();
}

void VornaTableView::setSortIndicator(std::optional<int> column, Qt::SortOrder order)
{
    // Only records what the headings show. The rows are not sorted here, so the owner calls this
    // once its order has changed.
    m_sortColumn = column;
    m_sortOrder = order;
    horizontalHeader()->viewport()->update();
}

void VornaTableView::headingClicked(int column)
{
    // The header reports clicks on sections beyond the described columns too, so the index is
    // checked before use.
    if (column < 0 || column >= int(m_columns.size()) || !m_columns[std::size_t(column)].sortable)
        return;
    // The column sorted already turns round; another starts ascending.
    const Qt::SortOrder order = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    // With column 2 ascending, a click on it asks for 2 descending, and a click on column 0 asks
    // for 0 ascending. The arrow stays as it is until setSortIndicator is called.
    Q_EMIT sortRequested(column, order);
}

void VornaTableView::setOnLoadMore(std::function<void()> onLoadMore)
{
    m_nearEnd.setOnLoadMore(std::move(onLoadMore));
    // Checked at once, because rows that do not fill the view give no scrolling to set it off.
    checkNearEnd();
}

void VornaTableView::setPaging(bool loading)
{
    // The next check comes with the layout of the rows that arrived.
    m_loading = loading;
}

void VornaTableView::setTextScale(qreal scale)
{
    // From here on this scale is used in place of the media settings. A scale of 0 or less counts
    // as 1.
    m_textScale = scale > 0 ? scale : 1;
    applyScale();
}

qreal VornaTableView::textScale() const
{
    if (m_textScale)
        return *m_textScale;
    const double scale = MediaSettings::of(this).textScale;
    return scale > 0 ? scale : 1;
}

int VornaTableView::rowHeightForScale() const
{
    // One line plus the padding above and below it, the same sum as for the headings.
    return qCeil(mdRegular({}).lineHeight(textScale())) + 2 * kTableCellPadding;
}

void VornaTableView::applyScale()
{
    // Remembered so that showing the table can tell whether the scale has changed since.
    m_appliedScale = textScale();
    verticalHeader()->setDefaultSectionSize(rowHeightForScale());
    // The header's height is fixed, so it has to be set again from the hint when the scale
    // changes.
    horizontalHeader()->setFixedHeight(horizontalHeader()->sizeHint().height());
    layOutColumns();
    viewport()->update();
}

int VornaTableView::distanceToEnd() const
{
    const QScrollBar *bar = verticalScrollBar();
    // In pixels; 0 at the bottom, and also when the rows fit without scrolling.
    return bar->maximum() - bar->value();
}

void VornaTableView::checkNearEnd()
{
    m_nearEnd.check(distanceToEnd(), model() ? model()->rowCount() : 0, !m_loading);
}

void VornaTableView::layOutColumns()
{
    if (!model() || m_columns.empty())
        return;
    // Sections exist only for the model's columns, so descriptions beyond them are ignored.
    const std::size_t count =
        std::size_t(qMax(0, qMin(int(m_columns.size()), model()->columnCount())));
    const qreal scale = textScale();
    std::vector<int> least(count);
    std::vector<int> stretch(count);
    int total = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const TableColumn &column = m_columns[index];
        int width = qCeil(column.minimumWidth * scale);
        // The padding is added because the cell takes it off again before eliding its text.
        if (column.whole)
            width = qMax(width, widestCell(int(index)) + 2 * kTableCellPadding);
        // Least widths and stretches are at least 1, so the total is positive while a column still
        // shares.
        least[index] = qMax(1, width);
        stretch[index] = qMax(1, column.stretch);
        total += stretch[index];
    }
    // A column whose least width passes its share takes that width; the others share what
    // is left by their stretch, so that together they fill the view exactly where they fit.
    m_laidOutWidth = viewport()->width();
    std::vector<bool> held(count, false);
    int room = m_laidOutWidth;
    // Holding a column leaves less for the rest, so passes repeat until one holds nothing. Each
    // further pass needs a newly held column, so the loop ends. In a view of 300 with equal
    // stretches and least widths 100, 50 and 200, the third is held first; 100 remains for two, so
    // the others are held as well, and the 350 in all scrolls sideways.
    for (bool changed = true; changed && total > 0;) {
        changed = false;
        for (std::size_t index = 0; index < count; ++index) {
            // The share room * stretch / total is compared multiplied out, which avoids rounding,
            // and in 64 bits, so the products do not overflow. Room may have dropped below 0 and
            // then counts as nothing.
            if (held[index] ||
                qint64(least[index]) * total <= qint64(qMax(0, room)) * stretch[index])
                continue;
            held[index] = true;
            room -= least[index];
            total -= stretch[index];
            changed = true;
        }
    }
    // The last column that shares takes what the rounding left.
    const auto last = std::find(held.rbegin(), held.rend(), false);
    // Turns the reverse position into an index; count means that no column shares.
    const std::size_t lastShared =
        last == held.rend() ? count : std::size_t(held.rend() - last - 1);
    int left = room;
    for (std::size_t index = 0; index < count; ++index) {
        int width = least[index];
        if (!held[index]) {
            // For a view of 600, stretches 1, 1, 2 and least widths 200, 100, 100: the first is
            // held, as its share is only 150. That leaves 400 over a total of 3, so the second
            // gets 133 and the last the remaining 267, and together they make 600. The total is
            // not 0 here, since an unheld column still counts in it.
            width = index == lastShared ? left : int(qint64(room) * stretch[index] / total);
            left -= width;
        }
        horizontalHeader()->resizeSection(int(index), width);
    }
}

int VornaTableView::widestCell(int column) const
{
    // Measured as the cells draw their text.
    const QFontMetrics metrics(mdRegular({}).font(textScale()));
    // Goes through every row the model has, so its cost grows with them. The caller has already
    // made sure of a model.
    int widest = 0;
    for (int row = 0; row < model()->rowCount(); ++row)
        widest = qMax(widest,
                      metrics.horizontalAdvance(model()->index(row, column).data().toString()));
    // One pixel of slack over the measured text.
    return widest + 1;
}

QModelIndex VornaTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and the last row, as in a list.
    if ((cursorAction == MoveHome || cursorAction == MoveEnd) && model() &&
        model()->rowCount() > 0) {
        // The base class would move within the row instead. The column is kept, and without a
        // current cell its -1 becomes 0.
        const int row = cursorAction == MoveHome ? 0 : model()->rowCount() - 1;
        return model()->index(row, qMax(0, currentIndex().column()));
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void VornaTableView::updateGeometries()
{
    // Comes first, since it brings the scroll range up to date and distanceToEnd reads it. This is
    // also where rows that have just arrived lead to the next check.
    QTableView::updateGeometries();
    checkNearEnd();
}

void VornaTableView::resizeEvent(QResizeEvent *event)
{
    // The viewport's resizes come here too: a vertical bar that comes or goes changes its
    // width. No loop: the sideways bar only ever comes where a narrower view keeps it.
    QTableView::resizeEvent(event);
    // A change of height alone leaves the columns as they are, which spares measuring the whole
    // ones again.
    if (viewport()->width() != m_laidOutWidth)
        layOutColumns();
}

// The ring spans the current row's cells.
void VornaTableView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Both focus handlers repaint the viewport, because the base class knows nothing of a ring
    // across the row.
    viewport()->update();
}

void VornaTableView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void VornaTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The ring leaves one row and enters another across their full width, more than the two cells
    // concerned.
    viewport()->update();
}

bool VornaTableView::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent()) {
        // Looked up before the heights change, because the scroll offset is in pixels: 440 is the
        // top of row 10 at a row height of 44, but of row 8 at 55. Scrolling back to the index
        // keeps the same row at the top.
        const QModelIndex top = indexAt(QPoint(0, 0));
        applyScale();
        if (top.isValid())
            scrollTo(top, QAbstractItemView::PositionAtTop);
        return true;
    }
    // A table made before it was placed read no media settings: it reads them again when it
    // shows.
    if (event->type() == QEvent::Show && !qFuzzyCompare(textScale(), m_appliedScale))
        applyScale();
    return QTableView::event(event);
}

}  // namespace vorna
