/*
 * Draws a receipt into a PNG and hands it to the printing channel. rasterize() evens out the line
 * breaks, lays the text out at a fixed width, and only then sizes the picture, since the height
 * depends on how the lines wrap. printText() sends that picture with the paper size and turns the
 * channel's answer into a yes or no.
 */
#include "receipt_printer.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <stdexcept>

namespace vorna {

namespace {

constexpr int kFontPx = 24;
// 1.35 times 24 is 32.4 pixels a line; the fraction is kept while lines are added up.
constexpr double kLineHeight = 1.35 * kFontPx;

}  // namespace

QByteArray ReceiptPrinter::rasterize(const QString &text)
{
    QFont font;
    font.setPixelSize(kFontPx);
    font.setWeight(QFont::Normal);

    QString laidOut = text;
    // Windows and old Mac line ends break lines as "\n" does.
    laidOut.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the "\r\n" replacement: done first, it would turn each pair into two breaks and
    // add an empty line.
    laidOut.replace(u'\r', u'\n');
    const qsizetype firstBreak = laidOut.indexOf(u'\n');
    // QTextLayout starts a new line at U+2028 but does not do so at a plain "\n".
    laidOut.replace(u'\n', QChar::LineSeparator);  // same length: the ranges stay aligned
    QTextLayout layout(laidOut, font);
    QTextOption option(Qt::AlignLeft);
    // A word longer than the line is split rather than running off the picture's edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    // A text without a break gives -1 and one that starts with a break gives 0; neither has a bold
    // part. For "Shop\nTea" the index is 4, so "Shop" is bold.
    if (firstBreak > 0) {
        QTextLayout::FormatRange bold;
        bold.start = 0;
        bold.length = int(firstBreak);
        bold.format.setFontWeight(QFont::Bold);
        layout.setFormats({bold});
    }

    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text this line takes, so it must be set before the next line
        // is created.
        line.setLineWidth(kPictureWidthPx);
        // Each line box is 1.35 times the size, the glyphs centred in it.
        line.setPosition(QPointF(0, y + (kLineHeight - line.height()) / 2));
        // Advances by the fixed line height and not the font's own, so a 28-pixel line sits 2.2
        // pixels down in its 32.4-pixel box.
        y += kLineHeight;
    }
    layout.endLayout();

    // Rounded up once at the end: three lines make 97.2, so 98 pixels. The minimum of 1 matters
    // because a QImage of height 0 is null.
    const int height = std::max(1, int(std::ceil(y)));
    QImage picture(kPictureWidthPx, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background has to be painted.
    picture.fill(Qt::white);
    {
        // The inner scope ends the painter before the picture is encoded.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(0, 0));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw std::runtime_error("the receipt picture could not be encoded");
    return png;
}

QCoro::Task<bool> ReceiptPrinter::printText(QString text, QString name)
{
    const QByteArray png = rasterize(text);
    const nlohmann::ordered_json arguments = {
        {"name", name.toStdString()},
        {"image", png.toBase64().toStdString()},
        // No height: a continuous roll, as long as the receipt.
        {"format", {{"width", kPaperWidthPt}, {"height", nullptr}, {"margin", kPaperMarginPt}}},
    };
    engine::MethodChannel channel(QString::fromLatin1(channels::kPrinting),
                                  engine::ChannelSide::App);
    QString method = QStringLiteral("layoutPdf");
    const nlohmann::ordered_json answer =
        co_await channel.invokeMethod(std::move(method), arguments);
    // An answer that is not a boolean, such as null, counts as not printed; get<bool>() alone
    // would throw on it.
    co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace vorna
