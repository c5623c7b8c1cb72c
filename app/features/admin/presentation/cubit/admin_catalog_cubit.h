#pragma once

#include "features/admin/api/admin_catalog_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <map>
#include <vector>

namespace vorna {

// The state of a catalog list (brands, NOC rates, tier rules): its read and the rows whose
// write is under way, whose controls wait for it.
template <typename Row> struct AdminCatalogState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    std::vector<Row> rows{};
    QString errorCode{};
    QSet<QString> writing{};
    // A create is under way.
    bool creating = false;

    bool isEmpty() const { return rows.empty(); }
    bool operator==(const AdminCatalogState &) const = default;
};

// The catalog pages' holder: loads its rows (the latest load wins over slower ones started
// before it) and runs each write through a WriteIntent, one per row and one for the create,
// reloading after a write that went through. A write ends with what the page shows.
template <typename Row> class AdminCatalogCubit : public Cubit<AdminCatalogState<Row>>
{
public:
    using State = AdminCatalogState<Row>;

    void load() { launch(reload()); }
    // fresh: past the memory cache (pull to refresh).
    QCoro::Task<void> reload(bool fresh = false)
    {
        const int generation = ++m_generation;
        State loading = this->state();
        loading.status = State::Status::loading;
        this->emit(std::move(loading));
        const Owner owner = this->owner();
        const AdminCatalogRepository repository =
            (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
        auto read = asApiFailure(readRows(repository));
        Outcome<std::vector<Row>> rows = co_await owner.attempt(std::move(read));
        if (generation != m_generation)
            co_return;
        State next = this->state();
        if (rows) {
            next.status = State::Status::loaded;
            next.rows = std::move(rows).value();
            next.errorCode.clear();
        } else {
            next.status = State::Status::error;
            next.errorCode = rows.error().code();
        }
        this->emit(std::move(next));
    }

protected:
    explicit AdminCatalogCubit(AdminCatalogRepository repository)
        : Cubit<State>(State{})
        , m_repository(std::move(repository))
        , m_create([this](WritePhase phase) { markCreating(phase != WritePhase::idle); })
    {}

    virtual QCoro::Task<std::vector<Row>> readRows(AdminCatalogRepository repository) const = 0;

    // Runs a write of the row id; reloads once it went through.
    template <typename Write> QCoro::Task<WriteResult<bool>> runRowWrite(QString id, Write write)
    {
        const Owner owner = this->owner();
        WriteIntent &intent = rowIntent(id);
        WriteResult<bool> result = co_await intent.run(owner, std::move(write));
        if (result.written())
            co_await reload();
        co_return result;
    }
    template <typename Write> QCoro::Task<WriteResult<bool>> runCreate(Write write)
    {
        const Owner owner = this->owner();
        WriteResult<bool> result = co_await m_create.run(owner, std::move(write));
        if (result.written())
            co_await reload();
        co_return result;
    }

    AdminCatalogRepository m_repository;

private:
    WriteIntent &rowIntent(const QString &id)
    {
        const auto found = m_rowIntents.find(id);
        if (found != m_rowIntents.end())
            return found->second;
        return m_rowIntents
            .try_emplace(id, [this, id](WritePhase phase) { markWriting(id, phase); })
            .first->second;
    }
    void markWriting(const QString &id, WritePhase phase)
    {
        State next = this->state();
        if (phase == WritePhase::idle)
            next.writing.remove(id);
        else
            next.writing.insert(id);
        this->emit(std::move(next));
    }
    void markCreating(bool creating)
    {
        State next = this->state();
        next.creating = creating;
        this->emit(std::move(next));
    }

    int m_generation = 0;
    WriteIntent m_create;
    std::map<QString, WriteIntent> m_rowIntents;
};

}  // namespace vorna
