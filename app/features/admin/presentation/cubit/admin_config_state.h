#pragma once

#include "features/admin/data/model/admin_platform_config_model.h"

#include "core/bloc/write_intent.h"

#include <QString>

#include <memory>

namespace vorna {

// The configuration page's holder state. No value equality: every emission is published.
struct AdminConfigState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    // The document as the server last gave it; set once loaded.
    std::shared_ptr<const AdminPlatformConfigModel> document{};
    // Grows with every new document (a load, a save that went through): the form fills again.
    int documentGeneration = 0;
    bool saving = false;
    // The last save went through and nothing was started since.
    bool justSaved = false;
    // The code of the failed load (error), or of the last failed save (loaded).
    QString errorCode{};
    WritePhase phase = WritePhase::idle;
};

}  // namespace vorna
