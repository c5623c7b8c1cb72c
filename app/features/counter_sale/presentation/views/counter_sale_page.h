#pragma once

#include "counter_checkout_form.h"

#include "features/noc_list/api/noc_list_repository.h"

#include "core/bloc/subscription.h"
#include "core/widget/sheets/vorna_sheet.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;
class QScrollArea;

namespace vorna {

class CounterBrandGrid;
class CounterCartLines;
class CounterChargeBar;
class CounterCheckoutPanel;
class CounterRegularsRow;
class CounterSaleCubit;
class ReadStateView;
class VornaTextButton;
struct CounterCustomer;
struct CounterRegular;
struct OrderV2Model;

// The till of the counter sale ("/CounterSalePage", extra: the walk-in code as an optional
// QString): the dealer's brands to tap into a cart priced by the server, and the checkout
// beside the grid from 840 px, in a sheet behind the charge bar below. The page owns its
// CounterSaleCubit, made for the dealer of the active membership, and the checkout's
// working state; after every sale it is ready for the next buyer. A page opened with a
// walk-in code sells to the customer the server knows by it: no phone or name, no lending
// and no regulars.
class CounterSalePage final : public QWidget
{
    Q_OBJECT

public:
    CounterSalePage(std::optional<QString> walkInCode, QWidget *parent);
    ~CounterSalePage() override;

    CounterSaleCubit &cubit() const { return *m_cubit; }
    const std::optional<QString> &walkInCode() const { return m_walkInCode; }
    const CounterCheckoutForm &form() const { return m_form; }
    bool isAgent() const { return m_isAgent; }
    // The holder's canLend while loaded, else false.
    bool canLend() const;
    bool isWide() const { return m_wide; }

    // The checkout's operations.
    void editForm(const std::function<void(CounterCheckoutForm &)> &edit);
    void onPhoneChanged(const QString &text);
    void pickRegular(const CounterRegular &regular);
    // Charges the cart, or lends it with the payment choice "lend"; sheet: the checkout
    // sheet the charge came from.
    QCoro::Task<void> charge(QPointer<VornaSheet> sheet);
    QCoro::Task<void> openLentAccount();
    void openCheckout();

    CounterBrandGrid *grid() const { return m_grid; }
    CounterCartLines *cartLines() const { return m_cartLines; }
    CounterChargeBar *chargeBar() const { return m_chargeBar; }
    CounterCheckoutPanel *sidePanel() const { return m_sidePanel; }
    CounterRegularsRow *regularsRow() const { return m_regulars; }
    VornaTextButton *clearButton() const { return m_clear; }
    // The checkout sheet while it is open.
    VornaSheet *checkoutSheet() const { return m_sheet; }

signals:
    // The form or the holder's state changed: the checkout panels show it again.
    void checkoutChanged();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    void applyLayout();
    void addUsual(const CounterCustomer &customer);
    void reset();
    QCoro::Task<void> lookUp(QString phone);
    QCoro::Task<void> findLentAccount(QString phone);
    QCoro::Task<void> lend(QPointer<VornaSheet> sheet);
    QCoro::Task<void> showReceipt(OrderV2Model order, bool onKhata, std::optional<qint64> cash,
                                  qint64 total, bool agentNote);
    void closeSheet(const QPointer<VornaSheet> &sheet);

    std::optional<QString> m_walkInCode;
    std::unique_ptr<CounterSaleCubit> m_cubit;
    NocListRepository m_lookup;
    bool m_isAgent = false;
    CounterCheckoutForm m_form;
    bool m_wide = false;

    ReadStateView *m_readState = nullptr;
    QBoxLayout *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_side = nullptr;
    CounterRegularsRow *m_regulars = nullptr;
    CounterBrandGrid *m_grid = nullptr;
    CounterCartLines *m_cartLines = nullptr;
    CounterChargeBar *m_chargeBar = nullptr;
    CounterCheckoutPanel *m_sidePanel = nullptr;
    VornaTextButton *m_clear = nullptr;
    QPointer<VornaSheet> m_sheet;
    Subscription m_subscription;
};

}  // namespace vorna
