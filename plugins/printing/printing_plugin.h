#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <functional>

class QImage;
class QPagedPaintDevice;
class QPrinter;

namespace vorna::engine {
class Messenger;
}

namespace vorna::plugins {

// Serves the printing channel: "layoutPdf" lays a receipt picture out as one page on the
// paper the app proposes and hands it to the system print dialog.
class PrintingPlugin final : public QObject
{
    Q_OBJECT

public:
    // Shows the system print dialog for printer; true when the user chose to print. The
    // printer then holds the chosen printer and page format.
    using DialogStep = std::function<QCoro::Task<bool>(QPrinter &printer)>;

    explicit PrintingPlugin(DialogStep dialog = {});
    ~PrintingPlugin() override;

    void install(engine::Messenger &messenger);

private:
    QCoro::Task<nlohmann::ordered_json> layoutPdf(nlohmann::ordered_json arguments);

    DialogStep m_dialog;
};

// Paints image as the one page of device, in the device's own page format: scaled to fit
// the paintable area inside a box at most 72 mm wide, centred across, at the top.
void paintReceiptPage(QPagedPaintDevice &device, const QImage &image);

}  // namespace vorna::plugins
