/*
 * Reads a dealer invoice from the platform's JSON and decides whether it can be marked as paid.
 * Amounts keep both a number for calculating and the received text for display.
 */
#include "admin_invoice_model.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// A missing or null amount becomes 0 with the text "0"; a number sent as a string is refused.
InvoiceAmount invoiceAmount(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return {};
    if (!value->is_number())
        throw ModelFormatError(key);
    return {.value = value->get<double>(), .text = jsonText(*value)};
}

}  // namespace

AdminInvoiceModel AdminInvoiceModel::fromMap(const ordered_json &map)
{
    const ordered_json *summary = json_read::member(map, "summary");
    if (summary && !summary->is_null() && !summary->is_object())
        throw ModelFormatError("summary");
    return {.id = json_read::text(map, "_id"),
            .invoiceNumber = json_read::text(map, "invoiceNumber"),
            .billingPeriod = json_read::text(map, "billingPeriod"),
            .state = json_read::textOr(map, "state", QStringLiteral("draft")),
            .amountDue = invoiceAmount(json_read::object(map, "summary"), "amountDue"),
            .paidAmount = invoiceAmount(map, "paidAmount")};
}

bool AdminInvoiceModel::canMarkPaid() const
{
    // An issued invoice with 1500 due and 500 paid leaves 1000 and qualifies; with 1500 paid it
    // leaves 0 and does not.
    return (state == u"issued" || state == u"partially_paid") &&
           amountDue.value - paidAmount.value > 0;
}

}  // namespace vorna
