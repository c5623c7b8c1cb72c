/*
 * Gives the catalog cubit its brand rows and two writes: switching a brand and creating one. Each
 * write is a small struct that carries its arguments, sends them, and can read the brand list back
 * to see whether the change shows there. runRowWrite and runCreate take these structs, run them
 * and reload the rows after a write that went through.
 */
#include "admin_brands_cubit.h"

namespace vorna {

namespace {

// The arguments are taken by value, so the coroutine's frame owns them while the request is under
// way.
QCoro::Task<bool> sendBrandActive(AdminCatalogRepository repository, QString id, bool active)
{
    co_await repository.setBrandActive(std::move(id), active);
    // Stands for a call that finished without throwing; a failure leaves as an exception before
    // this line.
    co_return true;
}

// Whether the brand shows the state now; none while it does not.
QCoro::Task<std::optional<bool>> brandShowsActive(AdminCatalogRepository repository, QString id,
                                                  bool active)
{
    // Past the memory cache, since a cached list could still show the state from before the write.
    const AdminCatalogRepository fresh = repository.fresh();
    const std::vector<AdminBrandRow> rows = co_await fresh.brands();
    for (const AdminBrandRow &row : rows) {
        if (row.id == id && row.isActive == active)
            co_return true;
    }
    // A brand that is missing and one in the other state both end here, as no answer rather than
    // as false.
    co_return std::nullopt;
}

struct BrandActiveWrite final
{
    using Value = bool;

    AdminCatalogRepository repository;
    QString id;
    bool active = true;

    // The id "b1" gives "b1:on" or "b1:off", so the two directions are told apart.
    QString figures() const { return id + (active ? u":on" : u":off"); }
    QString keyAt(const QDateTime &) const { return {}; }
    // Not a coroutine itself: the members are copied into the called function's frame, so the task
    // does not depend on this struct staying alive.
    QCoro::Task<bool> send(WriteAttempt) const { return sendBrandActive(repository, id, active); }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        return brandShowsActive(repository, id, active);
    }
};

QCoro::Task<bool> sendNewBrand(AdminCatalogRepository repository, QString name, QString nameNe,
                               std::optional<double> sizeKg)
{
    co_await repository.createBrand(std::move(name), std::move(nameNe), sizeKg);
    co_return true;
}

// Whether a brand of that name, Nepali name and size is listed now.
QCoro::Task<std::optional<bool>> brandListed(AdminCatalogRepository repository, QString name,
                                             QString nameNe, std::optional<double> sizeKg)
{
    const AdminCatalogRepository fresh = repository.fresh();
    const std::vector<AdminBrandRow> rows = co_await fresh.brands();
    for (const AdminBrandRow &row : rows) {
        // All three must match exactly; a size left out does not match 0.
        if (row.name == name && row.nameNe == nameNe && row.sizeKg == sizeKg)
            co_return true;
    }
    co_return std::nullopt;
}

struct NewBrandWrite final
{
    using Value = bool;

    AdminCatalogRepository repository;
    QString name;
    QString nameNe;
    std::optional<double> sizeKg;

    QString figures() const
    {
        // The separator keeps "ab" with "c" apart from "a" with "bc". A missing size leaves the
        // last part empty, while a size of 0 gives "0".
        return QStringList{name, nameNe, sizeKg ? QString::number(*sizeKg) : QString()}.join(
            u'\x1f');
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        return sendNewBrand(repository, name, nameNe, sizeKg);
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        return brandListed(repository, name, nameNe, sizeKg);
    }
};

}  // namespace

AdminBrandsCubit::AdminBrandsCubit(AdminCatalogRepository repository)
    : AdminCatalogCubit(std::move(repository))
{}

QCoro::Task<std::vector<AdminBrandRow>>
AdminBrandsCubit::readRows(AdminCatalogRepository repository) const
{
    return repository.brands();
}

QCoro::Task<WriteResult<bool>> AdminBrandsCubit::setActive(QString id, bool active)
{
    // The id is copied here because the next line moves it away as the row's key.
    BrandActiveWrite write{.repository = m_repository, .id = id, .active = active};
    return runRowWrite(std::move(id), std::move(write));
}

QCoro::Task<WriteResult<bool>> AdminBrandsCubit::create(QString name, QString nameNe,
                                                        std::optional<double> sizeKg)
{
    NewBrandWrite write{.repository = m_repository,
                        .name = std::move(name),
                        .nameNe = std::move(nameNe),
                        .sizeKg = sizeKg};
    return runCreate(std::move(write));
}

}  // namespace vorna
