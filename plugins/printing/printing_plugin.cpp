/*
 * Turns a base64 receipt picture into one printed page. layoutPdf() checks the arguments and
 * decodes the picture before a dialog opens, then proposes a paper size from the picture's
 * proportions. The same printer object goes to the dialog step, which may change it, and is
 * painted only once the user accepts. Proposal and painting share one width cap, so on an
 * unchanged roll the page is as tall as the picture plus its margins. Bad input and printer errors
 * are thrown as MethodFailure, while a cancelled dialog is an ordinary false.
 */
#include "printing_plugin.h"

#include "common/arguments.h"
#include "common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QCoro/QCoroSignal>

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace vorna::plugins {

namespace {

using nlohmann::ordered_json;

// A point is 1/72 inch and an inch is 25.4 mm, so 80 mm is about 226.8 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// The printable line of an 80 mm receipt printer.
constexpr double kMaxPictureWidthMm = 72.0;

engine::MethodFailure failure(const char *code, const QString &message)
{
    return engine::MethodFailure::error(QString::fromLatin1(code), message);
}

// A positive number under arguments[name], or the fallback when the value is null or absent.
double numberArgument(const ordered_json &arguments, const char *name, double fallback)
{
    if (!arguments.contains(name) || arguments[name].is_null())
        return fallback;
    const ordered_json &value = arguments[name];
    // Zero passes because a height of 0 means a roll; negative, infinite and NaN values are
    // refused, and so is a number sent as text.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
        throw failure("invalidArguments",
                      QStringLiteral("\"%1\" must be a number of points").arg(QLatin1String(name)));
    return value.get<double>();
}

// The proposed paper. A height of 0 is a continuous roll: the page is as tall as the
// picture shown at the width it takes, plus the margins.
QPageLayout proposedLayout(const ordered_json &format, const QImage &image)
{
    if (!format.is_object())
        throw failure("invalidArguments", QStringLiteral("expected a page \"format\""));
    // A missing width becomes 0 and fails the room check below, so a width is in effect required.
    const double width = numberArgument(format, "width", 0);
    const double margin = numberArgument(format, "margin", 0);
    double height = numberArgument(format, "height", 0);
    // On 226.8 points of paper (80 mm) with margins of 10, min(206.8, 204.1) gives 204.1, so the
    // 72 mm cap decides; on narrower paper the margins do.
    const double contentWidth = std::min(width - 2 * margin, kMaxPictureWidthMm * kPointsPerMm);
    if (contentWidth <= 0)
        throw failure("invalidArguments", QStringLiteral("the margins leave no room on the page"));
    // A picture of 576 by 1152 pixels drawn 204.1 points wide takes 408.2 points, so margins of 10
    // make the page 428.2 tall. The division needs a non-null image, which the caller checks
    // first.
    if (height == 0)
        height = 2 * margin + contentWidth * image.height() / image.width();
    if (height <= 2 * margin)
        throw failure("invalidArguments", QStringLiteral("the margins leave no room on the page"));
    const double m = margin / kPointsPerMm;
    // ExactMatch keeps these dimensions instead of snapping to a standard size that is merely
    // close.
    return QPageLayout(QPageSize(QSizeF(width / kPointsPerMm, height / kPointsPerMm),
                                 QPageSize::Millimeter, QStringLiteral("Receipt"),
                                 QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

// The printer is held by reference across the wait, so the caller must keep it alive until the
// task ends; layoutPdf() owns it in its own coroutine frame.
QCoro::Task<bool> showPrintDialog(QPrinter &printer)
{
    auto dialog = std::make_unique<QPrintDialog>(&printer);
    dialog->setWindowModality(Qt::ApplicationModal);
    // open() returns at once and the co_await suspends, so the event loop keeps running while the
    // dialog is up.
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    co_return result == QDialog::Accepted;
}

}  // namespace

void paintReceiptPage(QPagedPaintDevice &device, const QImage &image)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw failure("printFailed", QStringLiteral("the printer could not start the page"));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int resolution = device.logicalDpiX();
    const QSizeF area = device.pageLayout().paintRectPixels(resolution).size();
    // From here on lengths are device pixels: at 300 dpi the 72 mm cap is about 850.
    const double boxWidth = std::min(area.width(), kMaxPictureWidthMm / 25.4 * resolution);
    // The smaller ratio wins, which keeps the proportions: a long picture on short paper is
    // limited by the height and becomes narrower too.
    const double scale =
        std::min(boxWidth / image.width(), area.height() / std::max(1, image.height()));
    const QSizeF picture(image.width() * scale, image.height() * scale);
    painter.drawImage(QRectF(QPointF((area.width() - picture.width()) / 2, 0), picture), image);
    if (!painter.end())
        throw failure("printFailed", QStringLiteral("the printer could not finish the page"));
}

PrintingPlugin::PrintingPlugin(DialogStep dialog)
    : m_dialog(std::move(dialog))
{
    if (!m_dialog)
        m_dialog = showPrintDialog;
}

PrintingPlugin::~PrintingPlugin() = default;

QCoro::Task<ordered_json> PrintingPlugin::layoutPdf(ordered_json arguments)
{
    // The plugin may be destroyed while the dialog is open; this pointer then turns null and is
    // checked right after the wait.
    QPointer<PrintingPlugin> self(this);
    const QString name = textArgument(arguments, "name");
    QImage image;
    const auto png = QByteArray::fromBase64Encoding(textArgument(arguments, "image").toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!png || !image.loadFromData(*png, "PNG") || image.isNull())
        throw failure("invalidArguments", QStringLiteral("\"image\" must be a base64 PNG"));
    const QPageLayout layout = proposedLayout(arguments.value("format", ordered_json()), image);

    // A fresh printer: the job starts from the proposed paper, not from stored settings.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(name);
    printer->setPageLayout(layout);
    const bool accepted = co_await m_dialog(*printer);
    if (!self)
        throw failure("unavailable", QStringLiteral("the printing service went away"));
    if (!accepted)
        co_return false;
    // The user may have chosen a printer with paper of its own: the page follows it.
    paintReceiptPage(*printer, image);
    co_return true;
}

void PrintingPlugin::install(engine::Messenger &messenger)
{
    MethodTable(QString::fromLatin1(channels::kPrinting))
        .on(QStringLiteral("layoutPdf"),
            [this](ordered_json arguments) -> QCoro::Task<ordered_json> {
                return layoutPdf(std::move(arguments));
            })
        .install(messenger);
}

}  // namespace vorna::plugins
