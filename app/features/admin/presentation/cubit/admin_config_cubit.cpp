/*
 * Loads the platform configuration and saves it in two steps. prepareSave reads the server's
 * document again and merges the form's edits against the document held in the state; the caller
 * then passes the settled merge to send, or gives it up with cancelSave. The saving flag spans
 * both steps, while the intent reports the phase of the write itself into the state. A finished
 * save replaces the state's document, which becomes the base of the next merge.
 */
#include "admin_config_cubit.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// Whether document holds every value of body: the write took place.
bool configHolds(const Json &document, const Json &body)
{
    // Only the body's keys are looked at: {"survey": {"url": "a"}} is held by a document whose
    // survey also has a title.
    for (const auto &[key, value] : body.items()) {
        const auto found = document.find(key);
        if (found == document.end())
            return false;
        // Numbers, texts, lists and null must be equal as a whole; only objects are compared key
        // by key.
        if (!value.is_object()) {
            if (*found != value)
                return false;
            continue;
        }
        if (!found->is_object() || !configHolds(*found, value))
            return false;
    }
    return true;
}

// Gives the document just read, not the one sent, so a confirmed save also brings along what
// others have changed.
QCoro::Task<std::optional<AdminPlatformConfigModel>>
configShows(AdminConfigRepository repository, AdminPlatformConfigModel sent)
{
    const AdminConfigRepository fresh = repository.fresh();
    AdminPlatformConfigModel now = co_await fresh.get();
    if (configHolds(now.raw(), sent.toPatchBody()))
        co_return now;
    co_return std::nullopt;
}

struct ConfigSaveWrite final
{
    using Value = AdminPlatformConfigModel;

    AdminConfigRepository repository;
    AdminPlatformConfigModel model;

    QString figures() const { return QString::fromStdString(model.toPatchBody().dump()); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<AdminPlatformConfigModel> send(WriteAttempt) const
    {
        // update takes the model by value, so this one stays whole for readBack.
        return repository.update(model);
    }
    QCoro::Task<std::optional<AdminPlatformConfigModel>> readBack(WriteAttempt) const
    {
        return configShows(repository, model);
    }
};

}  // namespace

AdminConfigCubit::AdminConfigCubit(AdminConfigRepository repository)
    : Cubit(AdminConfigState{})
    , m_repository(std::move(repository))
    , m_intent([this](WritePhase phase) {
        AdminConfigState next = state();
        next.phase = phase;
        emit(std::move(next));
    })
{}

QCoro::Task<void> AdminConfigCubit::reload()
{
    AdminConfigState loading = state();
    loading.status = AdminConfigState::Status::loading;
    loading.errorCode.clear();
    emit(std::move(loading));
    const Owner owner = this->owner();
    const AdminConfigRepository repository = m_repository.fresh().ownedBy(owner);
    auto read = asApiFailure(repository.get());
    Outcome<AdminPlatformConfigModel> document = co_await owner.attempt(std::move(read));
    // Taken anew after the wait, as a phase change or another call may have altered the state
    // meanwhile.
    AdminConfigState next = state();
    if (!document) {
        next.status = AdminConfigState::Status::error;
        next.errorCode = document.error().code();
        // The earlier document and its generation stay in the state when the read fails.
        co_return emit(std::move(next));
    }
    next.status = AdminConfigState::Status::loaded;
    next.document = std::make_shared<const AdminPlatformConfigModel>(std::move(document).value());
    // Grows with each document put in, even one equal to the last, so a replacement can be noticed
    // without comparing contents.
    ++next.documentGeneration;
    next.saving = false;
    next.justSaved = false;
    next.errorCode.clear();
    emit(std::move(next));
}

QCoro::Task<std::optional<AdminConfigMerge>>
AdminConfigCubit::prepareSave(AdminPlatformConfigModel edited)
{
    // The merge needs a loaded base, and a second save must not start while one is prepared or
    // running. This none leaves the state as it was, whereas a failed read below also sets
    // errorCode.
    if (state().status != AdminConfigState::Status::loaded || state().saving ||
        m_intent.running())
        co_return std::nullopt;
    AdminConfigState saving = state();
    saving.saving = true;
    saving.justSaved = false;
    saving.errorCode.clear();
    emit(std::move(saving));
    // A pointer of its own keeps this base alive if a reload swaps the state's document during the
    // read.
    const std::shared_ptr<const AdminPlatformConfigModel> base = state().document;
    const Owner owner = this->owner();
    const AdminConfigRepository repository = m_repository.fresh();
    auto read = asApiFailure(repository.get());
    Outcome<AdminPlatformConfigModel> server = co_await owner.attempt(std::move(read));
    if (!server) {
        emitSaveFailed(server.error().code());
        co_return std::nullopt;
    }
    // saving is still set here, so the caller has to go on to send or cancelSave; until it is
    // cleared, prepareSave returns none.
    co_return mergeConfigEdits(*base, edited, *server);
}

QCoro::Task<void> AdminConfigCubit::send(AdminPlatformConfigModel merged)
{
    const Owner owner = this->owner();
    ConfigSaveWrite write{.repository = m_repository, .model = std::move(merged)};
    WriteResult<AdminPlatformConfigModel> result = co_await m_intent.run(owner, std::move(write));
    // saving is left alone, as it belongs to the run already under way.
    if (result.end == WriteEnd::busy)
        co_return;
    if (!result.written())
        co_return emitSaveFailed(result.code());
    AdminConfigState next = state();
    next.document = std::make_shared<const AdminPlatformConfigModel>(std::move(*result.value));
    ++next.documentGeneration;
    next.saving = false;
    next.justSaved = true;
    next.errorCode.clear();
    emit(std::move(next));
}

// prepareSave only reads from the server, so giving up a merge needs nothing more than lowering
// the flag.
void AdminConfigCubit::cancelSave()
{
    AdminConfigState next = state();
    next.saving = false;
    emit(std::move(next));
}

// Status and document stay as they are, so after a failed save from a loaded state the form can
// try again.
void AdminConfigCubit::emitSaveFailed(QString code)
{
    AdminConfigState next = state();
    next.saving = false;
    next.errorCode = std::move(code);
    emit(std::move(next));
}

}  // namespace vorna
