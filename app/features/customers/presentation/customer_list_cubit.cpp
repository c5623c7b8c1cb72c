/*
 * Loads the dealer's customers for a search and runs the writes on them. The loads differ only in
 * the text and cache choice they hand to read, which moves the state from loading to loaded or
 * error. The writes pack their arguments into a write object and pass it with a key to runWrite,
 * which lets a key run once at a time and ends a successful write with refresh. That reload uses
 * the query stored by the latest read, so both paths meet there.
 */
#include "customer_list_cubit.h"

#include "customer_writes.h"

#include "features/credit/api/open_credit_account_write.h"

#include "core/bloc/owner.h"

namespace vorna {

namespace {

// An empty text becomes nullopt; a text of blanks alone is not trimmed here and still counts as a
// value.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

CustomerListCubit::CustomerListCubit(QString dealerId, CustomerRepository customers,
                                     CreditRepository credit)
    : Cubit(CustomerListInitial{})
    , m_dealerId(std::move(dealerId))
    , m_customers(std::move(customers))
    , m_credit(std::move(credit))
{}

QCoro::Task<void> CustomerListCubit::reload(QString q)
{
    return read(std::move(q), false);
}

QCoro::Task<void> CustomerListCubit::pull(QString q)
{
    return read(std::move(q), true);
}

QCoro::Task<void> CustomerListCubit::refresh()
{
    return read(m_query, false);
}

QCoro::Task<void> CustomerListCubit::read(QString q, bool fresh)
{
    const Owner owner = this->owner();
    const QString trimmed = q.trimmed();
    // Taken before the first suspension. If load 4 is waiting when load 5 starts, m_generation is
    // 5 by the time 4 resumes, so its result is dropped, error or not.
    const quint64 generation = ++m_generation;
    // Stored before the answer is in, so a refresh after a failed load tries the same search
    // again.
    m_query = trimmed;
    emit(CustomerListLoading{});
    const CustomerRepository customers = (fresh ? m_customers.fresh() : m_customers).ownedBy(owner);
    QCoro::Task<std::vector<CustomerModel>> reading =
        asApiFailure(customers.list(m_dealerId, trimmed));
    Outcome<std::vector<CustomerModel>> listed = co_await owner.attempt(std::move(reading));
    // A load started since: its answer is the one shown.
    if (generation != m_generation)
        co_return;
    if (!listed)
        co_return emit(CustomerListError{listed.error().code()});
    emit(CustomerListLoaded{.customers = std::move(*listed), .q = trimmed});
}

template <typename Write>
QCoro::Task<CustomerWriteOutcome> CustomerListCubit::runWrite(QString key, Write write)
{
    const Owner owner = this->owner();
    if (m_busy.contains(key))
        co_return CustomerWriteOutcome{.busy = true};
    m_busy.insert(key);
    // The reference stays valid across the await because std::map does not move its entries when
    // other keys are added. An intent kept from an earlier press on this key is picked up again
    // here.
    WriteIntent &intent = m_intents[key];
    const auto result = co_await intent.run(owner, std::move(write));
    // An intent still pending keeps its entry for the next press. After the erase the reference
    // dangles, so from here on only result may be used.
    if (!intent.running() && !intent.pending())
        m_intents.erase(key);
    if (result.end == WriteEnd::busy) {
        m_busy.remove(key);
        co_return CustomerWriteOutcome{.busy = true};
    }
    if (!result.written()) {
        m_busy.remove(key);
        co_return CustomerWriteOutcome{.code = result.code()};
    }
    // A reload that fails shows up as the list's error state; the outcome still says written,
    // because the write itself went through.
    co_await owner.call(refresh());
    m_busy.remove(key);
    co_return CustomerWriteOutcome{.written = true};
}

QCoro::Task<CustomerWriteOutcome> CustomerListCubit::create(QString phone, QString name,
                                                            QString address)
{
    CustomerCreateWrite write{.repository = m_customers,
                              .dealerId = m_dealerId,
                              .phone = std::move(phone),
                              .name = std::move(name),
                              .address = std::move(address)};
    // One key for all new customers: while one is being created, another is answered busy even
    // with a different phone.
    return runWrite(QStringLiteral("create"), std::move(write));
}

// The value sent is the opposite of the pin in the customer passed in, not of what the server
// holds: a copy with pinned false sends true.
QCoro::Task<CustomerWriteOutcome> CustomerListCubit::togglePin(CustomerModel customer)
{
    CustomerUpdateWrite write{.repository = m_customers,
                              .dealerId = m_dealerId,
                              .customerId = customer.id,
                              .update = {.pinned = !customer.pinned}};
    return runWrite(QStringLiteral("pin:") + customer.id, std::move(write));
}

QCoro::Task<CustomerWriteOutcome> CustomerListCubit::setPricing(CustomerModel customer,
                                                                std::optional<qint64> gasPrice,
                                                                bool clearGasPrice,
                                                                std::optional<qint64> deliveryFee,
                                                                bool clearDeliveryFee)
{
    CustomerUpdateWrite write{.repository = m_customers,
                              .dealerId = m_dealerId,
                              .customerId = customer.id,
                              .update = {.gasPrice = gasPrice,
                                         .clearGasPrice = clearGasPrice,
                                         .deliveryFee = deliveryFee,
                                         .clearDeliveryFee = clearDeliveryFee}};
    // Separate from the pin's key, so a price change and a pin change of one customer do not block
    // each other.
    return runWrite(QStringLiteral("pricing:") + customer.id, std::move(write));
}

QCoro::Task<CustomerWriteOutcome> CustomerListCubit::markAsReseller(CustomerModel customer)
{
    OpenCreditAccountWrite write{.repository = m_credit,
                                 .dealerId = m_dealerId,
                                 .account = {.name = unlessEmpty(customer.name),
                                             .phone = customer.phone,
                                             .address = unlessEmpty(customer.address),
                                             .limitAmount = std::nullopt,
                                             .rate = std::nullopt}};
    return runWrite(QStringLiteral("reseller:") + customer.id, std::move(write));
}

}  // namespace vorna
