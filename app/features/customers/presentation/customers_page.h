#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

class QStackedWidget;

namespace vorna {

class AllCustomersTab;
class AppBarButton;
class CustomersTabButton;
class ResellerAccountsTab;
class VornaAppBar;
class VornaIconButton;

// The dealer's customers: the reseller accounts and all customers, two tabs kept alive side by
// side (switching reloads neither), under an app bar whose action follows the tab shown:
// opening a credit account, or creating a customer.
class CustomersPage final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString dealerId;
        // The reseller list's first filter ("all", "lent", …).
        QString initialAging = QStringLiteral("all");
        // The business role, which alone sees and sets own prices.
        bool isDealer = false;
    };

    CustomersPage(Args args, QWidget *parent);
    ~CustomersPage() override;

    VornaAppBar *appBar() const { return m_appBar; }
    ResellerAccountsTab *resellerTab() const { return m_resellers; }
    AllCustomersTab *allCustomersTab() const { return m_all; }
    CustomersTabButton *resellerTabButton() const { return m_resellerButton; }
    CustomersTabButton *allCustomersTabButton() const { return m_allButton; }
    AppBarButton *openAccountAction() const { return m_openAccount; }
    VornaIconButton *createCustomerAction() const { return m_createCustomer; }
    bool showsAllCustomers() const { return m_showsAll; }

    void showAllCustomers(bool all);
    // The create sheet, then the customer created on the All customers tab.
    QCoro::Task<void> createCustomer();

private:
    VornaAppBar *m_appBar;
    AppBarButton *m_openAccount;
    VornaIconButton *m_createCustomer;
    CustomersTabButton *m_resellerButton;
    CustomersTabButton *m_allButton;
    QStackedWidget *m_tabs;
    ResellerAccountsTab *m_resellers;
    AllCustomersTab *m_all;
    bool m_showsAll = false;
};

}  // namespace vorna
