#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The results of the games played since the page opened: "Game", "X", "O" in bold, then a
// row per game with its number and "Win", "Lose" or "Draw" for each mark; borders around
// every cell.
class GameResultsTable final : public KitWidget
{
    Q_OBJECT

public:
    explicit GameResultsTable(QWidget *parent = nullptr);

    // One entry per finished game: the winning mark, none for a draw.
    void setResults(std::vector<std::optional<QString>> results);
    // The text of a cell; row 0 is the header.
    QString cellText(int row, int column) const;
    int rowCount() const { return int(m_results.size()) + 1; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    qreal rowHeight() const;

    std::vector<std::optional<QString>> m_results;
};

}  // namespace vorna
