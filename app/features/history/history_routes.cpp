/*
 * Connects the history routes to the pages they open. registerHistoryFeature hands
 * addHistoryRoutes to the registry, which takes the function itself, and addHistoryRoutes then
 * adds one page factory per route. The two history routes share a page class and differ in its
 * kind, with the starting tab taken from the query; the receipt and report routes are given a
 * typed argument instead.
 */
#include "history_routes.h"

#include "features/history/api/history_routes.h"
#include "features/history/presentation/history_page.h"
#include "features/history/presentation/receipt/order_receipt.h"
#include "features/history/presentation/report/order_report_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

namespace {

QString activeTab(const RouteState &state)
{
    // An absent "active" and an empty one both read as empty text, so either opens the Ongoing
    // tab.
    const QString active = state.query.queryItemValue(QStringLiteral("active"));
    return active.isEmpty() ? legacy_status::kOngoing : active;
}

}  // namespace

void addHistoryRoutes(RouteTable &routes)
{
    routes.add(kHistoryRoute, [](const RouteState &state, QWidget *parent) {
        return new HistoryPage(HistoryPage::Kind::own, activeTab(state), parent);
    });
    routes.add(kHistoryLinkedRoute, [](const RouteState &state, QWidget *parent) {
        return new HistoryPage(HistoryPage::Kind::linked, activeTab(state), parent);
    });
    routes.add(kOrderReceiptRoute, [](const Order &order, QWidget *parent) {
        return new OrderReceiptPage(order, parent);
    });
    routes.add(kOrderReportRoute, [](const OrderReportMode &mode, QWidget *parent) {
        return new OrderReportPage(mode, parent);
    });
}

void registerHistoryFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addHistoryRoutes);
}

}  // namespace vorna
