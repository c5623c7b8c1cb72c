#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace vorna::engine {
class Messenger;
}

namespace vorna::plugins {

// Serves the sharing channel with the desktop's meanings of a share sheet: a shared text
// goes to the clipboard ("share" answers raw "copiedToClipboard" so the app can say so);
// each shared file is offered to a save dialog and copied where the user chooses. A
// desktop has no sheet to anchor, so the share position is not used.
class SharingPlugin final : public QObject
{
    Q_OBJECT

public:
    // Asks where to save a copy of a file called suggestedName; empty when dismissed.
    using SaveStep = std::function<QCoro::Task<QString>(QString suggestedName)>;

    explicit SharingPlugin(SaveStep save = {});
    ~SharingPlugin() override;

    void install(engine::Messenger &messenger);

private:
    QCoro::Task<nlohmann::ordered_json> shareFiles(nlohmann::ordered_json arguments);

    SaveStep m_save;
};

}  // namespace vorna::plugins
