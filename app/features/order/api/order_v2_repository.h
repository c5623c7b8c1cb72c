#pragma once

#include "features/order/api/order_line_model.h"
#include "features/order/api/order_list_page.h"
#include "features/order/api/order_quote_model.h"
#include "features/order/api/order_v2_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorna {

struct OrderCreateRequest;
struct WalkInCreateRequest;

// The order endpoints of the current API. Holds no state and caches nothing: reads under
// "/orders" always reach the server. Each call makes one request; whatever the client or
// a reader throws (ApiException, ModelFormatError) reaches the caller. Ids go into the path
// as one encoded segment each.
//
// Arguments that are structs are named locals at the call site, never temporaries built
// inside a co_await expression (docs/coroutines.md).
class OrderV2Repository final : public ApiRepository<OrderV2Repository>
{
public:
    struct ListMineQuery
    {
        std::optional<QString> q = {};
        QStringList statuses = {};
        std::optional<QString> paymentState = {};
        int page = 1;
        int limit = 20;
    };
    struct DealerListQuery
    {
        std::optional<QString> assignedTo = {};
        QString dealerId{};
        int limit = 20;
        // Already comma-joined.
        std::optional<QString> status = {};
        std::optional<QString> handledBy = {};
        int page = 1;
    };
    struct Transition
    {
        QString to{};
        std::optional<QString> reasonCode = {};
        std::optional<QString> note = {};
        // Written as it writes itself: a trailing Z for UTC, no zone for local time.
        std::optional<QDateTime> etaAt = {};
        std::optional<QString> assignedToUserId = {};
        std::optional<QString> vehicle = {};
    };

    OrderV2Repository() = default;

    // POST "/orders/quote" {"lat", "lng", "lines", "redeemLoyaltyPoints" (when true)}.
    QCoro::Task<OrderQuoteModel> quote(std::vector<OrderLineModel> lines, bool redeemLoyaltyPoints,
                                       double lat, double lng) const;
    // POST "/orders"; logs the order's analytics event once the server accepted it.
    QCoro::Task<OrderV2Model> create(OrderCreateRequest request) const;
    // GET "/orders" with "q" (when not empty), "status" (comma-joined, when any),
    // "paymentState" (when given), "page", "limit".
    QCoro::Task<OrderListPage> listMine(ListMineQuery query) const;
    // GET "/orders" with "dealerId", "status", "assignedTo", "handledBy" (when given),
    // "page", "limit".
    QCoro::Task<OrderListPage> listForDealer(DealerListQuery query) const;
    // GET "/orders/:id".
    QCoro::Task<OrderV2Model> getById(QString id) const;
    // POST "/orders/:id/transition" {"to", then the optional keys that are given}.
    QCoro::Task<OrderV2Model> transition(QString id, Transition transition) const;
    // POST "/orders/:id/mark-paid" {}.
    QCoro::Task<OrderV2Model> markPaid(QString id) const;
    // POST "/orders/:id/correct" {"lines"}.
    QCoro::Task<OrderV2Model> correctOrder(QString id, std::vector<OrderLineModel> lines) const;
    // POST "/orders/:id/issue" {"type", "amount" (whole rupees, when given), "note" (when
    // given)}.
    QCoro::Task<OrderV2Model> reportIssue(QString id, std::optional<qint64> amount,
                                          std::optional<QString> note, QString type) const;
    // POST "/orders/:id/rate" {"stars", "comment"}; the comment is sent also when empty.
    QCoro::Task<OrderV2Model> rate(QString id, QString comment, int stars) const;
    // POST "/orders/walk-in" {"dealerId", "lines", "pickupInStore": true, "quoteOnly": true}.
    QCoro::Task<OrderQuoteModel> quoteWalkIn(QString dealerId,
                                             std::vector<OrderLineModel> lines) const;
    // POST "/orders/walk-in" to record a counter sale.
    QCoro::Task<OrderV2Model> createWalkIn(WalkInCreateRequest request) const;

    // The ISO 8601 text of a time as the transition sends it.
    static QString isoText(const QDateTime &time);
};

}  // namespace vorna
