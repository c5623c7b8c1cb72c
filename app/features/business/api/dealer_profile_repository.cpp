/*
 * Reads and changes a dealer's profile over HTTP: each call builds a path, sends a JSON or
 * multipart body where one is needed, and awaits the client. Calls that return a profile pass the
 * answer through profileOf(), while the logo calls handle theirs separately. Prices and the
 * shortage notice go to the same path and are told apart by the keys in the body. Arguments are
 * taken by value, so they stay alive in the coroutine frame while a request is pending.
 */
#include "dealer_profile_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"
#include "core/network/multipart_form.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// A whole amount as an integer (1500, not 1500.0), a fraction as it is.
ordered_json jsonAmount(double value)
{
    // 1500.0 goes out as 1500, while 12.5 stays a fraction. The bound lies just below 2^53 and far
    // inside the range of qint64, so the cast is exact and cannot overflow; a larger value such as
    // 1e16 stays a double, as do infinities and NaN.
    if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 9.0e15)
        return qint64(value);
    return value;
}

DealerProfileModel profileOf(const ordered_json &answer)
{
    // Checked before the fields are read, so a list or null as the answer is refused instead of
    // being read as a profile full of defaults.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return DealerProfileModel::fromMap(answer);
}

QString dealerPath(const QString &dealerId)
{
    return apiPath({QStringLiteral("dealers"), dealerId});
}

QString offeringPath(const QString &dealerId)
{
    return apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("offering")});
}

QString logoPath(const QString &dealerId)
{
    return apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("logo")});
}

}  // namespace

DealerProfileRepository::Offering DealerProfileRepository::Offering::of(
    const DealerProfileModel &profile)
{
    // offeringBody() sends every value, so an Offering built by hand with only a refill price
    // would also send 0 for the other prices and true for accepting orders. Starting from this
    // copy and changing one field leaves the rest as the profile has them.
    return {.sellsFullCylinder = profile.sellsFullCylinder,
            .sellsHalfCylinder = profile.sellsHalfCylinder,
            .newCylinderPrice = profile.newCylinderPrice,
            .refillPrice = profile.refillPrice,
            .nocPriceLimit = profile.nocPriceLimit,
            .halfCylinderPrice = profile.halfCylinderPrice,
            .refillDiscount = profile.refillDiscount,
            .deliveryCharge = profile.deliveryCharge,
            .acceptingOrders = profile.acceptingOrders};
}

ordered_json DealerProfileRepository::offeringBody(const Offering &offering)
{
    // acceptingOrders sits beside "offering", not inside it. In the answer,
    // DealerProfileModel::fromMap() reads it from "operational", so the two directions do not
    // mirror each other.
    return {{"offering",
             {{"sellsFullCylinder", offering.sellsFullCylinder},
              {"sellsHalfCylinder", offering.sellsHalfCylinder},
              {"newCylinderPrice", jsonAmount(offering.newCylinderPrice)},
              {"refillPrice", jsonAmount(offering.refillPrice)},
              {"nocPriceLimit", jsonAmount(offering.nocPriceLimit)},
              {"halfCylinderPrice", jsonAmount(offering.halfCylinderPrice)},
              {"refillDiscount", jsonAmount(offering.refillDiscount)},
              {"deliveryCharge", jsonAmount(offering.deliveryCharge)}}},
            {"acceptingOrders", offering.acceptingOrders}};
}

ordered_json DealerProfileRepository::shortageNoticeBody(const ShortageNoticeModel &notice)
{
    // The key "reason" is sent even without a reason, as an explicit null. Both branches are
    // wrapped in ordered_json because the conditional operator needs a common type.
    return {{"shortageNotice",
             {{"on", notice.on},
              {"reason", notice.reason ? ordered_json(notice.reason->toStdString())
                                       : ordered_json(nullptr)},
              {"customText", notice.customText.toStdString()}}}};
}

QCoro::Task<DealerProfileModel> DealerProfileRepository::fetch(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(dealerPath(dealerId));
    co_return profileOf(answer);
}

QCoro::Task<DealerProfileModel> DealerProfileRepository::update(QString dealerId,
                                                                Details details) const
{
    const ApiServiceV2 client = api();
    // All seven texts are sent each time, an empty one as an empty text, so the caller fills in
    // unchanged details too. The double braces around "text" matter: with single ones nlohmann
    // would build the array ["text", …] instead of an object.
    ordered_json body = {{"displayName", details.displayName.toStdString()},
                         {"description", details.description.toStdString()},
                         {"contactPhone", details.contactPhone.toStdString()},
                         {"email", details.email.toStdString()},
                         {"website", details.website.toStdString()},
                         {"address", {{"text", details.addressText.toStdString()}}},
                         {"inHouseRules", details.inHouseRules.toStdString()}};
    const ordered_json answer = co_await client.patch(dealerPath(dealerId), std::move(body));
    co_return profileOf(answer);
}

QCoro::Task<DealerProfileModel> DealerProfileRepository::updateOffering(QString dealerId,
                                                                        Offering offering) const
{
    const ApiServiceV2 client = api();
    ordered_json body = offeringBody(offering);
    const ordered_json answer = co_await client.patch(offeringPath(dealerId), std::move(body));
    co_return profileOf(answer);
}

QCoro::Task<DealerProfileModel>
DealerProfileRepository::updateShortageNotice(QString dealerId, ShortageNoticeModel notice) const
{
    const ApiServiceV2 client = api();
    // Holds only the notice, so no prices are sent along although the path is the one
    // updateOffering() uses.
    ordered_json body = shortageNoticeBody(notice);
    const ordered_json answer = co_await client.patch(offeringPath(dealerId), std::move(body));
    co_return profileOf(answer);
}

QCoro::Task<DealerProfileModel> DealerProfileRepository::updateInHouseRules(QString dealerId,
                                                                            QString text) const
{
    const ApiServiceV2 client = api();
    // Same path as update(), but with a single key, so the rules can be saved without the other
    // details at hand.
    ordered_json body = {{"inHouseRules", text.toStdString()}};
    const ordered_json answer = co_await client.patch(dealerPath(dealerId), std::move(body));
    co_return profileOf(answer);
}

QCoro::Task<std::optional<QString>> DealerProfileRepository::uploadLogo(QString dealerId,
                                                                        QString filePath) const
{
    const ApiServiceV2 client = api();
    MultipartForm form =
        MultipartForm::pictureFile(QStringLiteral("file"), QStringLiteral("logo.jpg"), filePath);
    const ordered_json answer = co_await client.postMultipart(logoPath(dealerId), std::move(form));
    // The answer is not read as a profile here: only the new address comes back, and the caller
    // puts it into its own copy.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    co_return json_read::optionalText(answer, "logoUrl");
}

QCoro::Task<void> DealerProfileRepository::removeLogo(QString dealerId) const
{
    const ApiServiceV2 client = api();
    // The answer is dropped and nothing is returned, so a profile the caller holds still carries
    // the old logoUrl until it is cleared or fetched again.
    co_await client.del(logoPath(dealerId));
}

}  // namespace vorna
