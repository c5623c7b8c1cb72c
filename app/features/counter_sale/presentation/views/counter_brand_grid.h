#pragma once

#include "counter_brand_tile.h"

#include <QWidget>

#include <vector>

namespace vorna {

class KitText;
struct CounterSaleLoaded;

// The till's brands in rows, in the till's order: the whole part of width / 170 columns,
// held to 2..6, 12 apart both ways. A new state touches only the tiles whose brand or cart
// quantity changed.
class CounterBrandGrid final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTileWidth = 170;
    static constexpr int kGap = 12;

    explicit CounterBrandGrid(CounterBrandTile::OnAdd onAdd, QWidget *parent = nullptr);

    void setState(const CounterSaleLoaded &state);
    static int columnsFor(int width);
    const std::vector<CounterBrandTile *> &tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The rows' heights at width.
    std::vector<int> rowHeights(int width) const;
    void placeTiles();

    CounterBrandTile::OnAdd m_onAdd;
    KitText *m_empty;
    std::vector<CounterBrandTile *> m_tiles;
};

}  // namespace vorna
