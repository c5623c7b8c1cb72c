#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

class QWidget;

namespace vorna {

struct DealerSummary;

// Builds a dealer's details card (the order feature's page) for pages of other features: the
// dealer, the extra buttons of its title bar, what its pull runs, and its parent. The order
// feature provides it.
struct MerchantDetailViews final
{
    static constexpr bool keptAcrossUsers = true;

    std::function<QWidget *(const DealerSummary &dealer, std::vector<QWidget *> appBarActions,
                            std::function<QCoro::Task<void>()> refresh, QWidget *parent)>
        make;
};

}  // namespace vorna
