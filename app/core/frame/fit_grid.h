#pragma once

#include "arranged_widget.h"

#include "core/theme/kit_metrics.h"

#include <QList>

#include <functional>

namespace vorna {

// Tiles in columns of equal width, the tiles of a row as tall as its tallest, while every tile
// fits a column; else one under the other across the whole width.
class FitGrid final : public ArrangedWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QList<QWidget *> tiles{};
        int columns = 2;
        int spacing = Spacing::s8;
        // Whether every tile fits a column this wide (its words whole, its figures not drawn
        // too small); none: they always do.
        std::function<bool(int columnWidth)> fits{};
    };

    explicit FitGrid(Args args, QWidget *parent = nullptr);

    // The columns the tiles stand in at width.
    int columnsAt(int width) const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int columnWidth(int width, int columns) const;
    int tileHeight(const QWidget *tile, int width) const;
    // Each row's height at width.
    QList<int> rowHeights(int width) const;
    void arrange() override;

    Args m_args;
};

}  // namespace vorna
