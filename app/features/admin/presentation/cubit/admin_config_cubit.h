#pragma once

#include "admin_config_state.h"

#include "features/admin/data/repository/admin_config_repository.h"
#include "features/admin/domain/admin_config_merge.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// Loads and saves the platform configuration without losing another administrator's change:
// it reads fresh on opening, and a save reads fresh again and merges this form's changes into
// what the server holds now (mergeConfigEdits), asking the page to choose where both changed a
// field. The PATCH runs through a WriteIntent: an answer lost on the way is read back first.
class AdminConfigCubit final : public Cubit<AdminConfigState>
{
public:
    explicit AdminConfigCubit(AdminConfigRepository repository = {});

    void load() { launch(reload()); }
    QCoro::Task<void> reload();

    // edited: a copy of the state's document with the form written in. Marks the state saving
    // and gives the merge with the server's document as it is now; none when nothing is
    // loaded, a save runs, or the fresh read failed (its code then shows).
    QCoro::Task<std::optional<AdminConfigMerge>> prepareSave(AdminPlatformConfigModel edited);
    // Sends merged; the reply becomes the document, or the failure's code shows.
    QCoro::Task<void> send(AdminPlatformConfigModel merged);
    // The page dropped a prepared save (the choice was cancelled).
    void cancelSave();

private:
    void emitSaveFailed(QString code);

    AdminConfigRepository m_repository;
    WriteIntent m_intent;
};

}  // namespace vorna
