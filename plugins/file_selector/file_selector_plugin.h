#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace vorna::engine {
class Messenger;
}

namespace vorna::plugins {

// Serves the file-selection channel. "pickImage" is the image picker of a desktop: a file
// dialog for pictures (PNG, JPEG, WebP) that answers {"path": …} with the chosen file, or
// null when the user cancels. The app scales and encodes the picture itself.
class FileSelectorPlugin final : public QObject
{
    Q_OBJECT

public:
    // Asks for one picture; empty when dismissed.
    using ChooseStep = std::function<QCoro::Task<QString>()>;

    explicit FileSelectorPlugin(ChooseStep choose = {});
    ~FileSelectorPlugin() override;

    void install(engine::Messenger &messenger);

private:
    QCoro::Task<nlohmann::ordered_json> pickImage();

    ChooseStep m_choose;
};

}  // namespace vorna::plugins
