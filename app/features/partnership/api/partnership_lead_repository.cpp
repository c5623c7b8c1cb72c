/*
 * Talks to the partnership-lead endpoints and turns their answers into leads and counts. Each
 * coroutine copies what it needs of this object into its own frame before it first waits, so a
 * short-lived repository may be gone by the time the answer arrives.
 */
#include "partnership_lead_repository.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

QCoro::Task<std::optional<PartnershipLead>> PartnershipLeadRepository::mine() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(QStringLiteral("/partnership-leads/mine"));
    const ordered_json *lead = json_read::member(answer, "lead");
    if (!lead || !lead->is_object())
        co_return std::nullopt;
    co_return PartnershipLead::fromMap(*lead);
}

QCoro::Task<bool> PartnershipLeadRepository::hasOpenLead() const
{
    // Keeps a repository alive in this frame while mine() is awaited, whatever becomes of the
    // caller's object.
    const PartnershipLeadRepository repository = *this;
    const std::optional<PartnershipLead> lead = co_await repository.mine();
    co_return lead.has_value();
}

QCoro::Task<qint64> PartnershipLeadRepository::waitingNear(double lat, double lng) const
{
    const ApiServiceV2 client = api();
    const ordered_json query = {{"lat", lat}, {"lng", lng}};
    const ordered_json answer =
        co_await client.get(QStringLiteral("/partnership-leads/demand"), query);
    co_return json_read::strictNumberAsInteger(answer, "waiting", 0);
}

QCoro::Task<void> PartnershipLeadRepository::submit(QString areaLabel, QString note,
                                                    QString shopName, double lat, double lng) const
{
    const ApiServiceV2 client = api();
    ordered_json body = {{"areaLabel", areaLabel.toStdString()},
                         {"point", {{"lat", lat}, {"lng", lng}}}};
    // A blank name sends no key at all rather than an empty text: "  " leaves shopName out, "
    // Corner " sends "Corner".
    if (const QString shop = shopName.trimmed(); !shop.isEmpty())
        body["shopName"] = shop.toStdString();
    if (const QString trimmedNote = note.trimmed(); !trimmedNote.isEmpty())
        body["note"] = trimmedNote.toStdString();
    co_await client.post(QStringLiteral("/partnership-leads"), std::move(body));
}

}  // namespace vorna
