#pragma once

#include "features/history/presentation/cubit/history_cubit.h"

#include "core/bloc/cubit.h"
#include "core/bloc/variant_state.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <map>
#include <memory>

namespace vorna {

// Which history page started a status change or a payment mark: each reacts to its own.
enum class RequestChangeOrigin { history, linkedHistory };

struct RatingInitial final
{
};
struct RatingLoading final
{
};
struct RatingSuccess final
{
};
struct RatingError final
{
    QString message;  // the server's body, or the code of a lost answer
};
using RatingState = VariantState<RatingInitial, RatingLoading, RatingSuccess, RatingError>;

struct RequestChangeInitial final
{
};
struct RequestChangeLoading final
{
    RequestChangeOrigin origin;
};
struct RequestChangeSuccess final
{
    RequestChangeOrigin origin;
};
struct RequestChangeError final
{
    RequestChangeOrigin origin;
    QString message;  // the server's message, "somethingWentWrong" or the code of a lost answer
};
using RequestChangeState = VariantState<RequestChangeInitial, RequestChangeLoading,
                                        RequestChangeSuccess, RequestChangeError>;

// One write on a legacy order. Its answer lost, it reads back page 1 of the tab where the
// order shows the change (the status's tab, the Completed tab settled, the rated order's tab).
struct LegacyOrderWrite final
{
    enum class Kind { status, paid, rating };
    using Value = bool;

    Kind kind = Kind::status;
    QString id;
    QString value;  // the new status word, or the rating
    QString readBackTab;
    HistorySource source = HistorySource::own;
    HistoryTabsCubit::FetchPage fetchPage;

    QString figures() const;
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt attempt) const;
};

// The writes on legacy orders, one intent per order and change: the same press while it runs
// sends nothing, and an answer that was lost is read back before anything is sent again.
class LegacyOrderWrites
{
protected:
    explicit LegacyOrderWrites(ConnectivityCheck *connectivity,
                               HistoryTabsCubit::FetchPage fetchPage)
        : m_connectivity(connectivity)
        , m_fetchPage(fetchPage ? std::move(fetchPage) : HistoryTabsCubit::legacyPages())
    {}

    QCoro::Task<bool> isOnline() const;
    bool running(const QString &figures) const;
    // The intent's result; busy when the same write runs.
    QCoro::Task<WriteResult<bool>> write(Owner owner, LegacyOrderWrite write);
    const HistoryTabsCubit::FetchPage &fetchPage() const { return m_fetchPage; }

private:
    ConnectivityCheck *m_connectivity;
    HistoryTabsCubit::FetchPage m_fetchPage;
    std::map<QString, std::unique_ptr<WriteIntent>> m_intents;
};

// A customer's star rating of a legacy order.
class RatingCubit final : public Cubit<RatingState>, private LegacyOrderWrites
{
public:
    explicit RatingCubit(ConnectivityCheck *connectivity = nullptr,
                         HistoryTabsCubit::FetchPage fetchPage = HistoryTabsCubit::legacyPages());

    // order: the rated order as listed in the own history; ratings as the sheet gives it.
    void giveRating(const Order &order, QString ratings);

private:
    QCoro::Task<void> run(LegacyOrderWrite write);
};

// Status changes and payment marks of legacy orders, for both history pages.
class RequestChangeCubit final : public Cubit<RequestChangeState>, private LegacyOrderWrites
{
public:
    explicit RequestChangeCubit(
        ConnectivityCheck *connectivity = nullptr,
        HistoryTabsCubit::FetchPage fetchPage = HistoryTabsCubit::legacyPages());

    // source: the list the order was shown in, which a lost answer is read back from.
    void changeOrderStatus(QString id, QString status, RequestChangeOrigin origin,
                           HistorySource source);
    void markOrderPaid(QString id, RequestChangeOrigin origin, HistorySource source);

private:
    QCoro::Task<void> run(LegacyOrderWrite write, RequestChangeOrigin origin);
};

}  // namespace vorna
