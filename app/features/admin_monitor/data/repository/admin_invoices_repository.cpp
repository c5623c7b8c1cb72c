/*
 * Reads the platform's invoices page by page and records one as paid. list() checks the answer's
 * shape while turning each item into a model, so a page is returned whole or the call throws;
 * markPaid() only sends.
 */
#include "admin_invoices_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<AdminInvoicesRepository::Page> AdminInvoicesRepository::list(int page) const
{
    // The coroutine keeps its own service, so nothing after the wait goes through this.
    const ApiServiceV2 api = this->api();
    nlohmann::ordered_json query{{"page", page}, {"limit", kPageSize}};
    const nlohmann::ordered_json answer =
        co_await api.get(QStringLiteral("/admin/invoices"), std::move(query));
    if (!answer.is_object())
        throw ModelFormatError("invoices");
    Page read;
    // A missing or non-array items field gives an empty page, not an error.
    if (const nlohmann::ordered_json *items = json_read::member(answer, "items");
        items && items->is_array()) {
        for (const nlohmann::ordered_json &item : *items) {
            if (!item.is_object())
                throw ModelFormatError("items");
            read.items.push_back(AdminInvoiceModel::fromMap(item));
        }
    }
    // Without the answer's own flag a full page may have another behind it.
    const nlohmann::ordered_json *more = json_read::member(answer, "hasMore");
    // A flag of another kind counts as missing. Then 50 items give true and 49 give false.
    read.hasMore = more && more->is_boolean() ? more->get<bool>()
                                               : read.items.size() >= std::size_t(kPageSize);
    co_return read;
}

QCoro::Task<void> AdminInvoicesRepository::markPaid(QString id) const
{
    const ApiServiceV2 api = this->api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("invoices"), id,
                                  QStringLiteral("mark-paid")});
    co_await api.post(path, nlohmann::ordered_json::object());
}

}  // namespace vorna
