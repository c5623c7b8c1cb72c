/*
 * Holds a dealer's product list and carries out its load, the switching of a sale flag and the
 * creation of an item. State changes go through update, which edits a copy of the current state
 * and emits it, so a step that ends late works on the list as it is by then. Both writes are
 * structs with a send and a readBack that looks for the effect in a freshly read list, and a write
 * intent runs them. A toggle shows at once and is undone if it wasn't written; create leaves the
 * list alone and returns its result.
 */
#include "products_cubit.h"

#include <algorithm>

namespace vorna {

namespace {

// One item's flag; the list read back shows whether it took place.
struct ProductSwitchWrite final
{
    using Value = bool;

    DealerProductRepository repository;
    QString dealerId;
    QString productId;
    bool onSale = false;

    // Gives "p1:on" or "p1:off", so switching the same item on and off counts as two different
    // writes.
    QString figures() const { return productId + (onSale ? u":on" : u":off"); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const DealerProductRepository products = repository;
        co_await products.updateOnSale(dealerId, productId, onSale);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        // What is needed after the await is copied into the coroutine first, so the loop doesn't
        // reach through this once it has been suspended.
        const DealerProductRepository products = repository.fresh();
        const QString wanted = productId;
        const bool wantedFlag = onSale;
        const std::vector<DealerProductModel> listed = co_await products.list(dealerId);
        for (const DealerProductModel &item : listed) {
            if (item.id == wanted && item.isOnSale == wantedFlag)
                co_return true;
        }
        // An empty result, not false: the list doesn't show the wanted flag, whether the item has
        // the old one or is missing.
        co_return std::nullopt;
    }
};

// A new item; the list read back finds it by its name among the items not known before.
struct ProductCreateWrite final
{
    using Value = DealerProductModel;

    DealerProductRepository repository;
    QString dealerId;
    DealerProductRepository::NewItem item;
    QStringList knownIds;

    QString figures() const
    {
        // 17 significant digits tell any two doubles apart, and the separator keeps the borders
        // between fields: name "ab" with category "c" differs from "a" with "bc".
        return QStringList{item.name, item.category, QString::number(item.price, 'g', 17),
                           QString::number(item.stock)}
            .join(u'\x1f');
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<DealerProductModel> send(WriteAttempt) const
    {
        return repository.create(dealerId, item);
    }
    QCoro::Task<std::optional<DealerProductModel>> readBack(WriteAttempt) const
    {
        const DealerProductRepository products = repository.fresh();
        const QString name = item.name;
        const QStringList before = knownIds;
        const std::vector<DealerProductModel> listed = co_await products.list(dealerId);
        for (const DealerProductModel &found : listed) {
            // The name alone isn't enough, since an older item may share it. With p1 "Tea" known
            // before, a list holding p1 and p7, both "Tea", yields p7.
            if (found.name == name && !before.contains(found.id))
                co_return found;
        }
        co_return std::nullopt;
    }
};

}  // namespace

ProductsCubit::ProductsCubit(QString dealerId, DealerProductRepository repository)
    : Cubit(ProductsState{})
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
{}

void ProductsCubit::update(const std::function<void(ProductsState &)> &change)
{
    ProductsState next = state();
    change(next);
    emit(std::move(next));
}

QCoro::Task<void> ProductsCubit::load(bool fresh)
{
    const Owner owner = this->owner();
    // The items are left in place, so a reload, even a failed one, doesn't empty the list.
    update([](ProductsState &next) {
        next.loading = true;
        next.errorCode.reset();
    });
    const DealerProductRepository products =
        fresh ? m_repository.fresh().ownedBy(owner) : m_repository.ownedBy(owner);
    QCoro::Task<std::vector<DealerProductModel>> read = products.list(m_dealerId);
    auto listed = co_await owner.attempt(asApiFailure(std::move(read)));
    update([&listed](ProductsState &next) {
        next.loading = false;
        if (listed)
            next.items = std::move(listed).value();
        else
            next.errorCode = listed.error().code();
    });
}

QCoro::Task<bool> ProductsCubit::toggleOnSale(QString productId)
{
    const Owner owner = this->owner();
    const auto found = std::find_if(state().items.begin(), state().items.end(),
                                    [&productId](const DealerProductModel &item) {
                                        return item.id == productId;
                                    });
    // True here, and for a toggle already running below, means there is no failure to report, not
    // that something was written.
    if (found == state().items.end())
        co_return true;
    // Each product id has its own intent, so different items can be switched at the same time
    // while a second tap on one is ignored.
    WriteIntent &intent = m_switches[productId];
    if (intent.running())
        co_return true;
    // Read before update, because emitting a new state can leave found pointing into a list that
    // is gone.
    const bool wanted = !found->isOnSale;
    const auto setFlag = [productId](ProductsState &next, bool onSale, bool switching) {
        for (DealerProductModel &item : next.items) {
            if (item.id == productId)
                item.isOnSale = onSale;
        }
        // Erased before it is added again, so an id stands in switching at most once.
        std::erase(next.switching, productId);
        if (switching)
            next.switching.push_back(productId);
    };
    // Shown before the server answers. For an item that is off, wanted is true: it turns on and
    // counts as switching, and if the write fails, !wanted puts it back to off.
    update([&](ProductsState &next) { setFlag(next, wanted, true); });
    ProductSwitchWrite write{
        .repository = m_repository, .dealerId = m_dealerId, .productId = productId, .onSale = wanted};
    WriteResult<bool> result = co_await intent.run(owner, write);
    const bool written = result.written();
    // Only this item goes back, in the list as it stands now.
    update([&](ProductsState &next) { setFlag(next, written ? wanted : !wanted, false); });
    co_return written;
}

QCoro::Task<WriteResult<DealerProductModel>>
ProductsCubit::create(DealerProductRepository::NewItem item)
{
    const Owner owner = this->owner();
    QStringList known;
    // Collected before the request, so readBack can tell the new item from those already in the
    // list.
    for (const DealerProductModel &product : state().items)
        known.append(product.id);
    ProductCreateWrite write{.repository = m_repository,
                             .dealerId = m_dealerId,
                             .item = std::move(item),
                             .knownIds = std::move(known)};
    co_return co_await m_create.run(owner, write);
}

}  // namespace vorna
