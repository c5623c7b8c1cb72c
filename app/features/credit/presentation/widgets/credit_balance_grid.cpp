#include "credit_balance_grid.h"

#include "core/frame/vorna_card.h"
#include "core/text/text_look.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace vorna {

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
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    if (positions.empty()) {
        card->addWidget(
            new KitText({.key = &l10n::noCylinderExchangesYet,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
        return;
    }
    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Spacing::s8);
    grid->setVerticalSpacing(Spacing::s8);
    const TextLook heading{TextStyleName::xsSemibold, ColorRole::textSecondary};
    const int columns = int(positions.size()) + 1;
    for (int column = 0; column < columns; ++column) {
        const bool total = column == columns - 1;
        KitText *name =
            total ? new KitText(
                        {.key = &l10n::nocTotalLbl, .style = heading, .alignment = Qt::AlignRight})
                  : new KitText({.text = positions[std::size_t(column)].brandName,
                                 .style = heading,
                                 .alignment = Qt::AlignRight,
                                 .maxLines = 2});
        grid->addWidget(name, 0, column + 1);
        grid->setColumnStretch(column + 1, 1);
    }
    const TextKey rowNames[] = {&l10n::stockFullLbl, &l10n::stockHalfLbl, &l10n::stockEmptyLbl};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new KitText({.key = rowNames[row], .style = heading}), row + 1, 0);
        std::vector<KitText *> cells;
        qint64 sum = 0;
        for (const CreditBrandPositionModel &position : positions) {
            const qint64 value = row == 0   ? position.full
                                 : row == 1 ? position.half
                                            : position.empty;
            sum += value;
            cells.push_back(figure(value));
        }
        cells.push_back(figure(sum));
        for (std::size_t column = 0; column < cells.size(); ++column)
            grid->addWidget(cells[column], row + 1, int(column) + 1);
        m_cells.push_back(std::move(cells));
    }
    card->addWidget(table);
}

KitText *CreditBalanceGrid::cell(int row, int column) const
{
    if (row < 0 || row >= int(m_cells.size()) || column < 0 ||
        column >= int(m_cells[std::size_t(row)].size()))
        return nullptr;
    return m_cells[std::size_t(row)][std::size_t(column)];
}

KitText *CreditBalanceGrid::figure(qint64 value)
{
    std::function<TextStyle(const VornaTheme &)> style;
    if (value > 0)
        style = [this](const VornaTheme &) { return smSemibold(successColor(this)); };
    else if (value < 0)
        style = TextLook{TextStyleName::smSemibold, ColorRole::danger};
    else
        style = TextLook{TextStyleName::smRegular, ColorRole::textMuted};
    return new KitText(
        {.text = QString::number(value), .style = std::move(style), .alignment = Qt::AlignRight});
}

}  // namespace vorna
