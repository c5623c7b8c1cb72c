#pragma once

#include <QString>

namespace vorna {

// Which credit account a page opens: "/DealerCreditAccountDetailPage" takes one as its extra.
struct CreditAccountRef final
{
    QString dealerId{};
    QString accountId{};

    bool operator==(const CreditAccountRef &) const = default;
};

}  // namespace vorna
