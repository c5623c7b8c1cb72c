#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace vorna {

// One day of the dashboard's range.
struct DashboardDay final
{
    qint64 orders = 0;
    double fees = 0;
    qint64 newCustomers = 0;

    bool operator==(const DashboardDay &) const = default;
};

// An area where customers wait for a merchant.
struct DashboardArea final
{
    QString label{};
    qint64 waiting = 0;

    bool operator==(const DashboardArea &) const = default;
};

// One week of platform fees.
struct DashboardWeek final
{
    QString weekStart{};
    double fees = 0;

    bool operator==(const DashboardWeek &) const = default;
};

// The platform's figures for a range of days, read strictly: a missing or null value reads
// as zero, empty or an empty list, a present value of the wrong kind fails the whole answer
// (ModelFormatError). Counts are JSON numbers cut toward zero; money in rupees as it came.
struct AdminDashboardModel final
{
    QString from{};
    QString to{};
    qint64 openAreaRequests = 0;
    qint64 unassignedOrders = 0;
    qint64 lateOrders = 0;
    qint64 overdueCount = 0;
    double overdueAmount = 0;
    qint64 merchantsNotLive = 0;
    qint64 supportWaiting = 0;
    qint64 orders = 0;
    qint64 delivered = 0;
    double sales = 0;
    qint64 ordersPrevious = 0;
    double earned = 0;
    double feesPrevious = 0;
    std::vector<DashboardWeek> weekly{};
    qint64 customers = 0;
    qint64 newCustomers = 0;
    qint64 merchantsActive = 0;
    qint64 merchantsTotal = 0;
    qint64 waitingCustomers = 0;
    std::vector<DashboardArea> topAreas{};
    std::vector<DashboardDay> daily{};

    static AdminDashboardModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminDashboardModel &) const = default;
};

}  // namespace vorna
