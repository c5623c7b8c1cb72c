/*
 * Keeps one tile for each brand of the till and places the tiles by hand, without a QLayout. A new
 * state is matched to the tiles by position, and the tiles are placed again only when their number
 * or a brand changed. The height told to the parent and the placing both rest on rowHeights, so
 * they agree for the same width. Without brands a text takes the place of the tiles.
 */
#include "counter_brand_grid.h"

#include "features/counter_sale/presentation/cubit/counter_sale_state.h"

#include "core/text/cus_text_style.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>

#include <algorithm>

namespace vorna {

CounterBrandGrid::CounterBrandGrid(CounterBrandTile::OnAdd onAdd, QWidget *parent)
    : QWidget(parent)
    , m_onAdd(std::move(onAdd))
    , m_empty(new KitText(
          {.style = [](const VornaTheme &theme) { return smRegular(theme.textSecondary); }}, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int CounterBrandGrid::columnsFor(int width)
{
    // A width of 600 gives 3 columns, 1200 gives 7 held to 6, and 100 gives 0 raised to 2, so the
    // divisions by the column count never meet a zero.
    return std::clamp(width / kTileWidth, 2, 6);
}

void CounterBrandGrid::setState(const CounterSaleLoaded &state)
{
    // Taken before the loops even out the numbers; afterwards an added or removed tile would no
    // longer show.
    bool relayout = state.brands.size() != m_tiles.size();
    while (m_tiles.size() > state.brands.size()) {
        delete m_tiles.back();
        m_tiles.pop_back();
    }
    for (std::size_t i = 0; i < state.brands.size(); ++i) {
        const CounterBrand &brand = state.brands[i];
        if (i == m_tiles.size()) {
            auto *tile = new CounterBrandTile(brand, m_onAdd, this);
            // A child made after its parent is on screen stays hidden until it is shown.
            tile->show();
            m_tiles.push_back(tile);
        } else if (!(m_tiles[i]->brand() == brand)) {
            m_tiles[i]->setBrand(brand);
            relayout = true;
        }
        // A quantity changes no height, so it does not ask for a new layout.
        m_tiles[i]->setQuantity(state.qtyOf(brand.brandId));
    }
    m_empty->setText(l10n::counterNoBrands(this));
    m_empty->setVisible(m_tiles.empty());
    if (relayout) {
        updateGeometry();
        placeTiles();
    }
}

std::vector<int> CounterBrandGrid::rowHeights(int width) const
{
    const int columns = columnsFor(width);
    // 600 wide with 3 columns: two gaps take 24, and each tile gets 576 / 3 = 192.
    const int tileWidth = (width - (columns - 1) * kGap) / columns;
    std::vector<int> rows;
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        // The first tile of a row opens it at 0, and the tallest tile then sets its height.
        if (i % columns == 0)
            rows.push_back(0);
        rows.back() = std::max(rows.back(), m_tiles[i]->heightForWidth(tileWidth));
    }
    return rows;
}

int CounterBrandGrid::heightForWidth(int width) const
{
    if (m_tiles.empty())
        return m_empty->heightForWidth(width);
    const std::vector<int> rows = rowHeights(width);
    // One gap fewer than rows: three rows of 80 give 2 * 12 + 240 = 264.
    int height = int(rows.size() - 1) * kGap;
    for (const int row : rows)
        height += row;
    return height;
}

QSize CounterBrandGrid::sizeHint() const
{
    // 352 wide, which columnsFor turns into two columns of exactly 170.
    const int width = 2 * kTileWidth + kGap;
    return {width, heightForWidth(width)};
}

void CounterBrandGrid::placeTiles()
{
    if (m_tiles.empty()) {
        m_empty->setGeometry(0, 0, width(), m_empty->heightForWidth(width()));
        return;
    }
    const int columns = columnsFor(width());
    const int tileWidth = (width() - (columns - 1) * kGap) / columns;
    const std::vector<int> rows = rowHeights(width());
    int y = 0;
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const std::size_t row = i / columns;
        const int column = int(i % columns);
        // Tiles of one row share its height, also those that need less.
        m_tiles[i]->setGeometry(column * (tileWidth + kGap), y, tileWidth, rows[row]);
        if (column == columns - 1 || i + 1 == m_tiles.size())
            y += rows[row] + kGap;
    }
}

void CounterBrandGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

bool CounterBrandGrid::event(QEvent *event)
{
    // A tile asks for another height (a new text scale or language): the rows follow.
    if (event->type() == QEvent::LayoutRequest) {
        // The grid may keep its size, and then no resizeEvent would come to place the tiles; so it
        // is done here as well as telling the parent.
        updateGeometry();
        placeTiles();
    }
    return QWidget::event(event);
}

void CounterBrandGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_empty->setText(l10n::counterNoBrands(this));
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
