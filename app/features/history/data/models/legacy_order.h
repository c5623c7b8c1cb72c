#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The legacy status words; "Cancalled" is spelled so on the wire, in keys and in texts.
namespace legacy_status {
inline const QString kOrdered = QStringLiteral("Ordered");
inline const QString kOngoing = QStringLiteral("Ongoing");
inline const QString kCompleted = QStringLiteral("Completed");
inline const QString kCancalled = QStringLiteral("Cancalled");
}  // namespace legacy_status

// One order of the legacy history (the own, the business's and the linked members' history).
struct Order final
{
    bool isPaid = false;
    bool settledWithBusiness = false;
    QString deliveredBy{};
    std::optional<QString> deliveredByName{};
    QString requestStatus{};
    QString ratings{};
    QString id{};  // "_id"
    QString ticketId{};
    QString phoneNumber{};
    QString deliveryDate{};
    QString deliveryTime{};
    QString deliveryLocation{};
    QString deliveryLocationRaw{};
    QString cylinderStatus{};
    QString totalAmount{};
    QString cylinderQty{};
    QString cylinderExchange{};
    QString note{};
    QString business{};
    QDateTime date{};  // UTC
    qint64 version = 0;  // "__v"
    std::optional<QString> platformFeeType{};

    // "exchange_gas", or with no fee type a non-blank "cylinderExchange".
    bool isExchangeOrder() const;

    // Throws ModelFormatError for a required text that is not a string, or a "__v" that is
    // not an integer.
    static Order fromMap(const nlohmann::ordered_json &map);
    // The 22 keys in their order; reading it back gives the same order.
    nlohmann::ordered_json toMap() const;

    bool operator==(const Order &) const = default;
};

// The orders of the linked members' history carry the same keys.
using LinkedOrder = Order;

// One page of one tab as the server returns it.
struct HistoryPageResult final
{
    std::vector<Order> items{};
    int ongoingLength = 0;
    int completedLength = 0;
    int cancalledLength = 0;
    int currentPage = 1;
    bool hasMore = false;
};

// The history page of a 2xx answer; shapeError is the text of a body that is no page.
// Throws std::runtime_error (shape) or ModelFormatError (a malformed order or count).
HistoryPageResult parseHistoryPage(const nlohmann::ordered_json &body, int requestedPage,
                                   const char *shapeError);

// The three tab lists with the server's totals.
struct RequestedCylinderModel final
{
    int ongoingLength = 0;
    int completedLength = 0;
    int cancalledLength = 0;
    std::vector<Order> ongoingOrder{};
    std::vector<Order> completedOrder{};
    std::vector<Order> cancalledOrder{};

    // The list of a tab word: "Ongoing", "Completed", any other the Cancalled list.
    std::vector<Order> &listOf(const QString &status);
    const std::vector<Order> &listOf(const QString &status) const;
    int lengthOf(const QString &status) const;

    // Throws when a key is missing or of another kind.
    static RequestedCylinderModel fromMap(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toMap() const;

    bool operator==(const RequestedCylinderModel &) const = default;
};

using RequestedCylinderLinkedModel = RequestedCylinderModel;

}  // namespace vorna
