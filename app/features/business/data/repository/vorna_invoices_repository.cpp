/*
 * Lists a dealer's invoices, starts a payment and asks for a payment to be checked again. Each
 * call builds its path, awaits the client and checks the shape of what it reads.
 */
#include "vorna_invoices_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

QCoro::Task<std::vector<VornaInvoiceModel>> VornaInvoicesRepository::list(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("invoices")});
    ordered_json query = {{"limit", kListLimit}};
    const ordered_json answer = co_await client.get(path, std::move(query));
    std::vector<VornaInvoiceModel> invoices;
    const ordered_json *items = json_read::member(answer, "items");
    // A null "items" counts as a missing one and gives an empty list; another non-list value is an
    // error.
    if (!items || items->is_null())
        co_return invoices;
    if (!items->is_array())
        throw ModelFormatError("items");
    for (const ordered_json &element : *items) {
        // One element of the wrong kind fails the whole list, so the caller gets no partial
        // result.
        if (!element.is_object())
            throw ModelFormatError("items");
        VornaInvoiceModel invoice = VornaInvoiceModel::fromMap(element);
        // Drafts are dropped after the server has applied the limit: of 50 items with 3 drafts, 47
        // are returned.
        if (!invoice.isDraft())
            invoices.push_back(std::move(invoice));
    }
    co_return invoices;
}

QCoro::Task<QString> VornaInvoicesRepository::pay(QString invoiceId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("invoices"), invoiceId, QStringLiteral("pay")});
    const ordered_json answer = co_await client.post(path);
    co_return json_read::text(answer, "checkoutUrl");
}

QCoro::Task<VornaInvoiceModel> VornaInvoicesRepository::recheck(QString invoiceId) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({QStringLiteral("invoices"), invoiceId, QStringLiteral("recheck")});
    const ordered_json answer = co_await client.post(path);
    if (!answer.is_object())
        throw ModelFormatError("answer");
    co_return VornaInvoiceModel::fromMap(answer);
}

}  // namespace vorna
