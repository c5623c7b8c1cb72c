/*
 * Sends the administrators' requests about merchants and decodes the answers. Each request method
 * takes its client first, builds path and body, awaits the call and, where an answer matters,
 * passes it to a model reader or to notifiedCustomers. After the first co_await no method touches
 * the object itself, so a repository may be a temporary that is gone before its task ends; a
 * change that reads a member later would break such callers. Parameters are taken by value for the
 * same reason: the coroutine keeps its own copies.
 */
#include "admin_dealers_repository.h"

#include "features/service_area/api/service_area_payload.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace vorna {

using nlohmann::ordered_json;

namespace {

QString adminDealerPath(const QString &id)
{
    return apiPath({QStringLiteral("admin"), QStringLiteral("dealers"), id});
}

// The action is a plain Latin-1 literal such as "owner" and becomes the last path segment.
QString adminDealerActionPath(const QString &id, const char *action)
{
    return apiPath({QStringLiteral("admin"), QStringLiteral("dealers"), id,
                    QString::fromLatin1(action)});
}

// A whole amount as an integer (1500, not 1500.0), a fraction as it is.
ordered_json offeringAmount(double value)
{
    // Below 9.0e15 the cast to qint64 is in range and exact. 12.5 fails the trunc test and stays a
    // double; NaN and infinity also fall through, and the JSON library writes those as null.
    if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 9.0e15)
        return qint64(value);
    return value;
}

// Stops a list, a text or a null before a model reader sees it, so such an answer is an error and
// not an empty record. Returns its own argument, which must outlive the use.
const ordered_json &objectAnswer(const ordered_json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return answer;
}

}  // namespace

// States all eight values, changed or not, so the profile should start from the loaded record; a
// field left at its default is sent as that default.
ordered_json AdminDealersRepository::offeringBody(const DealerProfileModel &profile)
{
    return {{"offering",
             {{"sellsFullCylinder", profile.sellsFullCylinder},
              {"sellsHalfCylinder", profile.sellsHalfCylinder},
              {"newCylinderPrice", offeringAmount(profile.newCylinderPrice)},
              {"refillPrice", offeringAmount(profile.refillPrice)},
              {"halfCylinderPrice", offeringAmount(profile.halfCylinderPrice)},
              {"refillDiscount", offeringAmount(profile.refillDiscount)},
              {"deliveryCharge", offeringAmount(profile.deliveryCharge)},
              {"nocPriceLimit", offeringAmount(profile.nocPriceLimit)}}}};
}

int AdminDealersRepository::notifiedCustomers(const ordered_json &answer)
{
    const std::optional<qint64> count = json_read::truncatedInteger(answer, "notifiedCustomers");
    if (!count)
        return 0;
    // Clamped while still 64 bits wide, because a plain cast would change the value: 3000000000
    // becomes 2147483647. A negative count passes through.
    return int(std::clamp<qint64>(*count, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

QCoro::Task<AdminDealerListPage> AdminDealersRepository::list(std::optional<QString> search,
                                                               int page) const
{
    const ApiServiceV2 client = api();
    ordered_json query = {{"limit", kDealerPageLimit}, {"page", page}};
    // Only an empty search is left out; one made of spaces is sent as typed.
    if (search && !search->isEmpty())
        query["q"] = search->toStdString();
    const ordered_json answer = co_await client.get(QStringLiteral("/admin/dealers"), std::move(query));
    co_return AdminDealerListPage::fromMap(objectAnswer(answer));
}

QCoro::Task<AdminDealerModel> AdminDealersRepository::get(QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = adminDealerPath(id);
    const ordered_json answer = co_await client.get(path);
    co_return AdminDealerModel::fromMap(objectAnswer(answer));
}

QCoro::Task<QString> AdminDealersRepository::create(QString code, QString displayName,
                                                    QString ownerPhone) const
{
    const ApiServiceV2 client = api();
    ordered_json body = {{"code", code.toStdString()}, {"displayName", displayName.toStdString()}};
    // Without a phone the key is absent, not an empty text.
    if (!ownerPhone.isEmpty())
        body["ownerPhone"] = ownerPhone.toStdString();
    const ordered_json answer = co_await client.post(QStringLiteral("/admin/dealers"), std::move(body));
    // The request has already gone through by now, so an answer of another shape gives an empty id
    // instead of the error that get and list raise. Callers have to be ready for "".
    if (!answer.is_object())
        co_return QString();
    co_return json_read::optionalText(answer, "_id").value_or(json_read::text(answer, "id"));
}

QCoro::Task<void> AdminDealersRepository::saveAddress(QString id, AdminDealerAddress address) const
{
    const ApiServiceV2 client = api();
    const QString path = adminDealerPath(id);
    ordered_json body = {{"address", address.toMap()}};
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminDealersRepository::setOwner(QString id, QString phone) const
{
    const ApiServiceV2 client = api();
    const QString path = adminDealerActionPath(id, "owner");
    ordered_json body = {{"phone", phone.toStdString()}};
    co_await client.put(path, std::move(body));
}

QCoro::Task<void> AdminDealersRepository::saveContactPhone(QString id, QString phone) const
{
    const ApiServiceV2 client = api();
    // The path has no "admin" segment, so adminDealerPath does not fit; the offering and the brand
    // policies below go the same way.
    const QString path = apiPath({QStringLiteral("dealers"), id});
    ordered_json body = {{"contactPhone", phone.toStdString()}};
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminDealersRepository::saveOffering(QString id, DealerProfileModel profile) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), id, QStringLiteral("offering")});
    ordered_json body = offeringBody(profile);
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminDealersRepository::setBrandOnSale(QString dealerId, QString brandId,
                                                         bool onSale) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("brand-policies"), brandId});
    // Switching on sets "accepted" as well, because onSaleBrands leaves out a brand when either
    // flag is false. Switching off needs just the one flag and says nothing about the other two.
    ordered_json body = onSale ? ordered_json{{"onSale", true}, {"accepted", true}, {"stockTracked", true}}
                               : ordered_json{{"onSale", false}};
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminDealersRepository::suspend(QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = adminDealerActionPath(id, "suspend");
    // The answer is ignored; a failure shows only as the client's exception.
    co_await client.post(path);
}

QCoro::Task<int> AdminDealersRepository::reactivate(QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = adminDealerActionPath(id, "reactivate");
    const ordered_json answer = co_await client.post(path);
    // An answer without a usable count gives 0, so a completed reactivation is not reported as
    // failed.
    co_return notifiedCustomers(answer);
}

QCoro::Task<std::vector<AdminServiceAreaOutline>> AdminDealersRepository::serviceAreas() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(QStringLiteral("/admin/dealers/service-areas"));
    // The outlines get the same ring reader as the single record, so both accept the same shapes.
    // The answer goes in without objectAnswer, leaving its outer shape to the outline reader.
    co_return adminServiceAreaOutlinesOf(answer, &AdminDealerModel::ringFromServiceArea);
}

QCoro::Task<int> AdminDealersRepository::saveServiceArea(QString id, QList<GeoPoint> corners,
                                                         std::optional<GeoPoint> shop) const
{
    const ApiServiceV2 client = api();
    const QString path = adminDealerActionPath(id, "service-area");
    ordered_json body = {{"serviceArea", serviceAreaPolygonPayload(corners)}};
    // Without a shop the key is left out, so the request says nothing about the position. It is
    // written by name but read back as a GeoJSON Point: {"lat": 28.6, "lng": 77.2} here
    // corresponds to [77.2, 28.6] in pointFromGeoJson.
    if (shop)
        body["location"] = {{"lat", shop->latitude()}, {"lng", shop->longitude()}};
    const ordered_json answer = co_await client.put(path, std::move(body));
    co_return notifiedCustomers(answer);
}

}  // namespace vorna
