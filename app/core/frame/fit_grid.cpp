/*
 * Places tiles in equal columns and falls back to a single column when the caller's test says a
 * column is too narrow. columnsAt() makes that choice for a width, and rowHeights() turns it into
 * one height per row. The size hints and arrange() both go through these two, so the height asked
 * for agrees with the rows placed. Results are computed afresh from a width; nothing is cached.
 */
#include "fit_grid.h"

#include "core/widget/kit/height_follows_width.h"

#include <algorithm>

namespace vorna {

FitGrid::FitGrid(Args args, QWidget *parent)
    : ArrangedWidget(parent)
    , m_args(std::move(args))
{
    // At least one column, since columnWidth() and rowHeights() divide by this.
    m_args.columns = std::max(1, m_args.columns);
    for (QWidget *tile : m_args.tiles)
        tile->setParent(this);
}

int FitGrid::columnWidth(int width, int columns) const
{
    // The gaps come off before the division, which rounds down: width 101, two columns and spacing
    // 8 give (101 - 8) / 2 = 46. The floor of 1 keeps a very narrow grid from yielding zero or
    // less.
    return std::max(1, (width - (columns - 1) * m_args.spacing) / columns);
}

int FitGrid::columnsAt(int width) const
{
    const int columns = m_args.columns;
    if (columns == 1 || !m_args.fits || m_args.fits(columnWidth(width, columns)))
        return columns;
    return 1;
}

int FitGrid::tileHeight(const QWidget *tile, int width) const
{
    return tile->hasHeightForWidth() ? tile->heightForWidth(width)
                                     : std::max(tile->sizeHint().height(),
                                                tile->minimumSizeHint().height());
}

QList<int> FitGrid::rowHeights(int width) const
{
    const int columns = columnsAt(width);
    const int tileWidth = columnWidth(width, columns);
    QList<int> rows;
    for (qsizetype i = 0; i < m_args.tiles.size(); ++i) {
        // A row's first tile opens its entry, so rows.back() exists when it is read below.
        if (i % columns == 0)
            rows.append(0);
        rows.back() = std::max(rows.back(), tileHeight(m_args.tiles[i], tileWidth));
    }
    return rows;
}

int FitGrid::heightForWidth(int width) const
{
    const QList<int> rows = rowHeights(width);
    int height = rows.isEmpty() ? 0 : int(rows.size() - 1) * m_args.spacing;
    for (const int row : rows)
        height += row;
    return height;
}

QSize FitGrid::sizeHint() const
{
    int widest = 0;
    for (const QWidget *tile : m_args.tiles)
        widest = std::max(widest, tile->sizeHint().width());
    const int width = m_args.columns * widest + (m_args.columns - 1) * m_args.spacing;
    // The height at the width a layout gave the grid: its vertical policy caps it there.
    return {width, heightForWidth(hintWidth(*this, width))};
}

QSize FitGrid::minimumSizeHint() const
{
    // One column, as narrow as the narrowest a tile may be.
    int width = 0;
    for (const QWidget *tile : m_args.tiles)
        width = std::max(width, tile->minimumSizeHint().width());
    return {width, heightForWidth(std::max(1, this->width()))};
}

void FitGrid::arrange()
{
    const int columns = columnsAt(width());
    const int tileWidth = columnWidth(width(), columns);
    const QList<int> rows = rowHeights(width());
    int y = 0;
    for (qsizetype i = 0; i < m_args.tiles.size(); ++i) {
        const qsizetype row = i / columns;
        const int column = int(i % columns);
        // The last column takes what the division leaves over.
        const int left = column * (tileWidth + m_args.spacing);
        // With width 101 and tiles 46 wide, the second of two starts at 54 and ends at 101, so it
        // is 47 wide.
        const int right = column == columns - 1 ? width() : left + tileWidth;
        m_args.tiles[i]->setGeometry(left, y, right - left, rows[row]);
        // y moves on after a row's last tile, which in a short final row is the last tile of all.
        if (column == columns - 1 || i + 1 == m_args.tiles.size())
            y += rows[row] + m_args.spacing;
    }
}

}  // namespace vorna
