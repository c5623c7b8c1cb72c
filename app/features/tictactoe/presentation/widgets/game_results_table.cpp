/*
 * Paints a three-column table of game results and offers the same content as an accessible name.
 * setResults replaces the whole list; cellText then turns a row and column into text for both
 * paintEvent and readTextKeys, so the two agree.
 */
#include "game_results_table.h"

#include "core/theme/kit_metrics.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QPainter>

#include <cmath>

namespace vorna {

GameResultsTable::GameResultsTable(QWidget *parent)
    : KitWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void GameResultsTable::setResults(std::vector<std::optional<QString>> results)
{
    m_results = std::move(results);
    // Runs after the new list is stored because it reads it through cellText. updateGeometry is
    // needed as well, since the height grows with the number of rows.
    readTextKeys();
    updateGeometry();
    update();
}

// Expects a row below rowCount() and a column from 0 to 2; neither is checked. With results {"X",
// none}, row 1 reads m_results[0] and gives 1, win, lose, while row 2 gives 2, draw, draw.
QString GameResultsTable::cellText(int row, int column) const
{
    if (!AppLocalizations::of(this))
        return {};
    if (row == 0) {
        const QString header[] = {l10n::gameColumnGame(this), QStringLiteral("X"),
                                  QStringLiteral("O")};
        return header[column];
    }
    if (column == 0)
        return QString::number(row);
    const std::optional<QString> &entry = m_results[row - 1];
    const QString mark = column == 1 ? QStringLiteral("X") : QStringLiteral("O");
    if (!entry)
        return l10n::gameResultDraw(this);
    return *entry == mark ? l10n::gameResultWin(this) : l10n::gameResultLose(this);
}

void GameResultsTable::readTextKeys()
{
    QStringList rows;
    for (int row = 0; row < rowCount(); ++row)
        rows.push_back(cellText(row, 0) + QStringLiteral(", ") + cellText(row, 1) +
                       QStringLiteral(", ") + cellText(row, 2));
    setAccessibleName(rows.join(QStringLiteral("; ")));
}

qreal GameResultsTable::rowHeight() const
{
    const TextStyle style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}(theme());
    return std::ceil(style.lineHeight(textScale())) + 2 * Spacing::s8;
}

int GameResultsTable::heightForWidth(int) const
{
    // The width plays no part, as the texts are drawn without wrapping. The extra pixel holds the
    // bottom border of the last row.
    return int(rowHeight() * rowCount()) + 1;
}

QSize GameResultsTable::sizeHint() const
{
    return {240, heightForWidth(240)};
}

void GameResultsTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const VornaTheme &colors = theme();
    const qreal rowAt = rowHeight();
    // One pixel is kept for the right border: at a width of 301 the columns are 100 wide and the
    // last edge lies at 300.5.
    const qreal columnWidth = (width() - 1) / 3.0;
    const TextStyle body = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}(colors);
    const TextStyle header = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}(colors);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            // The half-pixel shift centres the 1-pixel pen on whole pixels, and neighbouring cells
            // share an edge, so inner borders are not doubled.
            const QRectF cell(column * columnWidth + 0.5, row * rowAt + 0.5, columnWidth, rowAt);
            painter.setPen(QPen(colors.borderStrong, 1));
            painter.drawRect(cell);
            const TextStyle &style = row == 0 ? header : body;
            painter.setFont(fontOf(style));
            painter.setPen(style.color);
            painter.drawText(cell, Qt::AlignCenter, cellText(row, column));
        }
    }
}

}  // namespace vorna
