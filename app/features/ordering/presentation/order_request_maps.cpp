/*
 * Builds the JSON parts of an order request from page values, turning each QString into UTF-8 and
 * keeping the keys in the order written.
 */
#include "order_request_maps.h"

#include "core/utils/clock.h"
#include "core/utils/valid.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

namespace vorna {

// addDays moves the calendar date and keeps the local time of day: with days 2, the 10th at 09:30
// becomes the 12th at 09:30.
QString requestedDateAfter(qint64 days)
{
    const QDateTime when = Clock::current().now().toLocalTime().addDays(days);
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

nlohmann::ordered_json deliveryRequestMap(const QString &text, const AddressState &address,
                                          const DealerOffering &offering,
                                          const std::optional<QString> &instructions)
{
    // Without delivery windows, requestedWindow is sent as an empty string; the test is needed
    // because first() requires a non-empty list.
    nlohmann::ordered_json delivery = {
        {"text", text.toStdString()},
        {"street", address.addressStreet.toStdString()},
        {"building", address.addressBuilding.toStdString()},
        {"floor", address.addressFloor.toStdString()},
        {"details", address.addressDetails.toStdString()},
        {"requestedDate", requestedDateAfter(offering.slaDays).toStdString()},
        {"requestedWindow", offering.deliveryWindows.isEmpty()
                                ? std::string()
                                : offering.deliveryWindows.first().toStdString()}};
    if (instructions)
        delivery["instructions"] = instructions->toStdString();
    return delivery;
}

nlohmann::ordered_json contactRequestMap(const std::optional<OrderForSomeoneElseResult> &recipient,
                                         const QString &ownPhone)
{
    nlohmann::ordered_json contact = nlohmann::ordered_json::object();
    // Only a recipient adds a name. A phone that cannot be normalised is sent as it was entered,
    // so the contact still carries it.
    if (recipient) {
        contact["name"] = recipient->name.toStdString();
        contact["phone"] =
            tryNormalizeNepalMobile(recipient->phone).value_or(recipient->phone).toStdString();
    } else {
        contact["phone"] = ownPhone.toStdString();
    }
    return contact;
}

}  // namespace vorna
