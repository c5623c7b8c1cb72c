/*
 * Runs the dealer's till: it loads the brands and regulars, keeps the cart, has the server price
 * it and closes it as a charge or a lend. Each change copies the loaded state, alters the copy and
 * emits it. Two things live beside the state: m_generation, which marks late quotes as outdated,
 * and m_lendAttempt, which holds the time a repeated lend needs for its key. load() has to succeed
 * first, as the cart methods do nothing without a loaded state. The saving flag keeps a second
 * charge or lend from starting while one runs.
 */
#include "counter_sale_cubit.h"

#include "walk_in_sale_write.h"

#include "features/order/api/order_create_request.h"

#include "core/utils/clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const QString kCounterKindNew = QStringLiteral("new_cylinder");
const QString kLendKeySeparator = QStringLiteral("-lend-");

}  // namespace

CounterSaleCubit::CounterSaleCubit(QString dealerId, OrderV2Repository orders,
                                   NocListRepository till, CreditRepository credit)
    : Cubit(CounterSaleState{CounterSaleInitial{}})
    , m_dealerId(std::move(dealerId))
    , m_orders(std::move(orders))
    , m_till(std::move(till))
    , m_credit(std::move(credit))
{}

void CounterSaleCubit::emitLoaded(CounterSaleLoaded next)
{
    emit(CounterSaleState{std::move(next)});
}

// Starts the till from nothing: the new loaded state has an empty cart. refreshBrands() is the way
// to fetch the lists again and keep the cart.
QCoro::Task<void> CounterSaleCubit::load()
{
    const Owner owner = this->owner();
    const NocListRepository till = m_till.ownedBy(owner);
    const QString dealerId = m_dealerId;
    emit(CounterSaleState{CounterSaleLoading{}});
    QCoro::Task<CounterTill> fetching = asApiFailure(till.counterTill(dealerId));
    Outcome<CounterTill> fetched = co_await owner.attempt(std::move(fetching));
    if (!fetched)
        co_return emit(CounterSaleState{CounterSaleError{fetched.error().code()}});
    CounterTill answer = std::move(fetched).value();
    emitLoaded({.brands = std::move(answer.brands),
                .regulars = std::move(answer.regulars),
                .canLend = answer.canLend});
}

// Turns a step into an absolute quantity for setQty(). A negative step works too: a line of 2 with
// by -2 reaches 0 and is removed.
void CounterSaleCubit::add(const QString &brandId, const QString &kind, qint64 by)
{
    const CounterSaleLoaded *current = loaded();
    if (!current)
        return;
    const CounterCartLine *line = current->lineFor(CounterCartLine::keyOf(brandId, kind));
    const CounterBrand *brand = current->brandFor(brandId);
    setQty(brandId, kind, (line ? line->qty : 0) + by,
           brand ? std::optional<QString>(brand->brandName) : std::nullopt);
}

// Sets the absolute quantity of one brand and kind; 0 or less removes the line, and removing an
// absent line leaves the cart as it was. In each case the old quote is dropped and a new one
// requested.
void CounterSaleCubit::setQty(const QString &brandId, const QString &kind, qint64 qty,
                              std::optional<QString> brandName)
{
    const CounterSaleLoaded *current = loaded();
    if (!current)
        return;
    CounterSaleLoaded next = *current;
    const QString key = CounterCartLine::keyOf(brandId, kind);
    const auto at = std::find_if(next.cart.begin(), next.cart.end(),
                                 [&](const CounterCartLine &line) { return line.key() == key; });
    if (qty > 0) {
        // The name is the one given, else the one already on the line, else empty. It has to be
        // read before the line is overwritten below.
        CounterCartLine line{
            .brandId = brandId,
            .brandName = brandName.value_or(at != next.cart.end() ? at->brandName : QString()),
            .kind = kind,
            .qty = qty};
        // Replacing in place keeps the line's position, which lend() uses for the order of its
        // brands.
        if (at != next.cart.end())
            *at = std::move(line);
        else
            next.cart.push_back(std::move(line));
    } else if (at != next.cart.end()) {
        next.cart.erase(at);
    }
    // The quote and its error belong to the previous cart and must not stand beside the new one.
    next.quote.reset();
    next.quoteError.reset();
    // Another cart: a lend of it is a new attempt with a key of its own.
    m_lendAttempt.reset();
    emitLoaded(std::move(next));
    // Comes after the emit, because requote() takes the cart from the loaded state.
    launch(requote());
}

// Empties the cart and asks for no quote. Raising m_generation makes a quote still under way
// outdated; its answer will be dropped, so quoting has to be reset here.
void CounterSaleCubit::clear()
{
    ++m_generation;
    m_lendAttempt.reset();
    const CounterSaleLoaded *current = loaded();
    if (!current)
        return;
    CounterSaleLoaded next = *current;
    next.cart.clear();
    next.quote.reset();
    next.quoteError.reset();
    next.quoting = false;
    emitLoaded(std::move(next));
}

// Prices the current cart and lets only the newest request write its answer. Say request 5 is
// waiting when a change starts request 6: when 5 returns it finds m_generation at 6 and leaves
// without touching the state, and 6 ends the quoting.
QCoro::Task<void> CounterSaleCubit::requote()
{
    const Owner owner = this->owner();
    const CounterSaleLoaded *current = loaded();
    if (!current)
        co_return;
    const quint64 generation = ++m_generation;
    CounterSaleLoaded next = *current;
    // An empty cart needs no request, but the number raised above still shuts out an earlier
    // answer.
    if (next.cart.empty()) {
        next.quoting = false;
        next.quote.reset();
        co_return emitLoaded(std::move(next));
    }
    next.quoting = true;
    const std::vector<OrderLineModel> lines = next.lines();
    emitLoaded(std::move(next));

    const OrderV2Repository orders = m_orders.ownedBy(owner);
    const QString dealerId = m_dealerId;
    QCoro::Task<OrderQuoteModel> quoting = asApiFailure(orders.quoteWalkIn(dealerId, lines));
    Outcome<OrderQuoteModel> quote = co_await owner.attempt(std::move(quoting));
    // The state is read again because it may have been replaced during the wait; the answer is
    // laid over what is there now, not over the copy made before.
    const CounterSaleLoaded *now = loaded();
    if (generation != m_generation || !now)
        co_return;
    CounterSaleLoaded answered = *now;
    answered.quoting = false;
    if (quote)
        answered.quote = std::move(quote).value();
    else
        answered.quoteError = quote.error().code();
    emitLoaded(std::move(answered));
}

// Without a loaded state this does nothing.
void CounterSaleCubit::setSaving(bool saving)
{
    if (const CounterSaleLoaded *current = loaded()) {
        CounterSaleLoaded next = *current;
        next.saving = saving;
        emitLoaded(std::move(next));
    }
}

// Ends the saving and empties the cart in a single emit, so no state shows the sold cart ready to
// be charged again. The lists are fetched afterwards, in the background.
void CounterSaleCubit::clearAfterSale()
{
    ++m_generation;
    m_lendAttempt.reset();
    if (const CounterSaleLoaded *current = loaded()) {
        CounterSaleLoaded next = *current;
        next.saving = false;
        next.cart.clear();
        next.quote.reset();
        next.quoteError.reset();
        next.quoting = false;
        emitLoaded(std::move(next));
    }
    launch(refreshBrands());
}

// Sells the cart as a walk-in order. An empty cart or a running save is answered with a code and
// no request. A failed sale leaves the cart in place for another try, while a successful one
// clears it before the order is returned.
QCoro::Task<CounterChargeResult> CounterSaleCubit::charge(Charge charge)
{
    const Owner owner = this->owner();
    const CounterSaleLoaded *current = loaded();
    if (!current || current->cart.empty())
        co_return CounterChargeResult{.code = QStringLiteral("emptyCart"), .order = std::nullopt};
    if (current->saving)
        co_return CounterChargeResult{.code = QStringLiteral("saleInProgress"),
                                      .order = std::nullopt};
    WalkInCreateRequest request{.completeNow = charge.completeNow,
                                .contact = std::nullopt,
                                .dealerId = m_dealerId,
                                .delivery = std::nullopt,
                                .insuranceDocumentId = charge.insuranceDocumentId,
                                .lines = current->lines(),
                                .paymentMethod = charge.paymentMethod,
                                .walkInCode = charge.walkInCode};
    // With a walk-in code the server knows the customer from the code.
    if (!charge.walkInCode && (!charge.customerPhone.isEmpty() || !charge.customerName.isEmpty()))
        request.contact = ordered_json{{"phone", charge.customerPhone.toStdString()},
                                       {"name", charge.customerName.toStdString()}};
    if (!charge.address.isEmpty())
        request.delivery = ordered_json{{"text", charge.address.toStdString()}};
    // Set before the first co_await, so a second tap during the request meets the saving check.
    // The request already holds its own copy of the lines, as this emit replaces the loaded state.
    setSaving(true);

    WalkInSaleWrite write{.repository = m_orders, .request = std::move(request)};
    const WriteResult<OrderV2Model> sale = co_await m_sale.run(owner, std::move(write));
    if (!sale.value) {
        setSaving(false);
        co_return CounterChargeResult{.code = sale.code(), .order = std::nullopt};
    }
    clearAfterSale();
    co_return CounterChargeResult{.code = std::nullopt, .order = *sale.value};
}

// Lends the cart in two requests: the first opens the customer's account, the second books the
// cylinders, the gas price and the deposit on it. If either fails, the cart and m_lendAttempt
// stay, and a repeat runs both requests again.
QCoro::Task<CounterLendResult> CounterSaleCubit::lend(Lend lend)
{
    const Owner owner = this->owner();
    const CounterSaleLoaded *current = loaded();
    if (!current || current->cart.empty())
        co_return CounterLendResult{.account = std::nullopt, .code = QStringLiteral("emptyCart")};
    // Checked before anything is sent, so a cart that cannot be lent opens no account.
    if (current->hasUnlendable())
        co_return CounterLendResult{.account = std::nullopt,
                                    .code = QStringLiteral("invalidParameter")};
    if (current->saving)
        co_return CounterLendResult{.account = std::nullopt,
                                    .code = QStringLiteral("saleInProgress")};

    // One entry per brand, in the order of its first line, the kinds summed.
    std::vector<CreditRepository::CylinderLine> cylinders;
    // Two lines of brand b1 with 2 and 1 around a line of b2 with 1 become b1 with 3, then b2 with
    // 1.
    std::vector<QString> brandOrder;
    for (const CounterCartLine &line : current->cart) {
        if (std::find(brandOrder.begin(), brandOrder.end(), line.brandId) == brandOrder.end())
            brandOrder.push_back(line.brandId);
    }
    for (const QString &brandId : brandOrder)
        cylinders.push_back(
            {.brandId = brandId, .qty = current->qtyOf(brandId), .type = QStringLiteral("full")});
    const qint64 gasPrice = current->lendGasPrice().value_or(0);
    // A repeat on the same terms keeps the first attempt's time and so its key. After a failure
    // with deposit 500, another try with 500 reuses the time, while 600 takes a new one. Cart
    // changes are covered by setQty() and the clearing methods, which reset the attempt.
    if (!m_lendAttempt || m_lendAttempt->deposit != lend.deposit ||
        m_lendAttempt->gasOnKhata != lend.gasOnKhata)
        m_lendAttempt = LendAttempt{
            .at = Clock::current().now(), .deposit = lend.deposit, .gasOnKhata = lend.gasOnKhata};
    // Copied now because a cart change during the requests can reset m_lendAttempt.
    const QDateTime attemptAt = m_lendAttempt->at;
    setSaving(true);

    const CreditRepository credit = m_credit.ownedBy(owner);
    const QString dealerId = m_dealerId;
    CreditRepository::NewAccount account{
        .name =
            lend.customerName.isEmpty() ? std::nullopt : std::optional<QString>(lend.customerName),
        .phone = lend.customerPhone,
        .address = lend.address.isEmpty() ? std::nullopt : std::optional<QString>(lend.address),
        .limitAmount = std::nullopt,
        .rate = std::nullopt};
    QCoro::Task<CreditAccountModel> opening =
        asApiFailure(credit.openAccount(dealerId, std::move(account)));
    Outcome<CreditAccountModel> opened = co_await owner.attempt(std::move(opening));
    if (!opened) {
        setSaving(false);
        co_return CounterLendResult{.account = std::nullopt, .code = opened.error().code()};
    }
    // The account's id goes into the key, so lends to different accounts differ even with the same
    // attempt time.
    const QString accountId = opened->id;
    // The gas price lands in one of two places. With a price of 1800, gas on khata gives amount
    // 1800 and no cashPaid; otherwise amount is 0 and cashPaid is 1800.
    CreditRepository::Entry entry{
        .amount = lend.gasOnKhata ? gasPrice : 0,
        .cylinders = std::move(cylinders),
        .idempotencyKey = CreditRepository::idempotencyKey(attemptAt, kLendKeySeparator, accountId),
        .kind = QStringLiteral("lend"),
        .direction = QStringLiteral("send"),
        .deposit = lend.deposit,
        .cashPaid = lend.gasOnKhata ? std::nullopt : std::optional<qint64>(gasPrice),
        .note = QString(),
        .occurredAt = std::nullopt};
    QCoro::Task<CreditAccountModel> adding =
        asApiFailure(credit.addEntry(dealerId, accountId, std::move(entry)));
    Outcome<CreditAccountModel> updated = co_await owner.attempt(std::move(adding));
    if (!updated) {
        setSaving(false);
        co_return CounterLendResult{.account = std::nullopt, .code = updated.error().code()};
    }
    // Also drops m_lendAttempt, so the next lend gets a time of its own.
    clearAfterSale();
    co_return CounterLendResult{.account = std::move(updated).value(), .code = std::nullopt};
}

// Looks for an account of this phone with cylinders still lent out, in one page of at most 5
// results. A failed search and no match both give nullopt, so the caller cannot tell them apart.
QCoro::Task<std::optional<CreditAccountModel>> CounterSaleCubit::lentAccountFor(QString phone)
{
    const Owner owner = this->owner();
    const CreditRepository credit = m_credit.ownedBy(owner);
    const QString dealerId = m_dealerId;
    CreditRepository::AccountQuery query{
        .q = phone, .aging = QStringLiteral("lent"), .page = 1, .limit = 5};
    QCoro::Task<CreditAccountListPage> searching =
        asApiFailure(credit.dealerAccounts(dealerId, std::move(query)));
    const Outcome<CreditAccountListPage> found = co_await owner.attempt(std::move(searching));
    if (!found)
        co_return std::nullopt;
    for (const CreditAccountModel &account : found->items) {
        // Comparing the end lets a number stored with a prefix match the shorter form. The first
        // match in the server's order wins.
        if (account.contactPhone.endsWith(phone) && account.lentOut > 0)
            co_return account;
    }
    co_return std::nullopt;
}

// Renews the brands and regulars without passing through the loading state. A failure is silent
// and keeps the old lists; canLend stays as load() set it.
QCoro::Task<void> CounterSaleCubit::refreshBrands()
{
    const Owner owner = this->owner();
    const NocListRepository till = m_till.ownedBy(owner);
    const QString dealerId = m_dealerId;
    QCoro::Task<CounterTill> fetching = asApiFailure(till.counterTill(dealerId));
    Outcome<CounterTill> fetched = co_await owner.attempt(std::move(fetching));
    // Read after the wait, so a cart begun in the meantime is carried over into the new state.
    const CounterSaleLoaded *current = loaded();
    if (!fetched || !current)
        co_return;
    CounterSaleLoaded next = *current;
    next.brands = std::move(fetched->brands);
    next.regulars = std::move(fetched->regulars);
    emitLoaded(std::move(next));
}

}  // namespace vorna
