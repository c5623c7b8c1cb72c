#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One of the platform's monthly invoices to a dealer. Strict: a present value of the wrong
// kind (a text where a number goes, a "summary" that is no object) fails the whole document.
// Amounts are rupees as the server sends them; they are compared in whole paisa, so that
// 0.30000000000000004 due and 0.3 paid leave nothing to pay.
struct VornaInvoiceModel final
{
    QString id{};
    QString invoiceNumber{};
    // The year and the month number joined by a hyphen ("2025-03").
    QString billingPeriod{};
    QString state = QStringLiteral("draft");
    double amountDue = 0;
    double paidAmount = 0;
    // UTC.
    std::optional<QDateTime> dueAt{};
    std::optional<QDateTime> overdueSince{};
    double orderCount = 0;
    double grossFees = 0;
    double trialWaived = 0;
    double adjustments = 0;
    double previousBalance = 0;

    static VornaInvoiceModel fromMap(const nlohmann::ordered_json &map);

    // What is left to pay, in paisa and in rupees.
    qint64 balancePaisa() const;
    double balance() const { return double(balancePaisa()) / 100.0; }
    // Issued or partly paid with something left to pay.
    bool canPay() const;
    bool isOverdue() const { return overdueSince.has_value() && canPay(); }
    bool isDraft() const { return state == QLatin1String("draft"); }

    bool operator==(const VornaInvoiceModel &) const = default;
};

}  // namespace vorna
