#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>

namespace vorna {

// Prints a plain-text receipt on an 80 mm roll: the text is drawn into a picture as wide
// as such a printer's printable line, so the layout is the same on every printer and
// needs none of its fonts, and the printing service shows the system print dialog.
class ReceiptPrinter final
{
public:
    // Paper: an 80 mm roll of unlimited height with 5 mm margins, in points.
    static constexpr double kPaperWidthPt = 226.77;
    static constexpr double kPaperMarginPt = 14.17;
    // The picture: the 72 mm printable line at 8 dots per millimetre.
    static constexpr int kPictureWidthPx = 576;

    // Prints text as a job named name: true when the job was printed, false when the
    // user cancelled. Failures of drawing or printing reach the caller.
    QCoro::Task<bool> printText(QString text, QString name);

    // The text in black on white, 24 px with lines 1.35 times as tall, wrapped at the
    // picture's width; the part before the first line break is bold. PNG bytes.
    static QByteArray rasterize(const QString &text);
};

}  // namespace vorna
