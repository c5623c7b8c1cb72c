/*
 * Reads and writes the catalog over the HTTP API, one coroutine for each request. Reads await the
 * JSON answer and turn it into rows through the row types' fromMap(); tier rules and NOC rates
 * come wrapped in an object with "items", brands as a bare list. Writes build a JSON body, send it
 * and return nothing, so a caller that wants the new state has to read again.
 */
#include "admin_catalog_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

template <typename Row> std::vector<Row> catalogItems(const Json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    std::vector<Row> rows;
    const Json *items = json_read::member(answer, "items");
    // Missing or misshapen "items" count as an empty list, whereas an answer that is no object has
    // already thrown.
    if (!items || !items->is_array())
        return rows;
    for (const Json &item : *items) {
        // One entry that is no object fails the whole read, so a caller never gets a list with
        // rows silently left out.
        if (!item.is_object())
            throw ModelFormatError("items");
        rows.push_back(Row::fromMap(item));
    }
    return rows;
}

std::string catalogText(const QString &text)
{
    return text.toStdString();
}

}  // namespace

QCoro::Task<std::vector<AdminBrandRow>> AdminCatalogRepository::brands() const
{
    // The service is a local of the coroutine, so it stays alive in the coroutine's frame while
    // the request is awaited.
    const ApiServiceV2 api = this->api();
    const Json answer = co_await api.get(QStringLiteral("/admin/brands"));
    std::vector<AdminBrandRow> rows;
    if (!answer.is_array())
        co_return rows;
    for (const Json &item : answer) {
        if (!item.is_object())
            throw ModelFormatError("brands");
        rows.push_back(AdminBrandRow::fromMap(item));
    }
    co_return rows;
}

QCoro::Task<void> AdminCatalogRepository::setBrandActive(QString id, bool active) const
{
    const ApiServiceV2 api = this->api();
    // The write goes to "brands/<id>", without the "admin" segment that the list is read from.
    const QString path = apiPath({QStringLiteral("brands"), id});
    Json body{{"isActive", active}};
    co_await api.patch(path, std::move(body));
}

QCoro::Task<void> AdminCatalogRepository::createBrand(QString name, QString nameNe,
                                                      std::optional<double> sizeKg) const
{
    const ApiServiceV2 api = this->api();
    // Both branches are wrapped in Json because the conditional needs one common type; the key is
    // sent even when no size is given.
    Json body{{"name", catalogText(name)},
              {"nameNe", catalogText(nameNe)},
              {"sizeKg", sizeKg ? Json(*sizeKg) : Json(nullptr)}};
    co_await api.post(QStringLiteral("/brands"), std::move(body));
}

QCoro::Task<std::vector<AdminTierRuleRow>> AdminCatalogRepository::tierRules() const
{
    const ApiServiceV2 api = this->api();
    const Json answer = co_await api.get(QStringLiteral("/admin/tier-rules"));
    co_return catalogItems<AdminTierRuleRow>(answer);
}

QCoro::Task<void> AdminCatalogRepository::setTierRulePublished(QString id, bool published) const
{
    const ApiServiceV2 api = this->api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("tier-rules"), id});
    // The flag travels as a word: true sends "published" and false sends "draft", so unpublishing
    // returns the rule to a draft.
    Json body{{"state", std::string(published ? "published" : "draft")}};
    co_await api.patch(path, std::move(body));
}

QCoro::Task<void> AdminCatalogRepository::createTierRule(QString name, QString nameNe,
                                                         qint64 minPoints, double earnRate,
                                                         QString rewardCopy) const
{
    const ApiServiceV2 api = this->api();
    Json body{{"name", catalogText(name)},
              {"nameNe", catalogText(nameNe)},
              {"minPoints", minPoints},
              {"earnRate", earnRate},
              {"rewardCopy", catalogText(rewardCopy)}};
    co_await api.post(QStringLiteral("/admin/tier-rules"), std::move(body));
}

QCoro::Task<std::vector<AdminNocRateRow>> AdminCatalogRepository::nocRates(int page) const
{
    const ApiServiceV2 api = this->api();
    Json query{{"limit", kNocRatePageSize}};
    // Page 3 asks with limit 100 and page 3. Page 1, and any number below it, sends no page key.
    if (page > 1)
        query["page"] = page;
    const Json answer = co_await api.get(QStringLiteral("/admin/noc-rates"), std::move(query));
    co_return catalogItems<AdminNocRateRow>(answer);
}

QCoro::Task<void> AdminCatalogRepository::createNocRate(QString district,
                                                        std::optional<QDate> effectiveFrom,
                                                        qint64 maxPrice, QString source) const
{
    const ApiServiceV2 api = this->api();
    Json body{{"district", catalogText(district)}, {"maxPrice", maxPrice}};
    // The ordered JSON keeps insertion order, so the date, when there is one, stands between the
    // price and the source.
    if (effectiveFrom)
        body["effectiveFrom"] = catalogText(nepalMidnight(*effectiveFrom));
    body["source"] = catalogText(source);
    co_await api.post(QStringLiteral("/admin/noc-rates"), std::move(body));
}

QCoro::Task<void> AdminCatalogRepository::updateNocRateSource(QString id, QString source) const
{
    const ApiServiceV2 api = this->api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("noc-rates"), id});
    Json body{{"source", catalogText(source)}};
    co_await api.patch(path, std::move(body));
}

QString AdminCatalogRepository::nepalMidnight(const QDate &day)
{
    // The zone makes this the start of the day in Nepal whatever the computer's own zone is.
    // Midnight on 15 January there is 18:15 UTC on 14 January, so reading the result back as a UTC
    // date gives the day before.
    const QDateTime midnight(day, QTime(0, 0), QTimeZone("Asia/Kathmandu"));
    return midnight.toString(Qt::ISODateWithMs);
}

}  // namespace vorna
