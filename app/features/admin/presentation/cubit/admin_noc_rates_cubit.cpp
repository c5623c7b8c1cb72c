/*
 * Reads the NOC rates page by page and writes new rates and corrected sources. Each write is a
 * small value with its own copy of the repository and its figures; one coroutine sends it and
 * another looks for its result in a new reading of the whole list. The cubit's methods fill such a
 * value and hand it to the base class to run. A look-up gives true on a match and none otherwise,
 * since a row that is not found does not prove that the write failed.
 */
#include "admin_noc_rates_cubit.h"

namespace vorna {

// The repository is taken by value, so the coroutine keeps its own copy across the waits, whatever
// happens to the caller's.
QCoro::Task<std::vector<AdminNocRateRow>> allNocRates(AdminCatalogRepository repository)
{
    std::vector<AdminNocRateRow> rates;
    // Pages count from 1. When the last page is exactly full, one more read comes back empty and
    // ends the loop. After kMaxPages full pages the loop stops and gives what it has gathered.
    for (int page = 1; page <= AdminNocRatesCubit::kMaxPages; ++page) {
        const std::vector<AdminNocRateRow> one = co_await repository.nocRates(page);
        rates.insert(rates.end(), one.begin(), one.end());
        if (int(one.size()) < AdminCatalogRepository::kNocRatePageSize)
            break;
    }
    co_return rates;
}

namespace {

struct NewNocRate final
{
    QString district;
    std::optional<QDate> effectiveFrom;
    qint64 maxPrice = 0;
    QString source;
};

// The call's end without an exception is the whole answer, so true here only says that it was
// reached.
QCoro::Task<bool> sendNewRate(AdminCatalogRepository repository, NewNocRate rate)
{
    co_await repository.createNocRate(rate.district, rate.effectiveFrom, rate.maxPrice,
                                      rate.source);
    co_return true;
}

QCoro::Task<std::optional<bool>> rateListed(AdminCatalogRepository repository, NewNocRate rate)
{
    const AdminCatalogRepository fresh = repository.fresh();
    const std::vector<AdminNocRateRow> rows = co_await allNocRates(fresh);
    // The day is turned into the moment its midnight text stands for, because the rows carry
    // moments and not days. QDateTime compares moments, so a different offset in the text does not
    // matter. A rate without a date gives none, which equals only a row that has none either.
    const std::optional<QDateTime> from =
        rate.effectiveFrom ? std::optional<QDateTime>(QDateTime::fromString(
                                 AdminCatalogRepository::nepalMidnight(*rate.effectiveFrom),
                                 Qt::ISODateWithMs))
                           : std::nullopt;
    for (const AdminNocRateRow &row : rows) {
        if (row.district == rate.district && row.maxPrice == rate.maxPrice &&
            row.source == rate.source && row.effectiveFrom == from)
            co_return true;
    }
    co_return std::nullopt;
}

struct NewRateWrite final
{
    using Value = bool;

    AdminCatalogRepository repository;
    NewNocRate rate;

    // The separator keeps neighbouring figures apart: joined without one, price 12 with source "3"
    // and price 1 with source "23" would both end in "123". An absent date leaves an empty part,
    // so the later ones keep their places.
    QString figures() const
    {
        return QStringList{rate.district,
                           rate.effectiveFrom ? rate.effectiveFrom->toString(Qt::ISODate)
                                              : QString(),
                           QString::number(rate.maxPrice), rate.source}
            .join(u'\x1f');
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const { return sendNewRate(repository, rate); }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        return rateListed(repository, rate);
    }
};

QCoro::Task<bool> sendRateSource(AdminCatalogRepository repository, QString id, QString source)
{
    co_await repository.updateNocRateSource(std::move(id), std::move(source));
    co_return true;
}

// The id alone is not enough: a row that still shows the old source gives none, as does a missing
// row.
QCoro::Task<std::optional<bool>> rateShowsSource(AdminCatalogRepository repository, QString id,
                                                 QString source)
{
    const AdminCatalogRepository fresh = repository.fresh();
    const std::vector<AdminNocRateRow> rows = co_await allNocRates(fresh);
    for (const AdminNocRateRow &row : rows) {
        if (row.id == id && row.source == source)
            co_return true;
    }
    co_return std::nullopt;
}

struct RateSourceWrite final
{
    using Value = bool;

    AdminCatalogRepository repository;
    QString id;
    QString source;

    QString figures() const { return id + u'\x1f' + source; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const { return sendRateSource(repository, id, source); }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        return rateShowsSource(repository, id, source);
    }
};

}  // namespace

AdminNocRatesCubit::AdminNocRatesCubit(AdminCatalogRepository repository)
    : AdminCatalogCubit(std::move(repository))
{}

// Not a coroutine itself: it passes on the task of allNocRates, which owns the repository moved
// into it, so nothing refers back to this call.
QCoro::Task<std::vector<AdminNocRateRow>>
AdminNocRatesCubit::readRows(AdminCatalogRepository repository) const
{
    return allNocRates(std::move(repository));
}

QCoro::Task<WriteResult<bool>> AdminNocRatesCubit::create(QString district,
                                                          std::optional<QDate> effectiveFrom,
                                                          qint64 maxPrice, QString source)
{
    NewRateWrite write{.repository = m_repository,
                       .rate = {.district = std::move(district),
                                .effectiveFrom = effectiveFrom,
                                .maxPrice = maxPrice,
                                .source = std::move(source)}};
    return runCreate(std::move(write));
}

QCoro::Task<WriteResult<bool>> AdminNocRatesCubit::updateSource(QString id, QString source)
{
    // id is copied here and not moved, because the next line still needs it to name the row being
    // written.
    RateSourceWrite write{.repository = m_repository, .id = id, .source = std::move(source)};
    return runRowWrite(std::move(id), std::move(write));
}

}  // namespace vorna
