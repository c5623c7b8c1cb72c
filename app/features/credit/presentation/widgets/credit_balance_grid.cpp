/*
 * Lays the positions out as a table of labels inside a card that scrolls sideways. Grid row 0 and
 * column 0 hold the headings, so the figure kept at m_cells[r][c] sits at grid row r + 1 and
 * column c + 1, which is the numbering cell() answers to. The three cylinder rows are summed here
 * across the brands, while the bottom row shows each position's own total.
 */
#include "credit_balance_grid.h"

#include "core/frame/sideways_scroll.h"
#include "core/frame/vorna_card.h"
#include "core/text/text_look.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The table, whose cells keep their text on one line: no narrower than its columns need.
class GridTable final : public QWidget
{
public:
    // Without this the scroll area could squeeze the table below the width of its texts instead of
    // scrolling. The base hint serves only while no layout is set.
    QSize minimumSizeHint() const override
    {
        return layout() ? layout()->sizeHint() : QWidget::minimumSizeHint();
    }
};

}  // namespace

CreditBalanceGrid::CreditBalanceGrid(std::vector<CreditBrandPositionModel> positions,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16, this);
    card->boxLayout()->setSpacing(Spacing::s12);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    card->addWidget(
        new KitText({.key = &l10n::ledgerBalanceTitle,
                     .style = TextLook{TextStyleName::smSemibold, ColorRole::textSecondary}}));
    if (positions.empty()) {
        card->addWidget(
            new KitText({.key = &l10n::noCylinderExchangesYet,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
        // Leaves m_cells empty and m_scroller null, so cell() gives null for every place.
        return;
    }
    auto *table = new GridTable;
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Spacing::s12);
    grid->setVerticalSpacing(Spacing::s8);
    const TextLook bold{TextStyleName::smSemibold, ColorRole::textPrimary};
    const TextLook rowTotal{TextStyleName::smSemibold, ColorRole::primaryOnSurface};
    const int brands = int(positions.size());
    for (int column = 0; column < brands; ++column)
        grid->addWidget(new KitText({.text = positions[std::size_t(column)].brandName,
                                     .style = bold,
                                     .alignment = Qt::AlignHCenter}),
                        0, column + 1);
    grid->addWidget(new KitText({.key = &l10n::nocTotalLbl, .style = bold, .alignment = Qt::AlignHCenter}),
                    0, brands + 1);
    // The order here must match the choice of full, half and empty in the loop below, as both go
    // by the row number.
    const TextKey rowNames[] = {&l10n::stockFullLbl, &l10n::stockHalfLbl, &l10n::stockEmptyLbl};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new KitText({.key = rowNames[row], .style = bold}), row + 1, 0);
        std::vector<KitText *> cells;
        qint64 sum = 0;
        for (const CreditBrandPositionModel &position : positions) {
            const qint64 value = row == 0   ? position.full
                                 : row == 1 ? position.half
                                            : position.empty;
            // Two brands with empty counts of -1 and 0 give a row total of -1. The row total keeps
            // its own colour whatever its sign; only the brand figures are coloured by figure().
            sum += value;
            cells.push_back(figure(value));
        }
        cells.push_back(new KitText(
            {.text = QString::number(sum), .style = rowTotal, .alignment = Qt::AlignHCenter}));
        for (std::size_t column = 0; column < cells.size(); ++column)
            grid->addWidget(cells[column], row + 1, int(column) + 1);
        m_cells.push_back(std::move(cells));
    }
    // The totals as the platform counts them, which need not be the sums of the rows above.
    grid->addWidget(new KitText({.key = &l10n::nocTotalLbl, .style = bold}), 4, 0);
    std::vector<KitText *> totals;
    qint64 grand = 0;
    for (const CreditBrandPositionModel &position : positions) {
        // The corner figure adds up the positions' totals, not the row sums: totals of 1 and 1
        // give 2.
        grand += position.total;
        totals.push_back(new KitText({.text = QString::number(position.total),
                                      .style = bold,
                                      .alignment = Qt::AlignHCenter}));
    }
    totals.push_back(new KitText(
        {.text = QString::number(grand), .style = rowTotal, .alignment = Qt::AlignHCenter}));
    for (std::size_t column = 0; column < totals.size(); ++column)
        grid->addWidget(totals[column], 4, int(column) + 1);
    m_cells.push_back(std::move(totals));

    m_scroller = new SidewaysScroll(table);
    card->addWidget(m_scroller);
}

KitText *CreditBalanceGrid::cell(int row, int column) const
{
    // The row is checked before it is used as an index, and negatives are refused before the
    // casts, which would turn them into huge positions.
    if (row < 0 || row >= int(m_cells.size()) || column < 0 ||
        column >= int(m_cells[std::size_t(row)].size()))
        return nullptr;
    return m_cells[std::size_t(row)][std::size_t(column)];
}

KitText *CreditBalanceGrid::figure(qint64 value)
{
    // The success colour is looked up through the grid each time the style is asked for, so the
    // lambda holds this; the cell must therefore stay inside the grid. The other two colours are
    // plain roles that need no widget.
    std::function<TextStyle(const VornaTheme &)> style;
    if (value > 0)
        style = [this](const VornaTheme &) { return smRegular(successColor(this)); };
    else if (value < 0)
        style = TextLook{TextStyleName::smRegular, ColorRole::danger};
    else
        style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary};
    return new KitText(
        {.text = QString::number(value), .style = std::move(style), .alignment = Qt::AlignHCenter});
}

}  // namespace vorna
