#pragma once

#include "counter_sale_state.h"

#include "features/credit/api/credit_repository.h"
#include "features/noc_list/api/noc_list_repository.h"
#include "features/order/api/order_v2_model.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QDateTime>

#include <optional>

namespace vorna {

// What a charge ended with: the order, or the error code.
struct CounterChargeResult final
{
    std::optional<QString> code{};
    std::optional<OrderV2Model> order{};
};

// What a lend ended with: the customer's account, or the error code.
struct CounterLendResult final
{
    std::optional<CreditAccountModel> account{};
    std::optional<QString> code{};
};

// The till of one dealer's counter: the brands and regulars the server offers, the cart
// keyed by brand and kind, the server's price for the latest cart, and the writes that end
// a sale: the walk-in order (cash or khata) and the lending of cylinders on the customer's
// credit account. Made and closed by its page.
//
// Only the answer to the latest cart is applied: every cart change, clear, charge and lend
// raises a generation counter, and a quote answered for an older one is dropped. One
// charge or lend runs at a time. A charge whose answer was lost is read back among the
// dealer's newest orders before it is sent again (WalkInSaleWrite). A lend that is retried
// for the same cart (after a lost answer) sends the key of its first attempt, so that the
// server records it once.
class CounterSaleCubit final : public Cubit<CounterSaleState>
{
public:
    struct Charge
    {
        QString address{};
        bool completeNow = false;
        std::optional<QString> insuranceDocumentId = {};
        QString customerName{};
        QString paymentMethod = QStringLiteral("cash");
        QString customerPhone{};
        std::optional<QString> walkInCode = {};
    };
    struct Lend
    {
        QString address{};
        qint64 deposit = 0;
        bool gasOnKhata = false;
        QString customerName{};
        QString customerPhone{};
    };

    explicit CounterSaleCubit(QString dealerId, OrderV2Repository orders = {},
                              NocListRepository till = {}, CreditRepository credit = {});

    const QString &dealerId() const { return m_dealerId; }
    // The state when it is Loaded, else null.
    const CounterSaleLoaded *loaded() const { return state().as<CounterSaleLoaded>(); }

    // Loading, then Loaded with an empty cart or Error with the code.
    QCoro::Task<void> load();
    // Adds by to the line of that brand and kind, named after the till's brand.
    void add(const QString &brandId, const QString &kind, qint64 by = 1);
    // The line's quantity; 0 or below removes it. Then quotes the new cart.
    void setQty(const QString &brandId, const QString &kind, qint64 qty,
                std::optional<QString> brandName = std::nullopt);
    // An empty cart without quote or quote error.
    void clear();

    // Records the cart as a walk-in order; "emptyCart" for an empty cart, "saleInProgress"
    // while another charge or lend runs (nothing is sent then).
    QCoro::Task<CounterChargeResult> charge(Charge charge);
    // Lends the cart's cylinders to the customer's account; "emptyCart", "invalidParameter"
    // with a half refill or a new cylinder in the cart, "saleInProgress" as for charge.
    QCoro::Task<CounterLendResult> lend(Lend lend);
    // The customer's account with cylinders out: the first of up to five found by the phone
    // whose phone ends with it; none on failure.
    QCoro::Task<std::optional<CreditAccountModel>> lentAccountFor(QString phone);

private:
    QCoro::Task<void> requote();
    QCoro::Task<void> refreshBrands();
    void emitLoaded(CounterSaleLoaded next);
    // The sale went through: an empty cart for the next buyer.
    void clearAfterSale();
    void setSaving(bool saving);

    QString m_dealerId;
    OrderV2Repository m_orders;
    NocListRepository m_till;
    CreditRepository m_credit;
    quint64 m_generation = 0;
    // The walk-in sale: a lost answer is read back before the sale is sent again.
    WriteIntent m_sale;
    // The first lend attempt of the current cart with what it lent on the side: a retry of
    // the same deposit and gas on khata reuses its key, other figures make a new attempt.
    struct LendAttempt
    {
        QDateTime at;
        qint64 deposit = 0;
        bool gasOnKhata = false;
    };
    std::optional<LendAttempt> m_lendAttempt;
};

}  // namespace vorna
