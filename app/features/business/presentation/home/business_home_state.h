#pragma once

#include "features/business/api/dealer_profile_model.h"

#include "core/frame/save_status_bar.h"

#include <QString>

#include <optional>

namespace vorna {

// The totals of the dealer's accounts that hold lent cylinders.
struct LentTotals final
{
    qint64 lentOutTotal = 0;  // cylinders out
    qint64 lentAccounts = 0;  // customers holding them
    qint64 depositHeldTotal = 0;

    bool operator==(const LentTotals &) const = default;
};

// What the dealer's home shows.
struct BusinessHomeState final
{
    // A full load is running.
    bool loading = true;
    // The code of the last full load's failure.
    std::optional<QString> errorCode{};
    // The profile as last received (or as a notice change shows it before the answer).
    std::optional<DealerProfileModel> profile{};
    // Shared by the accepting-orders switch and the prices.
    SaveStatus offeringStatus = SaveStatus::idle;
    SaveStatus noticeStatus = SaveStatus::idle;
    // The dealer's items on sale, once counted.
    std::optional<qint64> productCount{};
    // From the first page of the accounts holding lent cylinders.
    std::optional<LentTotals> lent{};

    bool operator==(const BusinessHomeState &) const = default;
};

}  // namespace vorna
