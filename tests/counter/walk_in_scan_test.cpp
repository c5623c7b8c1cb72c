// The walk-in code: which platform code a scanned text is, the still-picture QR reader, and
// the scan page with its error view on a build without a camera, the phone entry, a chosen
// picture of a code and a decoded code's handling.
#include "features/counter_sale/domain/scanned_code_kind.h"
#include "features/counter_sale/presentation/views/counter_sale_page.h"
#include "features/counter_sale/presentation/views/walk_in_scan_page.h"

#include "core/frame/new_sale_card.h"
#include "core/frame/qr_code_view.h"
#include "core/frame/vorna_text_button.h"
#include "core/scan/qr_picture_reader.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "counter_root.h"
#include "fake_platform_channel.h"

#include <vorna/channel_names.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// The options choose the Base64 alphabet and whether padding is kept, so the tests can write one
// JSON text in several encodings.
QString payload(const QByteArray &json, QByteArray::Base64Options options)
{
    return QString::fromLatin1(json.toBase64(options));
}

// Puts a payload between a fixed first part and the literal "sig", in the URL alphabet without
// padding. The last part isn't a real signature; these tests depend on the middle part alone.
QString token(const QByteArray &json)
{
    return "eyJhbGciOiJIUzI1NiJ9." +
           payload(json, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + ".sig";
}

TEST(ScannedCodeKindTest, OnlyThePurposeOfAThreePartCodeDecides)
{
    // The unusual characters in n make the two Base64 alphabets differ. They start at byte 45, a
    // multiple of three, so the bytes C3 BF 3E of "ÿ>" are encoded as one group: "w78+" in the
    // standard alphabet and "w78-" in the URL one.
    const QByteArray walkIn = R"({"purpose":"walkin_identity","sub":"u1","n":"ÿ>?"})";
    // The first three cases hold the same payload in both alphabets, with other or empty parts
    // around it, and all are recognised. The others fail one step each: the purpose is foreign, a
    // number or absent, the JSON is a list, the payload is no JSON or no valid UTF-8, there are
    // two or four parts, or the middle isn't Base64. A link with a single dot has two parts and so
    // is unknown too.
    const struct
    {
        QString code;
        ScannedCodeKind kind;
    } cases[] = {
        {token(walkIn), ScannedCodeKind::walkInIdentity},
        {"x." + payload(walkIn, QByteArray::Base64Encoding) + ".y",
         ScannedCodeKind::walkInIdentity},
        {"." + payload(walkIn, QByteArray::Base64UrlEncoding) + ".",
         ScannedCodeKind::walkInIdentity},
        {token(R"({"purpose":"qr_delivery_verify"})"), ScannedCodeKind::deliveryProof},
        {token(R"({"purpose":"loyalty"})"), ScannedCodeKind::unknown},
        {token(R"({"purpose":7})"), ScannedCodeKind::unknown},
        {token(R"({"sub":"u1"})"), ScannedCodeKind::unknown},
        {token(R"(["walkin_identity"])"), ScannedCodeKind::unknown},
        {token("not json"), ScannedCodeKind::unknown},
        {token(QByteArray("\xff\xfe{}", 4)), ScannedCodeKind::unknown},
        {"a." + payload(walkIn, QByteArray::Base64UrlEncoding), ScannedCodeKind::unknown},
        {token(walkIn) + ".extra", ScannedCodeKind::unknown},
        {"a.!!!!.c", ScannedCodeKind::unknown},
        {"a.abcde.c", ScannedCodeKind::unknown},
        {"a.é.c", ScannedCodeKind::unknown},
        {"", ScannedCodeKind::unknown},
        {"https://vorna.app/o/7", ScannedCodeKind::unknown},
    };
    // The code is printed with a failure, since the loop gives the same line number for every
    // case.
    for (const auto &c : cases)
        EXPECT_EQ(scannedCodeKind(c.code), c.kind) << c.code.toStdString();
    EXPECT_EQ(scannedCodeKindName(ScannedCodeKind::walkInIdentity),
              "ScannedCodeKind.walkInIdentity");
    EXPECT_EQ(scannedCodeKindName(ScannedCodeKind::unknown), "ScannedCodeKind.unknown");
}

// A picture of text's QR code as QrCodeView draws it; with beside, a second code to its right.
QImage qrImage(const QString &text, const QString &beside = {})
{
    // The widget is in no layout, so it gets its size by hand; grab() then draws it without
    // showing it.
    QrCodeView code(text, 240);
    code.resize(code.sizeHint());
    const QImage image = code.grab().toImage();
    if (beside.isEmpty())
        return image;
    // The canvas is twice the first picture's width and just as high, so the second code has to
    // fit into the same size.
    QImage both(image.width() * 2, image.height(), QImage::Format_RGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, image);
    // The inner call passes no second text and returns at the check above, so the recursion is one
    // level deep.
    painter.drawImage(image.width(), 0, qrImage(beside));
    return both;
}

class QrPictureReaderTest : public ::testing::Test
{
protected:
    // Writes the bytes as they are, whatever the name's ending says. The QFile is closed when the
    // function ends, so the caller finds the whole content on disk.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The format is passed explicitly and doesn't depend on the name. The 85 is the quality, which
    // matters for the JPEG case.
    QString save(const QString &name, const QImage &image, const char *format)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(image.save(path, format, 85));
        return path;
    }

    // Removed with its files when the fixture is destroyed, so each test starts with an empty
    // folder.
    QTemporaryDir m_folder;
};

TEST_F(QrPictureReaderTest, ReadsTheCodesOfAPictureAndRefusesWhatIsNoneOrTooLarge)
{
    const QString walkIn = token(R"({"purpose":"walkin_identity","sub":"u1"})");
    QImage transparent(320, 320, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the image is saved. The area around the code stays transparent.
    QPainter(&transparent).drawImage(0, 0, qrImage(QStringLiteral("see-through")));
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // A reading keeps two outcomes apart: a picture without a code has no codes and no problem,
    // while a file that can't be read as a picture has a problem. Text, an empty file and a
    // missing one all count as no image. The large file is one byte over the limit, the smallest
    // size that must be refused.
    const struct
    {
        QString path;
        QrPictureReading reading;
    } cases[] = {
        {save("code.png", qrImage(walkIn), "PNG"), {.codes = {walkIn}, .problem = {}}},
        {save("code.jpg", qrImage(walkIn).scaled(500, 500), "JPEG"),
         {.codes = {walkIn}, .problem = {}}},
        {save("clear.png", transparent, "PNG"),
         {.codes = {QStringLiteral("see-through")}, .problem = {}}},
        {save("blank.png", blank, "PNG"), {.codes = {}, .problem = {}}},
        {write("notes.png", "a shopping list, not a picture"),
         {.codes = {}, .problem = QrPictureProblem::notAnImage}},
        {write("empty.png", {}), {.codes = {}, .problem = QrPictureProblem::notAnImage}},
        {m_folder.filePath("missing.png"), {.codes = {}, .problem = QrPictureProblem::notAnImage}},
        {write("large.png", QByteArray(kQrPictureMaxBytes + 1, '\0')),
         {.codes = {}, .problem = QrPictureProblem::tooLarge}},
        // A small file that says it holds 100 megapixels is refused before it is unpacked.
        {write("huge.pgm", "P5\n10000 10000\n255\n" + QByteArray(64, '\xff')),
         {.codes = {}, .problem = QrPictureProblem::tooLarge}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readQrPictureNow(c.path), c.reading) << c.path.toStdString();

    const QString two =
        save("two.png", qrImage(QStringLiteral("left"), QStringLiteral("right")), "PNG");
    // Goes through readQrPicture(), which has to be run as a task, while the cases above call
    // readQrPictureNow() directly.
    QStringList both = runTask(readQrPicture(two)).codes;
    // Sorted because the order in which two codes are found isn't part of what is checked.
    both.sort();
    EXPECT_EQ(both, QStringList({QStringLiteral("left"), QStringLiteral("right")}));
}

// Two fake channels answer for the camera permission and the file dialog. With the permission
// granted the scan page still ends in its error view, as no camera is found, so the tests reach
// the till by the phone button, by a chosen picture or by handing over a decoded code.
class WalkInScanPageTest : public CounterPageTest
{
protected:
    WalkInScanPageTest()
    {
        signInAs("owner");
        m_permissions.on(QStringLiteral("request"),
                         [this](const ordered_json &) { return m_grant; });
        m_permissions.on(QStringLiteral("status"),
                         [this](const ordered_json &) { return m_grant; });
        // The till these tests open needs no brands; it just has to load so that its walkInCode()
        // can be read.
        m_server.on("GET", "/v2/dealers/d1/counter-till",
                    ScriptedResponse::json(200, R"({"brands": []})"));
        m_pictures.on(QStringLiteral("pickImage"), [this](const ordered_json &) {
            if (m_choice.isEmpty())
                return ordered_json();
            return ordered_json{{"path", m_choice.toStdString()}};
        });
    }
    WalkInScanPage *open()
    {
        push(QStringLiteral("/WalkInScanPage"));
        auto *scan = page<WalkInScanPage>();
        // The camera is tried after the page is pushed, so the error arrives later. Both a missing
        // camera and a refused permission end in an error text, which is why one wait serves every
        // test.
        EXPECT_TRUE(waitUntil([&] { return scan->errorText().has_value(); }));
        return scan;
    }

    // Doesn't settle after the click: reading a picture takes its own time, so callers wait for
    // the outcome they expect. An empty path acts as a cancelled dialog.
    void choosePicture(WalkInScanPage *scan, const QString &path)
    {
        m_choice = path;
        QTest::mouseClick(scan->pictureButton(), Qt::LeftButton);
    }
    QString savePicture(const QString &name, const QImage &image)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    FakePlatformChannel m_pictures{QString::fromLatin1(channels::kFileSelector)};
    // Both permission calls read this when they are made, so a test that wants a refusal changes
    // it before open().
    std::string m_grant = "granted";
    QString m_choice;
};

TEST_F(WalkInScanPageTest, WithoutACameraTheErrorViewSaysSoInWordsAndThePhoneLeadsOn)
{
    WalkInScanPage *scan = open();
    EXPECT_EQ(scan->errorText(), "No camera found.");
    EXPECT_TRUE(scan->scanButton()->args().disabled);
    EXPECT_TRUE(scan->retryButton()->isVisible());
    EXPECT_FALSE(scan->isReady());

    QTest::mouseClick(scan->phoneButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page<CounterSalePage>() != nullptr; }));
    // Coming by the phone button, the till has no code and so takes the customer's phone instead.
    EXPECT_EQ(page<CounterSalePage>()->walkInCode(), std::nullopt);
    m_root->navigator->pop();
    // Popping the till shows the same scan page again, not a new one.
    ASSERT_TRUE(waitUntil([&] { return page<WalkInScanPage>() == scan; }));
    // Back from the till the camera is tried again.
    ASSERT_TRUE(waitUntil([&] { return m_permissions.callCount(QStringLiteral("request")) == 2; }));
}

TEST_F(WalkInScanPageTest, ARefusedCameraPermissionShowsItsOwnText)
{
    m_grant = "permanentlyDenied";
    WalkInScanPage *scan = open();
    // The permission text and not "No camera found.", so the page stops at the refusal and gives
    // that as the reason.
    EXPECT_EQ(scan->errorText(), "Camera permission is needed to scan.");
    ASSERT_NE(currentSnackBar(scan), nullptr);
    EXPECT_EQ(currentSnackBar(scan)->message(), "Camera permission is needed to scan.");
}

TEST_F(WalkInScanPageTest, ADecodedWalkInCodeOpensTheTillWithItAndOtherCodesSayWhatTheyAre)
{
    WalkInScanPage *scan = open();
    // The messages separate three situations: a delivery code, which belongs elsewhere; a text
    // that is no known code; and no text at all. A missing and an empty text count as the same.
    const struct
    {
        std::optional<QString> code;
        const char *message;
    } refused[] = {
        {token(R"({"purpose":"qr_delivery_verify"})"),
         "This is a delivery QR. Open the order in Dispatch and tap Complete delivery."},
        {QStringLiteral("a.b"), "This code isn't valid. Ask the customer to reopen their code."},
        {std::nullopt, "This QR code isn't valid."},
        {QString(), "This QR code isn't valid."},
    };
    for (const auto &c : refused) {
        launch(scan->handleScannedCode(c.code));
        AppRootStandIn::settle();
        ASSERT_NE(currentSnackBar(scan), nullptr);
        EXPECT_EQ(currentSnackBar(scan)->message(), c.message);
        // A refused code leaves the dealer on the scan page, ready for the next one.
        EXPECT_EQ(page<WalkInScanPage>(), scan);
    }
    const QString walkIn = token(R"({"purpose":"walkin_identity"})");
    launch(scan->handleScannedCode(walkIn));
    ASSERT_TRUE(waitUntil([&] { return page<CounterSalePage>() != nullptr; }));
    // The till receives the whole scanned text and not just its decoded part.
    EXPECT_EQ(page<CounterSalePage>()->walkInCode(), walkIn);
}

TEST_F(WalkInScanPageTest, APictureOfACodeIsHandledAsACapturedOne)
{
    WalkInScanPage *scan = open();
    EXPECT_FALSE(scan->pictureButton()->args().disabled) << "no camera is needed for a picture";
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // The first three pictures give the messages of a scanned code, and one without a code is
    // treated like an empty scan. The missing file gets the message about file types, since
    // nothing could be read at all.
    const struct
    {
        QString path;
        const char *message;
    } refused[] = {
        {savePicture("delivery.png", qrImage(token(R"({"purpose":"qr_delivery_verify"})"))),
         "This is a delivery QR. Open the order in Dispatch and tap Complete delivery."},
        {savePicture("link.png", qrImage(QStringLiteral("https://vorna.app/o/7"))),
         "This code isn't valid. Ask the customer to reopen their code."},
        {savePicture("blank.png", blank), "This QR code isn't valid."},
        {m_folder.filePath("missing.png"), "Please choose a JPG, PNG, or WEBP photo."},
    };
    for (const auto &c : refused) {
        choosePicture(scan, c.path);
        // Waits for this case's own message, because the last one may still be showing; no two
        // cases share a text, so an old one can't pass for the new. The page must also be idle
        // again before the next picture is chosen.
        EXPECT_TRUE(waitUntil([&] {
            const SnackPanel *snack = currentSnackBar(scan);
            return snack && snack->message() == c.message && !scan->isBusy();
        })) << c.path.toStdString();
        EXPECT_EQ(page<WalkInScanPage>(), scan);
    }

    // A closed dialog reads nothing and leaves the page as it was.
    choosePicture(scan, QString());
    // Four refused pictures and this cancelled dialog make five calls, so the count shows that the
    // dialog did open.
    ASSERT_TRUE(waitUntil([&] { return m_pictures.callCount(QStringLiteral("pickImage")) == 5; }));
    AppRootStandIn::settle();
    EXPECT_FALSE(scan->isBusy());
    EXPECT_EQ(page<WalkInScanPage>(), scan);

    const QString walkIn = token(R"({"purpose":"walkin_identity","sub":"u1"})");
    choosePicture(scan, savePicture("walk_in.png", qrImage(walkIn)));
    ASSERT_TRUE(waitUntil([&] { return page<CounterSalePage>() != nullptr; }));
    EXPECT_EQ(page<CounterSalePage>()->walkInCode(), walkIn);
}

}  // namespace
}  // namespace vorna::test

namespace vorna::test {
namespace {

TEST_F(CounterPageTest, TheNewSaleCardIsOneButtonNamedAfterItsTitle)
{
    int taps = 0;
    // The window is the parent and so owns the card; the test has nothing to delete.
    auto *card = new NewSaleCard([&taps] { ++taps; }, &m_root->window);
    card->show();
    EXPECT_EQ(card->accessibleName(), "New sale");
    EXPECT_EQ(card->accessibleRole(), QAccessible::Button);
    QTest::mouseClick(card, Qt::LeftButton);
    card->setFocus();
    // Space must work like a click for someone using the keyboard: one tap from the mouse and one
    // from the key make two.
    QTest::keyClick(card, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace vorna::test
