/*
 * Converts the legacy profile record between JSON and its typed value. fromMap copies the plain
 * fields and settles the role, the exchange list and the creation date through file-local helpers.
 * The role comes last because it is worked out from status, admin and isLinkedTo as already read
 * into the model. toMap writes that resolved role, not the one the server sent.
 */
#include "profile_response_model.h"

#include "core/network/json_read.h"
#include "core/user_type/user_type.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"

namespace vorna {

namespace {

using nlohmann::ordered_json;

// The order of the tests decides: status "Business" with admin true gives admin. Without a
// recognised userType, " Customer " linked to "d1" gives member, while a link of blanks only gives
// customer.
QString legacyUserType(const ordered_json &map, const QString &status, bool admin,
                       const QString &isLinkedTo)
{
    // A recognised role name ends the search, whatever status and admin say.
    if (const auto type = userTypeFromString(json_read::text(map, "userType")))
        return userTypeName(*type);
    const QString trimmed = status.trimmed();
    // Blanks around the status are ignored but case is not: "admin" in lower case without the flag
    // falls through to customer.
    if (trimmed == QLatin1String("Admin") || admin)
        return userTypeName(UserType::admin);
    if (trimmed == QLatin1String("Business"))
        return userTypeName(UserType::business);
    if (trimmed == QLatin1String("Customer") && !isLinkedTo.trimmed().isEmpty())
        return userTypeName(UserType::member);
    return userTypeName(UserType::customer);
}

// Missing and null both give an empty array, so a parsed record holds an array whatever the server
// left out. The result is a copy and does not depend on the document's lifetime.
ordered_json exchangeList(const ordered_json &map)
{
    const ordered_json *value = json_read::member(map, "exchangeNoCharge");
    if (!value || value->is_null())
        return ordered_json::array();
    if (!value->is_array())
        throw ModelFormatError("exchangeNoCharge");
    return *value;
}

QDateTime createdDate(const ordered_json &map)
{
    const ordered_json *value = json_read::member(map, "accountCreatedDate");
    // Only a JSON string is tried as a date: the text reader accepts other kinds too, so a number
    // would otherwise reach the date parser.
    if (value && value->is_string()) {
        if (auto parsed = parseUtcFromApi(json_read::text(map, "accountCreatedDate")))
            return parsed->toUTC();
    }
    // Depends on the moment of the call, so two parses of the same record without a date can
    // compare unequal.
    return Clock::current().now().toUTC();
}

std::string text(const QString &value)
{
    return value.toStdString();
}

}  // namespace

ProfileResponseModel ProfileResponseModel::fromMap(const ordered_json &map)
{
    ProfileResponseModel model;
    model.status = json_read::text(map, "status");
    model.companyName = json_read::text(map, "companyName");
    model.companyDescription = json_read::text(map, "companyDescription");
    model.companyWebsite = json_read::text(map, "companyWebsite");
    model.companyEmail = json_read::text(map, "companyEmail");
    model.companyPhoneNumber = json_read::text(map, "companyPhoneNumber");
    model.companyLocation = json_read::text(map, "companyLocation");
    model.companyLocationRaw = json_read::text(map, "companyLocationRaw");
    model.admin = json_read::trueOnly(map, "admin");
    model.isDeleted = json_read::trueOnly(map, "isDeleted");
    model.sellingFullCylinder = json_read::trueOnly(map, "sellingFullCylinder");
    model.sellingHalfCylinder = json_read::trueOnly(map, "sellingHalfCylinder");
    model.businessCylinderPrice = json_read::text(map, "businessCylinderPrice");
    model.businessGasPrice = json_read::text(map, "businessGasPrice");
    model.gasDiscount = json_read::text(map, "gasDiscount");
    model.deliveryCharge = json_read::text(map, "deliveryCharge");
    model.deliveryDate = json_read::text(map, "deliveryDate");
    model.deliveryTime = json_read::text(map, "deliveryTime");
    model.exchangeCharge = json_read::text(map, "exchangeCharge");
    model.exchangeNoCharge = exchangeList(map);
    model.isLinkedTo = json_read::text(map, "isLinkedTo");
    model.id = json_read::text(map, "_id");
    model.phoneNumber = json_read::text(map, "phoneNumber");
    model.accountCreatedDate = createdDate(map);
    model.v = json_read::strictInteger(map, "__v", 0);
    model.userType = legacyUserType(map, model.status, model.admin, model.isLinkedTo);
    return model;
}

ordered_json ProfileResponseModel::toMap() const
{
    // Every inner pair starts with a string, which is why nlohmann builds an object from these
    // braces; an entry of another shape would turn the whole into an array. The ordered type keeps
    // the keys as listed.
    return {
        {"status", text(status)},
        {"userType", text(userType)},
        {"companyName", text(companyName)},
        {"companyDescription", text(companyDescription)},
        {"companyWebsite", text(companyWebsite)},
        {"companyEmail", text(companyEmail)},
        {"companyPhoneNumber", text(companyPhoneNumber)},
        {"companyLocation", text(companyLocation)},
        {"companyLocationRaw", text(companyLocationRaw)},
        {"admin", admin},
        {"isDeleted", isDeleted},
        {"sellingFullCylinder", sellingFullCylinder},
        {"sellingHalfCylinder", sellingHalfCylinder},
        {"businessCylinderPrice", text(businessCylinderPrice)},
        {"businessGasPrice", text(businessGasPrice)},
        {"gasDiscount", text(gasDiscount)},
        {"deliveryCharge", text(deliveryCharge)},
        {"deliveryDate", text(deliveryDate)},
        {"deliveryTime", text(deliveryTime)},
        {"exchangeCharge", text(exchangeCharge)},
        {"exchangeNoCharge", exchangeNoCharge},
        {"isLinkedTo", text(isLinkedTo)},
        {"_id", text(id)},
        {"phoneNumber", text(phoneNumber)},
        {"accountCreatedDate", text(accountCreatedDate.toUTC().toString(Qt::ISODateWithMs))},
        {"__v", v},
    };
}

}  // namespace vorna
