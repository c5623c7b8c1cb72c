/*
 * Turns address-book operations into REST requests under "/addresses" and their JSON answers into
 * values for the caller. Each call awaits the client and, where it reads an answer, checks its
 * JSON kind first: the list call turns a wrong kind into an empty list, while the create, update
 * and photo upload calls throw. The two delete calls ignore the answer's content. Setting the
 * default goes through the general update, so both share one body builder.
 */
#include "saved_addresses_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"
#include "core/network/multipart_form.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

SavedAddressModel addressOfAnswer(const ordered_json &answer)
{
    // The check comes first so that fromApiMap is handed nothing but an object.
    if (!answer.is_object())
        throw ModelFormatError("address");
    return SavedAddressModel::fromApiMap(answer);
}

// The latitude and longitude of a coordinates text split at ",": the first two parts.
std::optional<ordered_json> pointOfParts(const QString &coordinates)
{
    const QString trimmed = coordinates.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A third part is ignored, and a text without a comma, such as "24.7", yields no point.
    const QStringList parts = trimmed.split(u',');
    if (parts.size() < 2)
        return std::nullopt;
    bool latitudeRead = false;
    bool longitudeRead = false;
    const double latitude = parts[0].trimmed().toDouble(&latitudeRead);
    const double longitude = parts[1].trimmed().toDouble(&longitudeRead);
    if (!latitudeRead || !longitudeRead)
        return std::nullopt;
    // The order is swapped here: the text has latitude first, the body longitude first. "24.7,
    // 46.6" becomes {"coordinates": [46.6, 24.7]}.
    return ordered_json{{"coordinates", {longitude, latitude}}};
}

}  // namespace

QCoro::Task<std::vector<SavedAddressModel>> SavedAddressesRepository::getSavedAddresses() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(QStringLiteral("/addresses"));
    std::vector<SavedAddressModel> addresses;
    // The caller cannot tell this case from an empty address book.
    if (!answer.is_array())
        co_return addresses;
    for (const ordered_json &element : answer) {
        // One malformed element is skipped without losing the rest of the list.
        if (element.is_object())
            addresses.push_back(SavedAddressModel::fromApiMap(element));
    }
    co_return addresses;
}

QCoro::Task<SavedAddressModel>
SavedAddressesRepository::addSavedAddress(SavedAddressModel address) const
{
    const ApiServiceV2 client = api();
    // The parameter is a copy, so the caller's record keeps its id.
    address.id.clear();
    const ordered_json answer =
        co_await client.post(QStringLiteral("/addresses"), address.toApiMap());
    co_return addressOfAnswer(answer);
}

ordered_json SavedAddressesRepository::updateBody(bool isDefault, const SavedAddressUpdate &update)
{
    ordered_json body = ordered_json::object();
    // Writes a key just for a field that holds a value. A present but empty text is still sent, as
    // "", which differs from leaving the key out.
    const auto add = [&body](const char *key, const std::optional<QString> &value) {
        if (value)
            body[key] = value->toStdString();
    };
    add("text", update.location);
    add("street", update.addressStreet);
    add("building", update.addressBuilding);
    add("floor", update.addressFloor);
    add("details", update.addressDetails);
    body["isDefault"] = isDefault;
    add("label", update.label);
    // Coordinates that cannot be read leave "point" out and the rest of the update still goes
    // through.
    if (update.locationRaw) {
        if (auto point = pointOfParts(*update.locationRaw))
            body["point"] = std::move(*point);
    }
    return body;
}

// The parameters are taken by value so that they live in the coroutine while it is suspended on
// the request.
QCoro::Task<SavedAddressModel>
SavedAddressesRepository::updateSavedAddress(QString id, bool isDefault,
                                             SavedAddressUpdate update) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("addresses"), id});
    const ordered_json answer = co_await client.patch(path, updateBody(isDefault, update));
    co_return addressOfAnswer(answer);
}

QCoro::Task<SavedAddressModel> SavedAddressesRepository::setDefaultSavedAddress(QString id) const
{
    // Hands back the update's own task. The defaulted update has no fields set, which leaves
    // "isDefault" as the whole body.
    return updateSavedAddress(std::move(id), true);
}

QCoro::Task<void> SavedAddressesRepository::deleteSavedAddress(QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("addresses"), id});
    co_await client.del(path);
}

QCoro::Task<std::optional<QString>>
SavedAddressesRepository::uploadAddressPhoto(QString id, QString filePath) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("addresses"), id, QStringLiteral("photo")});
    MultipartForm form =
        MultipartForm::pictureFile(QStringLiteral("file"), QStringLiteral("photo.jpg"), filePath);
    const nlohmann::ordered_json answer = co_await client.postMultipart(path, std::move(form));
    if (!answer.is_object())
        throw ModelFormatError("photo");
    co_return json_read::optionalStrictText(answer, "photoUrl");
}

QCoro::Task<void> SavedAddressesRepository::deleteAddressPhoto(QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("addresses"), id, QStringLiteral("photo")});
    co_await client.del(path);
}

}  // namespace vorna
