/*
 * Turns the stock cubit's state into one card per stock row, each tappable to the merchant's
 * detail page. The load and refresh callbacks handed to the base page go to the cubit, and the
 * subscription brings its state changes back to follow(), which clears the rows and draws them
 * afresh. A pass ends in one of loading, error or rows, and nothing is carried over from the pass
 * before.
 */
#include "admin_stock_page.h"

#include "features/admin_console/api/admin_console_routes.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/owner.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

QWidget *stockStat(qint64 number, TextKey label, ColorRole color)
{
    auto *stat = new QWidget;
    auto *column = new QVBoxLayout(stat);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s2);
    column->addWidget(adminPlainText(QString::number(number), TextStyleName::lgSemibold, color));
    column->addWidget(adminText(std::move(label), TextStyleName::xsRegular, ColorRole::textMuted));
    return stat;
}

}  // namespace

// Both callbacks read m_cubit when they are called, not here: the base is built before m_cubit is
// set, so neither may run during the base constructor.
AdminStockPage::AdminStockPage(std::unique_ptr<AdminStockCubit> cubit, QWidget *parent)
    : AdminReadPage({.title = &l10n::adminStockTitle,
                     .emptyIcon = {QStringLiteral("inventory_2"), true},
                     .emptyTitle = &l10n::adminStockEmpty,
                     .load = [this] { m_cubit->load(); },
                     .refresh = [this] { return m_cubit->reload(true); }},
                    parent)
    , m_cubit(std::move(cubit))
{
    m_subscription = m_cubit->listen([this](const auto &) { follow(); });
    // Draws the state the cubit already holds, without waiting for a change.
    follow();
}

AdminStockPage::~AdminStockPage()
{
    // The subscription goes before close(), so a state announced while closing can't run follow()
    // on a page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AdminStockPage::follow()
{
    const AdminStockCubit::State &state = m_cubit->state();
    clearRows();
    if (state.isLoading())
        return showLoading();
    if (!state.isLoaded())
        return showError(state.errorCode);
    const std::vector<AdminStockRow> &items = state.value;
    // The subtitle comes only with rows, so that an empty list leaves the page to the empty
    // notice.
    if (!items.empty())
        rows()->addWidget(adminText(&l10n::adminStockSub, TextStyleName::smRegular, ColorRole::textSecondary));
    for (const AdminStockRow &row : items) {
        // Copied, since row refers into the cubit's state, which may be replaced before the card
        // is tapped.
        const QString dealerId = row.dealerId;
        auto *card = new AdminCard([this, dealerId] {
            launch(VornaNavigator::of(this)->push(kBusinessDetailRoute, dealerId));
        });
        card->setTapName(row.dealerName);
        card->column()->addWidget(adminPlainText(row.dealerName, TextStyleName::mdSemibold, ColorRole::textPrimary));
        card->column()->addWidget(adminPlainText(row.brandName, TextStyleName::xsRegular, ColorRole::textMuted));
        auto *stats = new QHBoxLayout;
        stats->setSpacing(Spacing::s12);
        stats->addWidget(stockStat(row.full, &l10n::stockFullLbl, ColorRole::textPrimary), 1);
        stats->addWidget(stockStat(row.empty, &l10n::stockEmptyLbl, ColorRole::textPrimary), 1);
        // The comparison is strict: a count equal to kUnreturnedAlarm keeps the plain colour and
        // one more turns to danger.
        stats->addWidget(stockStat(row.unreturned, &l10n::dayEndUnreturned,
                                   row.unreturned > AdminStockRow::kUnreturnedAlarm
                                       ? ColorRole::danger
                                       : ColorRole::textPrimary),
                         1);
        card->column()->addLayout(stats);
        rows()->addWidget(card);
    }
    showRows(items.empty());
}

}  // namespace vorna
