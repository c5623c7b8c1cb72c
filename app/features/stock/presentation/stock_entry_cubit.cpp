/*
 * Wraps each kind of stock write in a small value that knows its figures, its key and how to send
 * itself, then hands that value to a WriteIntent to run. New entries, changes to existing
 * movements and brand policy writes each have their own intent. The three intents report into the
 * one WritePhase state, so a listener sees a phase without learning which write it belongs to. The
 * outcome of a write therefore reaches its caller through the returned task, not through the
 * state.
 */
#include "stock_entry_cubit.h"

namespace vorna {

namespace {

// Joins the fields in a fixed order, so that a retry of the same entry gives the same text. A
// missing price gives an empty part and a price of 0 gives "0", which keeps the two apart. The
// time is written in UTC: 10:00 at +05:00 and 05:00 UTC give the same part.
QString entryFigures(const StockEntryRequest &entry)
{
    return QStringList{entry.brandId,
                       entry.direction,
                       entry.counterparty,
                       QString::number(entry.qtyFull),
                       QString::number(entry.qtyHalf),
                       QString::number(entry.qtyEmpty),
                       entry.totalPrice ? QString::number(*entry.totalPrice) : QString(),
                       entry.note,
                       entry.occurredAt ? entry.occurredAt->toUTC().toString(Qt::ISODateWithMs)
                                        : QString()}
        .join(u'\x1f');
}

// The one write here with a key of its own, built from the time and the dealer.
struct StockEntryAddWrite final
{
    using Value = StockMovementModel;

    StockRepository repository;
    QString dealerId;
    StockEntryRequest entry;

    QString figures() const { return entryFigures(entry); }
    QString keyAt(const QDateTime &utc) const { return StockRepository::entryKey(utc, dealerId); }
    // The key is taken from the attempt and not made anew here, so a key kept from an earlier
    // attempt can be sent again.
    QCoro::Task<StockMovementModel> send(WriteAttempt attempt) const
    {
        return repository.addEntry(dealerId, entry, attempt.key);
    }
};

struct StockEntryCorrectWrite final
{
    using Value = StockMovementModel;

    StockRepository repository;
    QString dealerId;
    QString id;
    StockEntryCorrection correction;

    // The leading word sets a correction apart from a deletion of the same id, which runs through
    // the same intent.
    QString figures() const
    {
        return QStringList{QStringLiteral("correct"),
                           id,
                           QString::number(correction.qtyFull),
                           QString::number(correction.qtyHalf),
                           QString::number(correction.qtyEmpty),
                           correction.note}
            .join(u'\x1f');
    }
    // Without a key, send has no use for its attempt: a retry repeats the same update on the same
    // id.
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<StockMovementModel> send(WriteAttempt) const
    {
        return repository.updateEntry(dealerId, id, correction);
    }
};

// Gives the deletion a value to return. A call that throws leaves before co_return, so true means
// it went through. The arguments are taken by value because the coroutine still needs them after
// its caller has returned.
QCoro::Task<bool> deleteMovement(StockRepository repository, QString dealerId, QString id)
{
    co_await repository.deleteEntry(std::move(dealerId), std::move(id));
    co_return true;
}

struct StockEntryDeleteWrite final
{
    using Value = bool;

    StockRepository repository;
    QString dealerId;
    QString id;

    QString figures() const { return QStringLiteral("delete:") + id; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const { return deleteMovement(repository, dealerId, id); }
};

// An absent change removes the policy. A change that is present but has no field set is still sent
// as an update.
QCoro::Task<bool> changeBrandPolicy(StockRepository repository, QString dealerId, QString brandId,
                                    std::optional<BrandPolicyChange> change)
{
    if (change)
        co_await repository.updateBrandPolicy(std::move(dealerId), std::move(brandId), *change);
    else
        co_await repository.removeBrandPolicy(std::move(dealerId), std::move(brandId));
    co_return true;
}

// A brand's policy: changed, or removed when change is none. It carries no key.
struct BrandPolicyWrite final
{
    using Value = bool;

    StockRepository repository;
    QString dealerId;
    QString brandId;
    std::optional<BrandPolicyChange> change;

    QString figures() const
    {
        if (!change)
            return QStringLiteral("remove:") + brandId;
        // Keeps "not set" apart from "set to false": none gives an empty part, false gives "0" and
        // true gives "1". Turning tracking on for brand b1, with nothing else set and
        // clearThreshold false, reads "b1:::0:1:".
        const auto flag = [](const std::optional<bool> &value) {
            return value ? QString::number(int(*value)) : QString();
        };
        return QStringList{brandId,
                           flag(change->onSale),
                           change->lowStockThreshold ? QString::number(*change->lowStockThreshold)
                                                     : QString(),
                           QString::number(int(change->clearThreshold)),
                           flag(change->stockTracked),
                           flag(change->sellsNew)}
            .join(u':');
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        return changeBrandPolicy(repository, dealerId, brandId, change);
    }
};

}  // namespace

StockEntryCubit::StockEntryCubit(QString dealerId, StockRepository repository)
    : Cubit(WritePhase::idle)
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
    , m_add([this](WritePhase phase) { emit(phase); })
    , m_change([this](WritePhase phase) { emit(phase); })
    , m_policy([this](WritePhase phase) { emit(phase); })
{}

QCoro::Task<WriteResult<StockMovementModel>> StockEntryCubit::add(StockEntryRequest entry)
{
    // The dealer and the repository are copied, as the cubit needs them again for its next write.
    StockEntryAddWrite write{
        .repository = m_repository, .dealerId = m_dealerId, .entry = std::move(entry)};
    return m_add.run(owner(), std::move(write));
}

QCoro::Task<WriteResult<StockMovementModel>>
StockEntryCubit::correct(QString id, StockEntryCorrection correction)
{
    StockEntryCorrectWrite write{.repository = m_repository,
                                 .dealerId = m_dealerId,
                                 .id = std::move(id),
                                 .correction = std::move(correction)};
    return m_change.run(owner(), std::move(write));
}

QCoro::Task<WriteResult<bool>> StockEntryCubit::remove(QString id)
{
    StockEntryDeleteWrite write{
        .repository = m_repository, .dealerId = m_dealerId, .id = std::move(id)};
    return m_change.run(owner(), std::move(write));
}

}  // namespace vorna

namespace vorna {

QCoro::Task<WriteResult<bool>> StockEntryCubit::changePolicy(QString brandId,
                                                             BrandPolicyChange change)
{
    BrandPolicyWrite write{.repository = m_repository,
                           .dealerId = m_dealerId,
                           .brandId = std::move(brandId),
                           .change = std::move(change)};
    return m_policy.run(owner(), std::move(write));
}

QCoro::Task<WriteResult<bool>> StockEntryCubit::removePolicy(QString brandId)
{
    // The empty change is what makes BrandPolicyWrite remove the policy instead of updating it.
    BrandPolicyWrite write{.repository = m_repository,
                           .dealerId = m_dealerId,
                           .brandId = std::move(brandId),
                           .change = std::nullopt};
    return m_policy.run(owner(), std::move(write));
}

}  // namespace vorna
