#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// A number as the platform sent it: its value, and its text as received (1500, 1500.5).
struct InvoiceAmount final
{
    double value = 0;
    QString text = QStringLiteral("0");

    bool operator==(const InvoiceAmount &) const = default;
};

// One of the platform's invoices to a dealer, as the administrator sees it.
struct AdminInvoiceModel final
{
    QString id{};
    QString invoiceNumber{};
    QString billingPeriod{};
    QString state = QStringLiteral("draft");
    InvoiceAmount amountDue{};   // from "summary"
    InvoiceAmount paidAmount{};

    // Throws ModelFormatError when "summary" is there and no object, or an amount is no
    // number.
    static AdminInvoiceModel fromMap(const nlohmann::ordered_json &map);

    // Issued or partly paid with money still due.
    bool canMarkPaid() const;

    bool operator==(const AdminInvoiceModel &) const = default;
};

}  // namespace vorna
