#pragma once

#include "features/order/api/dealer_summary.h"

#include "core/widget/lists/vorna_refresh_indicator.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace vorna {

class AddressBook;

// The details of the dealer that serves the user: a staff member's own dealer, for every
// other role the dealer covering the current delivery address. Given a dealer it shows it at
// once; otherwise it loads. Without a usable address it asks for one; outside every area it
// says so and offers a service request. A pull reads again past the memory cache; a reload
// that fails while a dealer is shown keeps it and says why in a snack. The latest load wins.
class BusinessDetailsPage final : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { loading, addressRequired, noMerchant, failed, found };

    // Builds the dealer's card as a child of parent, with the refresh its pull runs.
    using MerchantView = std::function<QWidget *(
        const DealerSummary &dealer, VornaRefreshIndicator::Refresh refresh, QWidget *parent)>;

    BusinessDetailsPage(std::optional<DealerSummary> dealer, MerchantView merchantView,
                        QWidget *parent);

    Phase phase() const { return m_phase; }
    const std::optional<DealerSummary> &dealer() const { return m_dealer; }
    // The dealer's card while found, else the status frame.
    QWidget *merchantView() const { return m_view; }
    // Loads past the memory cache (the pull); completes when the outcome is shown.
    QCoro::Task<void> reload();
    // Loads through the memory cache (the first load, Retry, the return from the addresses).
    QCoro::Task<void> load(bool fresh = false);
    QCoro::Task<void> openAddresses();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The dealer of a staff member's membership; "" for every other role.
    QString linkedDealerId() const;
    void showPhase();
    QWidget *statusFrame();
    void requestService();

    std::optional<DealerSummary> m_dealer;
    const MerchantView m_merchantView;
    AddressBook &m_addressBook;
    Phase m_phase;
    QString m_errorCode;
    quint64 m_generation = 0;
    QVBoxLayout *m_layout;
    QWidget *m_view = nullptr;
};

}  // namespace vorna
