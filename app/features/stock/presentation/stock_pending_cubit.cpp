/*
 * Loads the stock movements that wait for a dealer and sends the decision taken on one of them.
 * Approve and decline meet in decide(), which runs a single write through m_decision and then
 * calls load() when the list on show is out of date. load() publishes loading, then either the
 * list or an error code, and m_generation settles which of several overlapping loads may publish.
 */
#include "stock_pending_cubit.h"

namespace vorna {

namespace {

// Approving or declining one movement; the decision carries no key, and the platform refuses
// a second decision of the same movement ("stockMovementNotFound").
struct StockDecisionWrite final
{
    using Value = StockMovementModel;

    StockRepository repository;
    QString dealerId;
    QString id;
    bool approve = true;

    // Joins the movement and the choice, so both decisions on one movement differ: id "m7" gives
    // "m7:approve" or "m7:decline".
    QString figures() const
    {
        return id + (approve ? QStringLiteral(":approve") : QStringLiteral(":decline"));
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<StockMovementModel> send(WriteAttempt) const
    {
        return approve ? repository.approve(dealerId, id) : repository.decline(dealerId, id);
    }
};

}  // namespace

StockPendingCubit::StockPendingCubit(QString dealerId, StockRepository repository)
    : Cubit(StockPendingInitial{})
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
    , m_decision([this](WritePhase phase) { m_deciding.setValue(phase != WritePhase::idle); })
{}

QCoro::Task<void> StockPendingCubit::load()
{
    const Owner owner = this->owner();
    // With two overlapping loads the first holds 1 and the second 2; when the first resumes, 1 no
    // longer matches m_generation and it ends without publishing.
    const quint64 generation = ++m_generation;
    emit(StockPendingLoading{});
    // Pending entries change on other devices (staff log, another review): always fresh.
    const StockRepository repository = m_repository.fresh().ownedBy(owner);
    auto items = co_await owner.attempt(asApiFailure(repository.pending(m_dealerId)));
    if (generation != m_generation)
        co_return;
    if (!items)
        co_return emit(StockPendingError{items.error().code()});
    emit(StockPendingLoaded{std::move(items).value()});
}

QCoro::Task<WriteResult<StockMovementModel>> StockPendingCubit::approve(QString id)
{
    return decide(std::move(id), true);
}

QCoro::Task<WriteResult<StockMovementModel>> StockPendingCubit::decline(QString id)
{
    return decide(std::move(id), false);
}

QCoro::Task<WriteResult<StockMovementModel>> StockPendingCubit::decide(QString id, bool approve)
{
    const Owner owner = this->owner();
    StockDecisionWrite write{.repository = m_repository,
                             .dealerId = m_dealerId,
                             .id = std::move(id),
                             .approve = approve};
    WriteResult<StockMovementModel> result = co_await m_decision.run(owner, std::move(write));
    const bool reviewedElsewhere =
        result.end == WriteEnd::refused && result.code() == QLatin1String("stockMovementNotFound");
    // The reload is awaited before the result is returned, so the caller resumes after it; a
    // failed reload shows in the state and leaves the result unchanged.
    if (result.written() || reviewedElsewhere)
        co_await owner.call(load());
    co_return result;
}

}  // namespace vorna
