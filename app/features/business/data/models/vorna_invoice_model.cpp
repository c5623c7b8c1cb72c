/*
 * Reads an invoice from JSON and works out what is left to pay. The amount due and the fee figures
 * come from the nested "summary", while the paid amount, state and dates sit at the top level.
 * canPay() builds on balancePaisa(), so it decides on whole numbers.
 */
#include "vorna_invoice_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// A text; fallback when absent or null; any other kind fails.
QString invoiceText(const ordered_json &map, const char *key, const QString &fallback = {})
{
    const ordered_json *value = json_read::member(map, key);
    // The fallback does not cover an empty string: a state of "" stays "" and does not become
    // "draft".
    if (!value || value->is_null())
        return fallback;
    if (!value->is_string())
        throw ModelFormatError(key);
    return QString::fromStdString(value->get<std::string>());
}

std::optional<QDateTime> invoiceInstant(const ordered_json &map, const char *key)
{
    std::optional<QDateTime> instant = json_read::strictDate(map, key);
    // Same instant, other notation: 05:00 at an offset of +05:00 becomes 00:00 UTC. A date that is
    // not set stays unset.
    if (instant)
        instant = instant->toUTC();
    return instant;
}

// Rounds instead of cutting off, because many decimal amounts have no exact double: 19.99 * 100
// comes out just under 1999, and a plain cast would lose a paisa.
qint64 toPaisa(double rupees)
{
    // Below 9e15 rupees the product stays under 9e17 and fits a qint64; amounts beyond that, and
    // non-finite ones, count as 0.
    if (!std::isfinite(rupees) || std::abs(rupees) >= 9e15)
        return 0;
    return qint64(std::llround(rupees * 100.0));
}

}  // namespace

VornaInvoiceModel VornaInvoiceModel::fromMap(const ordered_json &map)
{
    // Used when the summary is absent or null, so its figures read as 0; static, so the reference
    // below stays valid.
    static const ordered_json noSummary = ordered_json::object();
    const ordered_json *summaryValue = json_read::member(map, "summary");
    if (summaryValue && !summaryValue->is_null() && !summaryValue->is_object())
        throw ModelFormatError("summary");
    const ordered_json &summary =
        summaryValue && summaryValue->is_object() ? *summaryValue : noSummary;
    VornaInvoiceModel invoice;
    invoice.id = invoiceText(map, "_id");
    invoice.invoiceNumber = invoiceText(map, "invoiceNumber");
    invoice.billingPeriod = invoiceText(map, "billingPeriod");
    invoice.state = invoiceText(map, "state", QStringLiteral("draft"));
    invoice.amountDue = json_read::strictNumber(summary, "amountDue", 0);
    invoice.paidAmount = json_read::strictNumber(map, "paidAmount", 0);
    invoice.dueAt = invoiceInstant(map, "dueAt");
    invoice.overdueSince = invoiceInstant(map, "overdueSince");
    invoice.orderCount = json_read::strictNumber(summary, "orderCount", 0);
    invoice.grossFees = json_read::strictNumber(summary, "grossFees", 0);
    invoice.trialWaived = json_read::strictNumber(summary, "trialWaived", 0);
    invoice.adjustments = json_read::strictNumber(summary, "adjustments", 0);
    invoice.previousBalance = json_read::strictNumber(summary, "previousBalance", 0);
    return invoice;
}

// Both amounts are rounded before subtracting: 100.10 due and 40.05 paid give 10010 - 4005 = 6005
// paisa. Paying more than is due makes the result negative.
qint64 VornaInvoiceModel::balancePaisa() const
{
    return toPaisa(amountDue) - toPaisa(paidAmount);
}

// State and balance must both agree: a draft with an amount due cannot be paid, nor can an issued
// invoice whose balance is 0 or below.
bool VornaInvoiceModel::canPay() const
{
    const bool open = state == QLatin1String("issued") || state == QLatin1String("partially_paid");
    return open && balancePaisa() > 0;
}

}  // namespace vorna
