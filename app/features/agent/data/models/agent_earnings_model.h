#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

struct OrderV2Model;

// One delivered order as the agent's earnings show it.
struct AgentEarningEntry final
{
    QString orderNumber;
    std::optional<QDateTime> completedAt;
    qint64 grandTotal = 0;
    // "paid", "on_account"; anything else counts as unpaid.
    QString paymentState;

    bool operator==(const AgentEarningEntry &) const = default;
};

// The agent's delivered orders with today's count and total, and the cash still held.
struct AgentEarningsModel final
{
    // Newest completion first; those without a completion time last.
    std::vector<AgentEarningEntry> entries;
    // Orders completed today in Nepal time, and their grand totals.
    int todayCount = 0;
    qint64 todayTotal = 0;
    bool hasOrders = false;
    qint64 unsettled = 0;

    bool operator==(const AgentEarningsModel &) const = default;

    static AgentEarningsModel fromOrders(const std::vector<OrderV2Model> &orders, qint64 unsettled);
};

}  // namespace vorna
