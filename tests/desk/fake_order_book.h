#pragma once

// The orders of a dealer as the server keeps them: GET "/v2/orders" answers a page of those
// whose status is in the query's "status" list (all when absent) and, with "assignedTo",
// only those assigned to that user, newest first as stored.
#include "fake_platform_server.h"

#include <nlohmann/json.hpp>

#include <QStringList>
#include <QUrlQuery>

#include <set>
#include <vector>

namespace vorna::test {

class FakeOrderBook final
{
public:
    explicit FakeOrderBook(FakePlatformServer &server)
    {
        server.onRequest("GET", "/v2/orders",
                         [this](const RecordedRequest &request) { return answer(request); });
    }

    std::vector<nlohmann::ordered_json> orders;
    // Status lists ("delivered", or the seven ongoing ones comma-joined) answered with 500.
    std::set<QString> failing;
    // Leave "total" out of the answers.
    bool withoutTotal = false;
    // How long every answer takes from now on; each answer is made when its request arrives.
    std::chrono::milliseconds delay{0};

private:
    ScriptedResponse answer(const RecordedRequest &request) const
    {
        const QUrlQuery query(QString::fromUtf8(request.rawQuery));
        const QString status = query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
        if (failing.contains(status))
            return ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})");
        const QStringList statuses = status.split(u',', Qt::SkipEmptyParts);
        const QString assignedTo = query.queryItemValue(QStringLiteral("assignedTo"));
        std::vector<nlohmann::ordered_json> matching;
        for (const nlohmann::ordered_json &order : orders) {
            const QString its = QString::fromStdString(order.value("status", ""));
            if (!statuses.isEmpty() && !statuses.contains(its))
                continue;
            if (!assignedTo.isEmpty() &&
                QString::fromStdString(order.value("assignedToUserId", "")) != assignedTo)
                continue;
            matching.push_back(order);
        }
        const qsizetype page = qMax(1, query.queryItemValue(QStringLiteral("page")).toInt());
        const qsizetype limit = qMax(1, query.queryItemValue(QStringLiteral("limit")).toInt());
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (qsizetype index = (page - 1) * limit;
             index < qsizetype(matching.size()) && index < page * limit; ++index)
            items.push_back(matching[std::size_t(index)]);
        nlohmann::ordered_json body = {{"items", items}, {"page", page}};
        if (!withoutTotal)
            body["total"] = matching.size();
        body["hasMore"] = page * limit < qsizetype(matching.size());
        ScriptedResponse response =
            ScriptedResponse::json(200, QByteArray::fromStdString(body.dump()));
        response.delay = delay;
        return response;
    }
};

}  // namespace vorna::test
