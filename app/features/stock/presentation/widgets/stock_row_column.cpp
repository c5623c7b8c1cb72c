/*
 * Stacks rows by hand, each at its own height, and keeps those outside a band hidden. add() and
 * resizeEvent() lead to arrange(), which places the rows, records their tops and applies the last
 * band again. heightForWidth() sums the same heights for the layout above and caches the result
 * for one width, so a new row or a row's new size must drop that cache.
 */
#include "stock_row_column.h"

#include <QResizeEvent>

namespace vorna {

StockRowColumn::StockRowColumn(int spacing, QWidget *parent)
    : QWidget(parent)
    , m_spacing(spacing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StockRowColumn::add(QWidget *row)
{
    row->setParent(this);
    // The row stays hidden until showBand() finds it inside the band.
    row->hide();
    m_rows.append(row);
    m_arrangedWidth = -1;
    m_measuredWidth = -1;
    if (width() > 0)
        arrange();
    updateGeometry();
}

namespace {

int rowHeightAt(const QWidget *row, int width)
{
    const int height = row->heightForWidth(width);
    return height >= 0 ? height : row->sizeHint().height();
}

}  // namespace

int StockRowColumn::heightForWidth(int width) const
{
    if (width == m_measuredWidth)
        return m_measuredHeight;
    int height = 0;
    for (const QWidget *row : m_rows)
        height += rowHeightAt(row, width) + m_spacing;
    m_measuredWidth = width;
    // The loop adds a gap after each row, so the last one comes off: heights 40 and 60 with
    // spacing 8 give 116 - 8 = 108.
    m_measuredHeight = m_rows.isEmpty() ? 0 : height - m_spacing;
    return m_measuredHeight;
}

QSize StockRowColumn::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 380;
    return {width, heightForWidth(width)};
}

bool StockRowColumn::event(QEvent *event)
{
    // A row that asks for another size (a new text scale reaches the rows after the column)
    // has the column measured anew; the layout above then places it, and a new size
    // arranges the rows.
    if (event->type() == QEvent::LayoutRequest) {
        m_measuredWidth = -1;
        updateGeometry();
    }
    return QWidget::event(event);
}

void StockRowColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void StockRowColumn::arrange()
{
    const int width = this->width();
    if (width <= 0)
        return;
    m_tops.clear();
    int top = 0;
    for (QWidget *row : m_rows) {
        const int height = rowHeightAt(row, width);
        row->setGeometry(0, top, width, height);
        m_tops.append(top);
        top += height + m_spacing;
    }
    m_arrangedWidth = width;
    showBand(m_bandTop, m_bandBottom);
}

void StockRowColumn::showBand(int top, int bottom)
{
    m_bandTop = top;
    m_bandBottom = bottom;
    // The tops hold only for the width last arranged; at another width the band is just stored,
    // and arrange() applies it.
    if (m_arrangedWidth != width())
        return;
    for (int index = 0; index < m_rows.size(); ++index) {
        QWidget *row = m_rows[index];
        const int rowTop = m_tops[index];
        row->setVisible(rowTop <= bottom && rowTop + row->height() >= top);
    }
}

}  // namespace vorna
