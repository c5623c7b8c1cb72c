#pragma once

#include "customer_list_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class CustomerListCubit;
class CustomerRow;
class CustomPricingCard;
class EmptyData;
class ReadStateView;
class SearchField;
struct CustomPricingChange;
struct NewCustomer;

// The dealer's customers, searched on the server: the custom pricing card (for the dealer
// alone), then a row per customer with its pin, "Mark as reseller" and "Start order". Pull,
// retry and a returning connection read again with the search typed. Owns its holder.
class AllCustomersTab final : public QWidget
{
    Q_OBJECT

public:
    // isDealer: the business role, which alone sees and sets own prices.
    AllCustomersTab(std::unique_ptr<CustomerListCubit> cubit, bool isDealer,
                    QWidget *parent = nullptr);
    ~AllCustomersTab() override;

    CustomerListCubit &cubit() const { return *m_cubit; }
    bool isDealer() const { return m_isDealer; }
    SearchField *search() const { return m_search; }
    ReadStateView *states() const { return m_states; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    // Null unless the list loaded and the user is the dealer.
    CustomPricingCard *pricingCard() const { return m_pricing; }
    // Null unless the list loaded empty.
    EmptyData *emptyView() const { return m_empty; }
    const std::vector<CustomerRow *> &rows() const { return m_rows; }

    // Creates the customer of the create sheet; the list is read again with its search.
    QCoro::Task<void> create(NewCustomer customer);
    QCoro::Task<void> togglePin(CustomerModel customer);
    QCoro::Task<void> markAsReseller(CustomerModel customer);
    // The picker of customers without own prices, then their prices.
    QCoro::Task<void> addOverride();
    QCoro::Task<void> editPricing(CustomerModel customer);

private:
    void show(const CustomerListState &state);
    void clearContent();
    QString searchText() const;
    void onlineChanged(bool online);
    // Busy: nothing; written: the success text when given; otherwise what went wrong.
    void report(const CustomerWriteOutcome &outcome, QString (*success)(const QWidget *));

    std::unique_ptr<CustomerListCubit> m_cubit;
    bool m_isDealer;
    SearchField *m_search;
    QWidget *m_content;
    QVBoxLayout *m_column;
    ReadStateView *m_states;
    ConnectivityWrapper *m_connectivity;
    CustomPricingCard *m_pricing = nullptr;
    EmptyData *m_empty = nullptr;
    std::vector<CustomerRow *> m_rows;
    bool m_online = true;
    Subscription m_subscription;
};

}  // namespace vorna
