#pragma once

// The orders of a dealer as the server keeps them: GET "/v2/orders" answers a page of those
// whose status is in the query's "status" list (all when absent) and, with "assignedTo",
// only those assigned to that user, newest first as stored.
#include "fake_platform_server.h"

#include <nlohmann/json.hpp>

#include <QStringList>
#include <QUrlQuery>

#include <chrono>
#include <memory>
#include <set>
#include <vector>

namespace vorna::test {

class FakeOrderBook final
{
    struct Book
    {
        std::vector<nlohmann::ordered_json> orders;
        std::set<QString> failing;
        bool withoutTotal = false;
        std::chrono::milliseconds delay{0};
    };
    // First: the references below are bound to it.
    std::shared_ptr<Book> m_book = std::make_shared<Book>();

public:
    // The server keeps the book: it may still answer while the test tears down.
    explicit FakeOrderBook(FakePlatformServer &server)
    {
        server.onRequest("GET", "/v2/orders", [book = m_book](const RecordedRequest &request) {
            return answer(*book, request);
        });
    }

    std::vector<nlohmann::ordered_json> &orders = m_book->orders;
    // Status lists ("delivered", or the seven ongoing ones comma-joined) answered with 500.
    std::set<QString> &failing = m_book->failing;
    // Leave "total" out of the answers.
    bool &withoutTotal = m_book->withoutTotal;
    // How long every answer takes from now on; each answer is made when its request arrives.
    std::chrono::milliseconds &delay = m_book->delay;

private:
    static ScriptedResponse answer(const Book &book, const RecordedRequest &request)
    {
        const QUrlQuery query(QString::fromUtf8(request.rawQuery));
        const QString status = query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
        if (book.failing.contains(status))
            return ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})");
        const QStringList statuses = status.split(u',', Qt::SkipEmptyParts);
        const QString assignedTo = query.queryItemValue(QStringLiteral("assignedTo"));
        std::vector<nlohmann::ordered_json> matching;
        for (const nlohmann::ordered_json &order : book.orders) {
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
        if (!book.withoutTotal)
            body["total"] = matching.size();
        body["hasMore"] = page * limit < qsizetype(matching.size());
        ScriptedResponse response =
            ScriptedResponse::json(200, QByteArray::fromStdString(body.dump()));
        response.delay = book.delay;
        return response;
    }
};

}  // namespace vorna::test
