#pragma once

#include "features/admin_console/api/admin_ops_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/owner.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <utility>

namespace vorna {

// What an administrator's page of one list or one record shows: nothing read yet, a read
// running, what was read, or the code of a failed read.
template <typename Value> struct AdminReadState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    Value value{};
    QString errorCode{};

    bool isLoading() const { return status == Status::initial || status == Status::loading; }
    bool isLoaded() const { return status == Status::loaded; }
    bool operator==(const AdminReadState &) const = default;
};

// The holder of an administrator's page that reads one thing: every load passes through the
// loading state and the latest load wins, the answer of a load it replaced being dropped.
template <typename Value> class AdminReadCubit : public Cubit<AdminReadState<Value>>
{
public:
    using State = AdminReadState<Value>;

    void load() { vorna::launch(reload()); }
    // fresh: past the memory cache (pull to refresh).
    virtual QCoro::Task<void> reload(bool fresh = false) = 0;

protected:
    explicit AdminReadCubit(AdminOpsRepository repository)
        : Cubit<State>(State{})
        , m_repository(std::move(repository))
    {}

    const AdminOpsRepository &repository() const { return m_repository; }
    // The repository of a read started now: past the memory cache when fresh, its GETs ended
    // with the holder.
    AdminOpsRepository reader(bool fresh) const
    {
        return (fresh ? m_repository.fresh() : m_repository).ownedBy(this->owner());
    }

    // Shows the loading state, with pending as its value, then what read ends with, unless
    // another read began meanwhile. A failure keeps pending as the value.
    QCoro::Task<void> show(QCoro::Task<Value> read, Value pending = {})
    {
        const int generation = ++m_generation;
        this->emit(State{.status = State::Status::loading, .value = pending});
        const Owner owner = this->owner();
        QCoro::Task<Value> guarded = asApiFailure(std::move(read));
        Outcome<Value> answer = co_await owner.attempt(std::move(guarded));
        if (generation != m_generation)
            co_return;
        if (!answer) {
            const QString code = answer.error().code();
            co_return this->emit(
                State{.status = State::Status::error, .value = std::move(pending), .errorCode = code});
        }
        this->emit(State{.status = State::Status::loaded, .value = std::move(answer).value()});
    }

private:
    AdminOpsRepository m_repository;
    int m_generation = 0;
};

}  // namespace vorna
