/*
 * Defines how creating and updating a customer are sent, described as text and looked up again
 * after a lost answer. Both writes share one pattern: figures joins the values into one string,
 * send passes them to the repository, and readBack lists customers through a fresh repository and
 * returns the match, or nullopt when the list does not show the write.
 */
#include "customer_writes.h"

#include <algorithm>

namespace vorna {

namespace {

// Keeps three cases apart: cleared gives "null", a number its digits, untouched "-". A price of 0
// gives "0", so it is not mistaken for untouched; clear wins over a number given with it.
QString numberPart(const std::optional<qint64> &number, bool clear)
{
    if (clear)
        return QStringLiteral("null");
    return number ? QString::number(*number) : QStringLiteral("-");
}

// Fields the update leaves alone are not compared. With gasPrice 900 written, a listed 900 holds
// and a listed 850 or no price does not; with clearGasPrice, only a customer without a price
// holds.
bool holdsUpdate(const CustomerModel &customer, const CustomerRepository::Update &update)
{
    const auto holdsPrice = [](const std::optional<qint64> &listed,
                               const std::optional<qint64> &written, bool cleared) {
        if (cleared)
            return !listed.has_value();
        return !written || listed == written;
    };
    return (!update.pinned || customer.pinned == *update.pinned) &&
           holdsPrice(customer.gasPrice, update.gasPrice, update.clearGasPrice) &&
           holdsPrice(customer.deliveryFee, update.deliveryFee, update.clearDeliveryFee);
}

}  // namespace

QString CustomerCreateWrite::figures() const
{
    return QStringList{QStringLiteral("create"), dealerId, phone, name, address}.join(
        QLatin1Char('\n'));
}

QCoro::Task<CustomerModel> CustomerCreateWrite::send(WriteAttempt) const
{
    // The copies live in the coroutine's frame, so the call's arguments stay valid while it is
    // suspended, without reaching through this.
    const CustomerRepository customers = repository;
    const QString dealer = dealerId;
    const QString newPhone = phone;
    const QString newName = name;
    const QString newAddress = address;
    co_return co_await customers.create(dealer, newPhone, newName, newAddress);
}

QCoro::Task<std::optional<CustomerModel>> CustomerCreateWrite::readBack(WriteAttempt) const
{
    const CustomerRepository customers = repository.fresh();
    const QString dealer = dealerId;
    const QString wanted = phone;
    const std::vector<CustomerModel> listed = co_await customers.list(dealer, wanted);
    for (const CustomerModel &customer : listed) {
        // Compares the end only, so a listed number with a prefix still matches: "+15551234" is
        // found for "5551234".
        if (customer.phone.endsWith(wanted))
            co_return customer;
    }
    co_return std::nullopt;
}

// A pin alone for customer C of dealer D gives the lines update, D, C, pin, -, -. The fixed order
// and the "-" keep a gas price from reading like a delivery fee.
QString CustomerUpdateWrite::figures() const
{
    const QString pinned = update.pinned
                               ? (*update.pinned ? QStringLiteral("pin") : QStringLiteral("unpin"))
                               : QStringLiteral("-");
    return QStringList{QStringLiteral("update"),
                       dealerId,
                       customerId,
                       pinned,
                       numberPart(update.gasPrice, update.clearGasPrice),
                       numberPart(update.deliveryFee, update.clearDeliveryFee)}
        .join(QLatin1Char('\n'));
}

QCoro::Task<CustomerModel> CustomerUpdateWrite::send(WriteAttempt) const
{
    const CustomerRepository customers = repository;
    const QString dealer = dealerId;
    const QString id = customerId;
    CustomerRepository::Update written = update;
    co_return co_await customers.update(dealer, id, std::move(written));
}

QCoro::Task<std::optional<CustomerModel>> CustomerUpdateWrite::readBack(WriteAttempt) const
{
    const CustomerRepository customers = repository.fresh();
    const QString dealer = dealerId;
    const QString wanted = customerId;
    const CustomerRepository::Update written = update;
    // Listed without a search, since the id is what identifies the customer and it is compared
    // below.
    const std::vector<CustomerModel> listed = co_await customers.list(dealer, QString());
    const auto found =
        std::find_if(listed.begin(), listed.end(),
                     [&wanted](const CustomerModel &customer) { return customer.id == wanted; });
    if (found != listed.end() && holdsUpdate(*found, written))
        co_return *found;
    co_return std::nullopt;
}

}  // namespace vorna
