/*
 * Checks how a receipt text becomes a picture and how that picture reaches the printer. The
 * picture tests decode the PNG from rasterize() and measure its size and its bands of ink, since
 * letters cannot be read back from pixels. The printing tests then follow printText() over the
 * platform channel, first to a scripted fake, then to the real plugin writing a PDF, and last to
 * the system dialog. The plugin and printText() meet only through the current Messenger, so it has
 * to be set before printing and cleared before it is destroyed.
 */
#include "core/utils/receipt_printer.h"
#include "fake_platform_channel.h"
#include "printing/printing_plugin.h"
#include "run_task.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <QApplication>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vorna;
using nlohmann::ordered_json;

// Bytes that do not decode as PNG give a null image of size 0 x 0, so a broken picture shows up in
// the width, height or band checks of the callers.
QImage pictureOf(const QString &text)
{
    return QImage::fromData(ReceiptPrinter::rasterize(text), "PNG");
}

// Rows that hold ink, grouped into bands (text lines), with the ink of each band: the sum
// of how far each pixel is from white.
struct Band
{
    int top = 0;
    int bottom = 0;
    double ink = 0;
};

// A band starts at the first row with ink after a blank one and ends before the next blank row;
// bottom is inclusive. Ink in rows 3 to 5 and in row 7 gives the bands 3-5 and 7-7. Lines count as
// separate only if at least one fully white row lies between them, because a single faint pixel
// already makes a row inked.
std::vector<Band> inkBands(const QImage &image)
{
    // One byte per pixel is what lets the loop below index a scan line by x.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        double ink = 0;
        for (int x = 0; x < gray.width(); ++x)
            ink += 255 - row[x];
        // The band enters with zero ink because the block below adds this row's ink as well;
        // starting with the row's ink would count it twice.
        if (ink > 0 && !inBand)
            bands.push_back({y, y, 0});
        inBand = ink > 0;
        if (inBand) {
            bands.back().bottom = y;
            bands.back().ink += ink;
        }
    }
    return bands;
}

const QString kLine = QStringLiteral("VORNA GAS 42 Rs 1,850");

// Both lines carry the same text, so a difference in ink can come only from the weight. If the
// second line has 10000 units of ink, the first must exceed 11500, and the lone line must lie
// within 200 of the second.
TEST(ReceiptPictureTest, OnlyTheFirstOfSeveralLinesIsBold)
{
    const QImage single = pictureOf(kLine);
    const QImage twice = pictureOf(kLine + u'\n' + kLine);
    ASSERT_EQ(single.width(), ReceiptPrinter::kPictureWidthPx);
    ASSERT_EQ(twice.width(), ReceiptPrinter::kPictureWidthPx);
    const auto one = inkBands(single);
    const auto two = inkBands(twice);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_GT(two[0].ink, two[1].ink * 1.15);                // bold first line
    EXPECT_NEAR(one[0].ink, two[1].ink, two[1].ink * 0.02);  // a lone line is regular
}

// A carriage return directly followed by a newline is one break, and one standing elsewhere is a
// break of its own. So "\r\n\r" is a pair plus a single, two breaks, and "\n\r" is also two
// because the order is reversed. Whole pictures are compared, which catches a stray glyph as well
// as a wrong line count.
TEST(ReceiptPictureTest, EveryFormOfLineEndBreaksTheLine)
{
    const struct
    {
        const char *name;
        const char *written;
        const char *asNewlines;
    } cases[] = {
        {"Windows", "\r\n", "\n"},
        {"lone carriage return", "\r", "\n"},
        {"two carriage returns", "\r\r", "\n\n"},
        {"carriage return after a newline", "\n\r", "\n\n"},
        {"mixed", "\r\n\r", "\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage written = pictureOf(kLine + QString::fromLatin1(c.written) + kLine);
        EXPECT_EQ(written, pictureOf(kLine + QString::fromLatin1(c.asNewlines) + kLine));
    }
    // Equal pictures alone would not show that a break took place, so the bands are counted once
    // too.
    EXPECT_EQ(inkBands(pictureOf(kLine + u'\r' + kLine)).size(), 2u);
}

TEST(ReceiptPictureTest, LongLinesWrapAndTheHeightFollowsTheLines)
{
    // 24 px lines, 1.35 times as tall.
    EXPECT_EQ(pictureOf(kLine).height(), 33);
    // Rounding up happens once, on the total: 10 x 32.4 is exactly 324, while ten lines rounded
    // singly would give 330. One line of 32.4 becomes 33.
    EXPECT_EQ(pictureOf(QStringList(10, kLine).join(u'\n')).height(), 324);
    EXPECT_EQ(pictureOf(QString()).width(), ReceiptPrinter::kPictureWidthPx);

    // With no blank to break at, the line has to be split inside the word. Three lines are 97.2 px
    // tall, just above the lower bound of 3 x 32 = 96.
    const QImage wrapped = pictureOf(QString(80, u'W'));  // far wider than 576 px, no blank
    EXPECT_GE(wrapped.height(), 3 * 32);
    EXPECT_GE(inkBands(wrapped).size(), 3u);
    const QImage words = pictureOf(QStringList(20, QStringLiteral("cylinder")).join(u' '));
    EXPECT_GE(inkBands(words).size(), 3u);
}

// The service's answer becomes the result of printText(), so both true and false are played. The
// fake is built anew in each round, which is why exactly one call is expected each time.
TEST(ReceiptPrinterTest, HandsThePictureAndTheRollToThePrintingService)
{
    for (const bool printed : {true, false}) {
        test::FakePlatformChannel printing(QString::fromLatin1(channels::kPrinting));
        printing.on(QStringLiteral("layoutPdf"),
                    [printed](const ordered_json &) { return ordered_json(printed); });
        EXPECT_EQ(test::runTask(ReceiptPrinter().printText(kLine, QStringLiteral("Order 42"))),
                  printed);
        ASSERT_EQ(printing.calls().size(), 1u);
        const ordered_json &arguments = printing.calls()[0].arguments;
        EXPECT_EQ(arguments["name"], "Order 42");
        // Lengths are in points, 72 to the inch: 80 mm / 25.4 x 72 = 226.77 and 5 mm gives 14.17.
        // The null height stands for a roll, whose page length follows from the picture.
        EXPECT_EQ(arguments["format"],
                  ordered_json({{"width", 226.77}, {"height", nullptr}, {"margin", 14.17}}));
        const QImage sent = QImage::fromData(
            QByteArray::fromBase64(QByteArray::fromStdString(arguments["image"])), "PNG");
        EXPECT_EQ(sent.size(), pictureOf(kLine).size());
    }

    // A failure in the service is not turned into false; it passes through printText() as an
    // exception, so callers can tell it from a cancelled job.
    test::FakePlatformChannel failing(QString::fromLatin1(channels::kPrinting));
    failing.on(QStringLiteral("layoutPdf"), [](const ordered_json &) -> ordered_json {
        throw engine::MethodFailure::error(QStringLiteral("printFailed"), QStringLiteral("jam"));
    });
    EXPECT_THROW(test::runTask(ReceiptPrinter().printText(kLine, QStringLiteral("x"))),
                 engine::MethodFailure);
}

// Failures come back as text instead of an exception: the caller's pattern then does not match and
// the message appears in the test output. A program that cannot start, runs past 30 seconds or
// exits with a non-zero code ends up here.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + program + u' ' + process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The real plugin with the dialog step standing in for a user who prints to a PDF file.
class PrintingPluginTest : public testing::Test
{
protected:
    // printText() is given no messenger and finds this one through the global pointer. The
    // destructor body clears the pointer before the members, m_messenger among them, are
    // destroyed.
    PrintingPluginTest() { engine::Messenger::setCurrent(&m_messenger); }
    ~PrintingPluginTest() override { engine::Messenger::setCurrent(nullptr); }

    // Must run before printText(), as it registers the plugin on the messenger. The accept flag is
    // the user's answer; the output name is set either way, so a missing file after a refusal
    // means that nothing was painted.
    void install(bool accept)
    {
        m_plugin = std::make_unique<plugins::PrintingPlugin>(
            [this, accept](QPrinter &printer) -> QCoro::Task<bool> {
                m_proposed = printer.pageLayout();
                // A file name ending in .pdf switches QPrinter to PDF output, so the test needs no
                // printer.
                printer.setOutputFileName(m_pdf);
                ++m_dialogs;
                co_return accept;
            });
        m_plugin->install(m_messenger);
    }

    engine::Messenger m_messenger;
    std::unique_ptr<plugins::PrintingPlugin> m_plugin;
    QTemporaryDir m_dir;
    // Built from m_dir, which therefore has to be declared first.
    QString m_pdf = m_dir.filePath(QStringLiteral("receipt.pdf"));
    QPageLayout m_proposed;
    int m_dialogs = 0;
};

TEST_F(PrintingPluginTest, PrintsOneRollPageAsWideAsThePaperWithABoldFirstLine)
{
    install(true);
    QStringList lines = {QStringLiteral("VORNA GAS STATION")};
    for (int i = 0; i < 40; ++i)  // a long receipt still prints on one page
        lines.append(QStringLiteral("VORNA GAS STATION"));
    ASSERT_TRUE(
        test::runTask(ReceiptPrinter().printText(lines.join(u'\n'), QStringLiteral("Order 42"))));
    EXPECT_EQ(m_dialogs, 1);

    const QString info = run(QStringLiteral("pdfinfo"), {m_pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Order 42\\n"))))
        << info.toStdString();
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 226.77, 0.5);  // 80 mm
    // The picture at 70 mm (the paper less its margins) plus the two margins.
    const double pictureHeightPt = 198.43 * pictureOf(lines.join(u'\n')).height() / 576;
    // The 576 px width is scaled to 198.43 pt and the height by the same factor. For 41 lines,
    // 1329 px become about 457.8 pt, and the margins bring the page to about 486.2 pt.
    EXPECT_NEAR(size.captured(2).toDouble(), pictureHeightPt + 2 * 14.17, 1.0);

    // Rendered back at the printer's 8 dots per millimetre.
    const QString page = m_dir.filePath(QStringLiteral("page"));
    // 8 dots x 25.4 mm gives 203.2 dots per inch. The singlefile option keeps a page number out of
    // the name, so the output is page.pgm.
    run(QStringLiteral("pdftoppm"), {"-r", "203.2", "-gray", "-singlefile", m_pdf, page});
    const QImage rendered(page + QStringLiteral(".pgm"));
    ASSERT_FALSE(rendered.isNull());
    const auto bands = inkBands(rendered);
    ASSERT_EQ(bands.size(), std::size_t(lines.size()));
    EXPECT_GT(bands[0].ink, bands[1].ink * 1.15);
    // 70 mm at 8 dots is 560 dots for 576 px, so the picture is resampled and equal lines may
    // differ a little in ink.
    EXPECT_NEAR(bands[1].ink, bands[40].ink, bands[1].ink * 0.05);
    // Inside the 5 mm margins (40 dots), centred across.
    int left = rendered.width(), right = 0;
    // Only pixels darker than mid-grey count towards the edges, so faint smoothing around the
    // letters does not widen them.
    const QImage gray = rendered.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (gray.constScanLine(y)[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GE(left, 40);
    EXPECT_LE(right, rendered.width() - 40);
    EXPECT_GE(bands.front().top, 38);
}

TEST_F(PrintingPluginTest, ACancelledDialogPrintsNothing)
{
    install(false);
    EXPECT_FALSE(test::runTask(ReceiptPrinter().printText(kLine, QStringLiteral("Order 7"))));
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_FALSE(QFile::exists(m_pdf));
}

// Each case spoils one part of a job and keeps the others valid: no name, bad base64, bytes that
// are not a PNG, no format, a 20 pt width that two 14.17 pt margins use up, and a width that is
// text. The channel is called directly because printText() builds well-formed arguments itself.
TEST_F(PrintingPluginTest, RefusesBadJobsBeforeAskingTheUser)
{
    install(true);
    engine::MethodChannel channel(QString::fromLatin1(channels::kPrinting),
                                  engine::ChannelSide::App, m_messenger);
    const QByteArray png = ReceiptPrinter::rasterize(kLine).toBase64();
    const ordered_json roll = {{"width", 226.77}, {"height", nullptr}, {"margin", 14.17}};
    const ordered_json cases[] = {
        {{"image", png.toStdString()}, {"format", roll}},
        {{"name", "x"}, {"image", "not base64!"}, {"format", roll}},
        {{"name", "x"}, {"image", QByteArray("GIF89a").toBase64().toStdString()}, {"format", roll}},
        {{"name", "x"}, {"image", png.toStdString()}},
        {{"name", "x"},
         {"image", png.toStdString()},
         {"format", {{"width", 20}, {"height", nullptr}, {"margin", 14.17}}}},
        {{"name", "x"},
         {"image", png.toStdString()},
         {"format", {{"width", "wide"}, {"margin", 14.17}}}},
    };
    for (const ordered_json &arguments : cases) {
        // Cut to 120 characters, as the dump contains the whole base64 picture.
        SCOPED_TRACE(arguments.dump().substr(0, 120));
        EXPECT_THROW(test::runTask(channel.invokeMethod(QStringLiteral("layoutPdf"), arguments)),
                     engine::MethodFailure);
    }
    EXPECT_EQ(m_dialogs, 0);
}

}  // namespace

namespace {

// Without a dialog step of its own, the plugin opens the real QPrintDialog. The task is kept
// unawaited while the test finds and rejects that dialog; waiting for the task first would block,
// since it ends only after the dialog closes.
TEST(PrintingDialogTest, ClosingTheSystemDialogCancelsTheJob)
{
    engine::Messenger messenger;
    engine::Messenger::setCurrent(&messenger);
    plugins::PrintingPlugin plugin;
    plugin.install(messenger);
    auto printing = ReceiptPrinter().printText(kLine, QStringLiteral("Order 9"));
    QPrintDialog *dialog = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<QPrintDialog *>(window); found && found->isVisible())
                dialog = found;
        return dialog != nullptr;
    }));
    EXPECT_TRUE(dialog->isModal());
    dialog->reject();
    EXPECT_FALSE(test::runTask(std::move(printing)));
    engine::Messenger::setCurrent(nullptr);
}

}  // namespace
