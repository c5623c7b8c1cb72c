#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

namespace vorna {

// The legacy profile record of "getmemberdetails"; the identity holder persists it for
// accounts that signed in through the older API. Texts take any value as text ("" when
// missing), flags are true only for the literal true.
struct ProfileResponseModel final
{
    QString status;
    // The resolved role name (see fromMap).
    QString userType;
    QString companyName;
    QString companyDescription;
    QString companyWebsite;
    QString companyEmail;
    QString companyPhoneNumber;
    QString companyLocation;
    QString companyLocationRaw;
    bool admin = false;
    bool isDeleted = false;
    bool sellingFullCylinder = false;
    bool sellingHalfCylinder = false;
    QString businessCylinderPrice;
    QString businessGasPrice;
    QString gasDiscount;
    QString deliveryCharge;
    QString deliveryDate;
    QString deliveryTime;
    QString exchangeCharge;
    // Elements as the server sent them.
    nlohmann::ordered_json exchangeNoCharge = nlohmann::ordered_json::array();
    QString isLinkedTo;
    QString id;
    QString phoneNumber;
    QDateTime accountCreatedDate;
    qint64 v = 0;

    // userType: the JSON role name when it names one, else from status ("Admin" or admin
    // → admin, "Business" → business, "Customer" with isLinkedTo → member, else customer).
    // Throws ModelFormatError for an exchangeNoCharge that is not an array or a __v that
    // is not an integer. A missing or unreadable accountCreatedDate is the present time.
    static ProfileResponseModel fromMap(const nlohmann::ordered_json &map);
    // All 26 keys in order; reading it back gives an equal record.
    nlohmann::ordered_json toMap() const;

    bool operator==(const ProfileResponseModel &) const = default;
};

}  // namespace vorna
