/*
 * Reads the dashboard answer into one flat model. The groups are looked up first and the figures
 * are then taken from them, so the nesting of the JSON ends here. The helpers for groups, counts
 * and money give a default for what is missing and throw on a wrong kind, so the caller gets a
 * whole model or none. Lists are milder: a value that is no list reads as no rows.
 */
#include "admin_dashboard_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// A group object: missing or null reads as empty, anything else but an object fails.
const ordered_json &dashboardGroup(const ordered_json &map, const char *key)
{
    // Static because a reference to it is returned: it outlives the call, and as it has no keys,
    // the fields of an absent group take their defaults.
    static const ordered_json empty = ordered_json::object();
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return empty;
    // Must follow the null check, as null is no object either and would throw here.
    if (!value->is_object())
        throw ModelFormatError(key);
    return *value;
}

// Cuts a fraction, so 3.9 reads as 3.
qint64 dashboardCount(const ordered_json &map, const char *key)
{
    return json_read::strictWholeNumber(map, key, 0);
}

// Keeps the fraction, unlike a count: 12.5 stays 12.5.
double dashboardMoney(const ordered_json &map, const char *key)
{
    return json_read::strictNumber(map, key, 0);
}

// The rows of a list: not a list gives none, an element that is no object fails.
template <typename Read>
auto dashboardRows(const ordered_json &map, const char *key, Read read)
    -> std::vector<decltype(read(map))>
{
    // The row type is whatever read returns, so one template serves weeks, areas and days.
    std::vector<decltype(read(map))> rows;
    const ordered_json *list = json_read::member(map, key);
    if (!list || !list->is_array())
        return rows;
    for (const ordered_json &element : *list) {
        // The throw also discards the rows read so far; a bad element is not skipped.
        if (!element.is_object())
            throw ModelFormatError(key);
        rows.push_back(read(element));
    }
    return rows;
}

}  // namespace

AdminDashboardModel AdminDashboardModel::fromMap(const ordered_json &map)
{
    // The root is stricter than a group: null fails here too.
    if (!map.is_object())
        throw ModelFormatError("dashboard");
    const ordered_json &range = dashboardGroup(map, "range");
    const ordered_json &attention = dashboardGroup(map, "attention");
    // Looked up inside "attention", not in map; when "attention" is missing, this is the empty
    // object as well.
    const ordered_json &overdue = dashboardGroup(attention, "overdueInvoices");
    const ordered_json &orders = dashboardGroup(map, "orders");
    const ordered_json &fees = dashboardGroup(map, "fees");
    const ordered_json &people = dashboardGroup(map, "people");
    const ordered_json &demand = dashboardGroup(map, "demand");
    // "range"."days" is checked as a count and not kept.
    dashboardCount(range, "days");
    // The group references point into map or the static empty object, while the model holds its
    // own values. The initialisers run in the order written, so of two wrong values the earlier
    // one throws.
    return AdminDashboardModel{
        .from = json_read::text(range, "from"),
        .to = json_read::text(range, "to"),
        .openAreaRequests = dashboardCount(attention, "openAreaRequests"),
        .unassignedOrders = dashboardCount(attention, "unassignedOrders"),
        .lateOrders = dashboardCount(attention, "lateOrders"),
        .overdueCount = dashboardCount(overdue, "count"),
        .overdueAmount = dashboardMoney(overdue, "amount"),
        .merchantsNotLive = dashboardCount(attention, "merchantsNotLive"),
        .supportWaiting = dashboardCount(attention, "supportWaiting"),
        .orders = dashboardCount(orders, "orders"),
        .delivered = dashboardCount(orders, "delivered"),
        .sales = dashboardMoney(orders, "sales"),
        .ordersPrevious = dashboardCount(orders, "previous"),
        .earned = dashboardMoney(fees, "earned"),
        .feesPrevious = dashboardMoney(fees, "previous"),
        .weekly = dashboardRows(fees, "weekly",
                                [](const ordered_json &week) {
                                    return DashboardWeek{
                                        .weekStart = json_read::text(week, "weekStart"),
                                        .fees = dashboardMoney(week, "fees")};
                                }),
        .customers = dashboardCount(people, "customers"),
        .newCustomers = dashboardCount(people, "newCustomers"),
        .merchantsActive = dashboardCount(people, "merchantsActive"),
        .merchantsTotal = dashboardCount(people, "merchantsTotal"),
        .waitingCustomers = dashboardCount(demand, "waitingCustomers"),
        .topAreas = dashboardRows(demand, "topAreas",
                                  [](const ordered_json &area) {
                                      return DashboardArea{
                                          .label = json_read::text(area, "label"),
                                          .waiting = dashboardCount(area, "waiting")};
                                  }),
        .daily = dashboardRows(map, "daily", [](const ordered_json &day) {
            // A day carries no date, so its place in the list is all that tells the days apart;
            // the rows keep the order of the answer.
            return DashboardDay{.orders = dashboardCount(day, "orders"),
                                .fees = dashboardMoney(day, "fees"),
                                .newCustomers = dashboardCount(day, "newCustomers")};
        })};
}

}  // namespace vorna
