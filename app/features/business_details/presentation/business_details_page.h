#pragma once

#include "features/order/api/dealer_summary.h"

#include "core/widget/lists/vorna_refresh_indicator.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vorna {

class AddressBook;

// The host of a dealer's details: shows the dealer's card and, on a pull, reads the
// coverage at the current delivery address again and shows the dealer it names in a new
// card. A failed read is told in a snack and keeps the card as it is.
class BusinessDetailsPage final : public QWidget
{
    Q_OBJECT

public:
    // Builds the dealer's card as a child of parent, with the refresh its pull runs.
    using MerchantView = std::function<QWidget *(
        const DealerSummary &dealer, VornaRefreshIndicator::Refresh refresh, QWidget *parent)>;

    BusinessDetailsPage(DealerSummary dealer, MerchantView merchantView, QWidget *parent);

    const DealerSummary &dealer() const { return m_dealer; }
    QWidget *merchantView() const { return m_view; }
    // Reads the coverage fresh; completes when the new card is shown or the failure told.
    QCoro::Task<void> reload();

private:
    void showDealer();

    DealerSummary m_dealer;
    const MerchantView m_merchantView;
    AddressBook &m_addressBook;
    QVBoxLayout *m_layout;
    QWidget *m_view = nullptr;
};

}  // namespace vorna
