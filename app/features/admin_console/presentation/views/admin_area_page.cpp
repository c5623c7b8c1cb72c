/*
 * Draws one card per merchant with the state of its service area, from what the cubit holds. Every
 * emission runs follow(), which clears the rows and builds them again, so no row is updated in
 * place. Loading, retrying and refreshing go back to the cubit through the functions given to the
 * base page.
 */
#include "admin_area_page.h"

#include "features/admin_console/api/admin_console_routes.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

// The base is built before m_cubit is set. Its functions therefore capture this and look the cubit
// up when run, which must not happen during the base's construction.
AdminAreaPage::AdminAreaPage(std::unique_ptr<AdminAreaCubit> cubit, QWidget *parent)
    : AdminReadPage({.title = &l10n::adminAreaTitle,
                     .emptyIcon = {QStringLiteral("map"), true},
                     .emptyTitle = &l10n::adminDealersEmpty,
                     .load = [this] { m_cubit->load(); },
                     .refresh = [this] { return m_cubit->reload(true); }},
                    parent)
    , m_cubit(std::move(cubit))
{
    m_subscription = m_cubit->listen([this](const auto &) { follow(); });
    follow();
}

AdminAreaPage::~AdminAreaPage()
{
    // Unsubscribed first, so that nothing emitted while closing reaches follow() in a page being
    // destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AdminAreaPage::follow()
{
    const AdminAreaCubit::State &state = m_cubit->state();
    clearRows();
    if (state.isLoading())
        return showLoading();
    // Past the loading test, a state that is not loaded is a failed one.
    if (!state.isLoaded())
        return showError(state.errorCode);
    const std::vector<AdminServiceAreaRow> &items = state.value;
    if (!items.empty())
        rows()->addWidget(adminText(&l10n::adminAreaSub, TextStyleName::smRegular, ColorRole::textSecondary));
    for (const AdminServiceAreaRow &row : items) {
        // A copy for the tap, which may come after the state and its rows have been replaced.
        const QString dealerId = row.dealerId;
        auto *card = new AdminCard([this, dealerId] {
            launch(VornaNavigator::of(this)->push(kBusinessDetailRoute, dealerId));
        });
        card->setTapName(row.dealerName);
        auto *line = new QHBoxLayout;
        line->setSpacing(Spacing::s12);
        line->addWidget(new KitGlyph({QStringLiteral("map"), true}, IconSize::s22,
                                     row.hasServiceArea ? ColorRole::primaryOnSurface : ColorRole::danger));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(Spacing::s2);
        texts->addWidget(adminPlainText(row.dealerName, TextStyleName::mdSemibold, ColorRole::textPrimary));
        texts->addWidget(row.hasServiceArea
                             ? adminText(&l10n::adminAreaDrawn, TextStyleName::smRegular, ColorRole::textMuted)
                             : adminText(&l10n::adminAreaNone, TextStyleName::smRegular, ColorRole::danger));
        line->addLayout(texts, 1);
        card->column()->addLayout(line);
        rows()->addWidget(card);
    }
    showRows(items.empty());
}

}  // namespace vorna
