/*
 * Sends ratings, status changes and payment marks for legacy orders and turns each outcome into
 * cubit states. A cubit packs the press into a LegacyOrderWrite, checks the connection, then hands
 * it to the shared write(), which runs it through a WriteIntent kept under the write's figures.
 * The intent map is the shared state: it stops a second identical press and lets a repeat after a
 * lost answer meet the same intent. Offline, or while the same write runs, no state is emitted.
 */
#include "history_writes.h"

#include "core/utils/connectivity_check.h"

namespace vorna {

QString LegacyOrderWrite::figures() const
{
    // Kind, id and value make up the key, so rating order 12 with 4 gives "2\n12\n4" and with 5 a
    // different key, hence a separate intent. The source list is not part of it.
    return QString::number(int(kind)) + u'\n' + id + u'\n' + value;
}

QCoro::Task<bool> LegacyOrderWrite::send(WriteAttempt) const
{
    const HistoryRepository repository;
    switch (kind) {
    case Kind::paid:
        return repository.markOrderPaid(id);
    case Kind::rating:
        return repository.giveRating(id, value);
    case Kind::status:
        break;
    }
    return repository.changeOrderStatus(id, value);
}

QCoro::Task<std::optional<bool>> LegacyOrderWrite::readBack(WriteAttempt) const
{
    // The copy lives in the coroutine frame, so the fields stay usable after the wait whatever
    // becomes of the object this was called on.
    const LegacyOrderWrite write = *this;
    const HistoryPageResult page = co_await write.fetchPage(write.source, write.readBackTab, 1);
    for (const Order &order : page.items) {
        if (order.id != write.id)
            continue;
        // Each kind has its own proof: the settled flag for a payment, a rating of whatever value
        // for a rating, and the exact status word for a status change.
        const bool shown = write.kind == Kind::paid     ? order.settledWithBusiness
                           : write.kind == Kind::rating ? !order.ratings.isEmpty()
                                                        : order.requestStatus == write.value;
        if (shown)
            co_return true;
    }
    // An order missing from page 1, or listed without the change, proves nothing either way, so
    // the answer is "unknown" rather than false.
    co_return std::nullopt;
}

QCoro::Task<bool> LegacyOrderWrites::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

bool LegacyOrderWrites::running(const QString &figures) const
{
    const auto found = m_intents.find(figures);
    return found != m_intents.end() && found->second->running();
}

QCoro::Task<WriteResult<bool>> LegacyOrderWrites::write(Owner owner, LegacyOrderWrite write)
{
    const QString figures = write.figures();
    // A new key inserts an empty slot, filled before the first suspension; running() relies on
    // this when it dereferences the entry.
    std::unique_ptr<WriteIntent> &slot = m_intents[figures];
    if (!slot)
        slot = std::make_unique<WriteIntent>();
    WriteIntent *intent = slot.get();
    QCoro::Task<WriteResult<bool>> sending = intent->run(owner, std::move(write));
    WriteResult<bool> result = co_await std::move(sending);
    // A settled write drops its intent, so the same press later starts afresh. With other ends the
    // intent stays, and the next identical write runs through it again.
    if (result.written() || result.end == WriteEnd::refused)
        m_intents.erase(figures);
    co_return result;
}

RatingCubit::RatingCubit(ConnectivityCheck *connectivity, HistoryTabsCubit::FetchPage fetchPage)
    : Cubit<RatingState>(RatingInitial{})
    , LegacyOrderWrites(connectivity, std::move(fetchPage))
{}

void RatingCubit::giveRating(const Order &order, QString ratings)
{
    // A completed order is read back from the Completed tab, and one with another status from the
    // Cancelled tab.
    launch(run(LegacyOrderWrite{.kind = LegacyOrderWrite::Kind::rating,
                                .id = order.id,
                                .value = std::move(ratings),
                                .readBackTab = order.requestStatus == legacy_status::kCompleted
                                                   ? legacy_status::kCompleted
                                                   : legacy_status::kCancalled,
                                .source = HistorySource::own,
                                .fetchPage = fetchPage()}));
}

QCoro::Task<void> RatingCubit::run(LegacyOrderWrite write)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    // Checked after the wait, because an identical press may have started its write meanwhile.
    if (!online || running(write.figures()))
        co_return;
    emit(RatingLoading{});
    QCoro::Task<WriteResult<bool>> sending = this->write(owner, std::move(write));
    const WriteResult<bool> result = co_await owner.call(std::move(sending));
    // The run that holds the intent reports the outcome, so this one adds no state.
    if (result.end == WriteEnd::busy)
        co_return;
    if (result.written())
        co_return emit(RatingSuccess{});
    emit(RatingError{.message = result.code()});
}

RequestChangeCubit::RequestChangeCubit(ConnectivityCheck *connectivity,
                                       HistoryTabsCubit::FetchPage fetchPage)
    : Cubit<RequestChangeState>(RequestChangeInitial{})
    , LegacyOrderWrites(connectivity, std::move(fetchPage))
{}

void RequestChangeCubit::changeOrderStatus(QString id, QString status, RequestChangeOrigin origin,
                                           HistorySource source)
{
    // Copied first: the initializers below run in order, and value has already moved status away
    // when readBackTab is set.
    const QString tab = status;
    launch(run(LegacyOrderWrite{.kind = LegacyOrderWrite::Kind::status,
                                .id = std::move(id),
                                .value = std::move(status),
                                .readBackTab = tab,
                                .source = source,
                                .fetchPage = fetchPage()},
               origin));
}

void RequestChangeCubit::markOrderPaid(QString id, RequestChangeOrigin origin,
                                       HistorySource source)
{
    // A payment mark has no value, so its key rests on the kind and the order id alone.
    launch(run(LegacyOrderWrite{.kind = LegacyOrderWrite::Kind::paid,
                                .id = std::move(id),
                                .value = {},
                                .readBackTab = legacy_status::kCompleted,
                                .source = source,
                                .fetchPage = fetchPage()},
               origin));
}

QCoro::Task<void> RequestChangeCubit::run(LegacyOrderWrite write, RequestChangeOrigin origin)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online || running(write.figures()))
        co_return;
    // Both history pages listen to this cubit, so each state carries the origin by which a page
    // knows its own change.
    emit(RequestChangeLoading{.origin = origin});
    QCoro::Task<WriteResult<bool>> sending = this->write(owner, std::move(write));
    const WriteResult<bool> result = co_await owner.call(std::move(sending));
    if (result.end == WriteEnd::busy)
        co_return;
    if (result.written())
        co_return emit(RequestChangeSuccess{.origin = origin});
    emit(RequestChangeError{.origin = origin, .message = result.code()});
}

}  // namespace vorna
