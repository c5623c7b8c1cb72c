// The insurance document capture: the picture chosen through the file-selection channel,
// scaled and sent as a JPEG, and the page closing with the document id.
#include "features/insurance_capture/presentation/insurance_document_capture_page.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include "counter_root.h"
#include "fake_platform_channel.h"

#include <vorna/channel_names.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// A fake file-selection channel takes the place of the system's dialog: a test puts a path into
// m_choice, and a press on the page's button receives it as the chosen picture. The upload goes
// through m_documents to the fake server, and the page's outcome is read from lastResult(). The
// tests hold m_documents themselves too, so they can run an upload that no page started.
class InsuranceDocumentTest : public CounterPageTest
{
protected:
    InsuranceDocumentTest()
    {
        m_pictures.on(QStringLiteral("pickImage"), [this](const ordered_json &) {
            // A null answer stands for a dialog closed without a choice. The handler looks at
            // m_choice on every call, so a test can choose a picture first and cancel the next
            // time.
            if (m_choice.isEmpty())
                return ordered_json();
            return ordered_json{{"path", m_choice.toStdString()}};
        });
    }
    QString writePng(int width, int height)
    {
        // The format has an alpha channel and the fill is half transparent, which JPEG can't
        // store, so the page's conversion has to cope with it.
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(20, 120, 200, 128));
        // The name comes from the width alone, so a second picture of the same width would
        // overwrite the first.
        const QString path = m_folder.filePath(QStringLiteral("scan_%1.png").arg(width));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The page is pushed like a till and its result can be read from lastResult() once it has
    // closed. Without a title the page picks its own heading.
    InsuranceDocumentCapturePage *open(QString docType = QStringLiteral("beema"),
                                       std::optional<QString> title = std::nullopt)
    {
        push(
            QStringLiteral("/InsuranceDocumentCapturePage"),
            InsuranceDocumentCaptureArgs{.docType = std::move(docType), .title = std::move(title)});
        return page<InsuranceDocumentCapturePage>();
    }
    static QStringList texts(const QWidget *widget)
    {
        QStringList all;
        for (const KitText *text : widget->findChildren<KitText *>()) {
            // Texts the page has hidden are left out, so a match means that the user can read it.
            if (text->isVisibleTo(widget))
                all << text->text();
        }
        return all;
    }
    static void press(CusButton *button)
    {
        // QTest sends the click straight to the widget it is given, so the check makes sure that a
        // user could see the button. On failure only this helper returns, and the test goes on.
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        AppRootStandIn::settle();
    }

    FakePlatformChannel m_pictures{QString::fromLatin1(channels::kFileSelector)};
    QString m_choice;
};

TEST_F(InsuranceDocumentTest, OpensWithTheTitleHintAndOneButtonOfItsDocumentType)
{
    InsuranceDocumentCapturePage *beema = open();
    ASSERT_NE(beema, nullptr);
    EXPECT_EQ(beema->findChild<VornaAppBar *>()->title(), "Attach insurance document");
    // The hint on the general page is for choosing a file on a computer, in keeping with the
    // button's label.
    EXPECT_TRUE(texts(beema).contains("Choose a photo of the document from this computer."));
    EXPECT_TRUE(texts(beema).contains("Take a clear photo of the insurance document"));
    EXPECT_TRUE(beema->chooseButton()->isVisible());
    EXPECT_EQ(beema->chooseButton()->args().label, "Choose photo");
    EXPECT_FALSE(beema->retakeButton()->isVisible());
    EXPECT_FALSE(beema->usePhotoButton()->isVisible());
    EXPECT_EQ(beema->closeButton()->toolTip(), l10n::close(beema));

    // Both the heading and the guidance change here: the heading is the title passed in, and the
    // guidance follows the document type.
    InsuranceDocumentCapturePage *claim =
        open(QStringLiteral("police_report"), QStringLiteral("Police report"));
    EXPECT_EQ(claim->findChild<VornaAppBar *>()->title(), "Police report");
    EXPECT_TRUE(texts(claim).contains("Photograph each document flat and fully in frame."));
}

// Checks the upload as it went over the wire, by decoding the recorded bytes instead of asking the
// page.
TEST_F(InsuranceDocumentTest, ALargePngGoesAsAJpegOfAtMost2000PixelsAndTheIdComesBack)
{
    m_server.on("POST", "/v2/documents", ScriptedResponse::json(200, R"({"id": 42})"));
    // The longer side is twice the limit, so both sides are halved: 4000 x 3000 becomes 2000 x
    // 1500 and the proportions stay.
    m_choice = writePng(4000, 3000);
    InsuranceDocumentCapturePage *capture = open();
    press(capture->chooseButton());
    ASSERT_TRUE(capture->hasPicture());
    EXPECT_TRUE(capture->usePhotoButton()->isVisible());
    EXPECT_TRUE(capture->retakeButton()->isVisible());

    press(capture->usePhotoButton());
    // The page has closed once lastResult() holds a value. That value is itself a std::any, which
    // may be empty.
    ASSERT_TRUE(waitUntil([&] { return lastResult().has_value(); }));
    const std::any result = *lastResult();
    // The pointer form of any_cast gives null for another type instead of throwing. The server
    // sent the id as the number 42, and the page hands it on as a string.
    const QString *id = std::any_cast<QString>(&result);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, "42");

    ASSERT_EQ(m_server.requestCount("POST", "/v2/documents"), 1);
    const std::vector<FormPart> parts = formParts(m_server.requests().last());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].disposition, R"(form-data; name="file"; filename="insurance.jpg")");
    EXPECT_EQ(parts[0].type, "image/jpeg");
    QBuffer buffer;
    buffer.setData(parts[0].bytes);
    QImageReader reader(&buffer);
    // The format is recognised from the bytes, so this shows a real conversion from PNG and not
    // just a new file name.
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(2000, 1500));
    EXPECT_EQ(parts[1].disposition, R"(form-data; name="docType")");
    EXPECT_EQ(parts[1].bytes, "beema");
}

TEST_F(InsuranceDocumentTest, AFailedUploadSaysSoAndLeavesBothButtonsReady)
{
    // Three ways to fail: an error status, a 200 whose body is a list, and a 200 whose object has
    // no id. The last two show that the status alone doesn't make an upload a success.
    const char *answers[] = {R"({"error": {"code": "internal"}})", "[1]", R"({"name": "x"})"};
    m_choice = writePng(64, 48);
    // One page and one picture serve all three rounds, which works because a failed upload keeps
    // the picture for another try.
    InsuranceDocumentCapturePage *capture = open();
    press(capture->chooseButton());
    for (const char *body : answers) {
        SCOPED_TRACE(body);
        // The status is derived from the body: the answer with "error" in it goes out as 500, the
        // other two as 200.
        const int status = QByteArray(body).contains("error") ? 500 : 200;
        m_server.on("POST", "/v2/documents", ScriptedResponse::json(status, body));
        press(capture->usePhotoButton());
        ASSERT_TRUE(waitUntil([&] { return m_documents.state().is<InsuranceDocumentError>(); }));
        AppRootStandIn::settle();
        const SnackPanel *snack = currentSnackBar(capture);
        ASSERT_NE(snack, nullptr);
        EXPECT_EQ(snack->message(), "Something went wrong. Please try again.");
        // No result means the page is still open, so the user can try again, retake the picture or
        // leave.
        EXPECT_FALSE(lastResult().has_value());
        EXPECT_FALSE(capture->usePhotoButton()->args().disabled);
        EXPECT_FALSE(capture->retakeButton()->args().disabled);
        EXPECT_TRUE(capture->closeButton()->isEnabled());
    }
}

TEST_F(InsuranceDocumentTest, RetakeThenCancelLeavesNoPictureAndTheChooseButton)
{
    m_choice = writePng(64, 48);
    InsuranceDocumentCapturePage *capture = open();
    press(capture->chooseButton());
    ASSERT_TRUE(capture->hasPicture());
    // From here on the dialog counts as cancelled. Retaking drops the old picture even so, and the
    // page is back at its first step.
    m_choice.clear();
    press(capture->retakeButton());
    // One call for the first choice and one for the retake, so the cancelled retake did open the
    // dialog.
    EXPECT_EQ(m_pictures.callCount(QStringLiteral("pickImage")), 2u);
    EXPECT_FALSE(capture->hasPicture());
    EXPECT_TRUE(capture->chooseButton()->isVisible());
    EXPECT_FALSE(capture->usePhotoButton()->isVisible());
}

TEST_F(InsuranceDocumentTest, APageFollowsOnlyUploadsThatRunWhileItIsShown)
{
    // An earlier upload that already ended does not close a new page.
    m_server.on("POST", "/v2/documents", ScriptedResponse::json(200, R"({"id": "d-1"})"));
    m_choice = writePng(64, 48);
    // Runs to its end before the page is pushed, so the new page finds the state already at
    // "uploaded" and must not take that as its own result.
    runTask(m_documents.upload(m_choice, QStringLiteral("beema")));
    ASSERT_TRUE(m_documents.state().is<InsuranceDocumentUploaded>());
    InsuranceDocumentCapturePage *capture = open();
    EXPECT_EQ(capture->closeButton()->isEnabled(), true);
    EXPECT_FALSE(lastResult().has_value());

    // One still running disables the close button and closes the page when it ends.
    m_server.hold("POST", "/v2/documents");
    launch(m_documents.upload(m_choice, QStringLiteral("beema")));
    // Waits until the request has reached the server, so the upload is surely in progress when the
    // buttons are checked.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    AppRootStandIn::settle();
    EXPECT_FALSE(capture->closeButton()->isEnabled());
    EXPECT_TRUE(capture->chooseButton()->args().disabled);
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return lastResult().has_value(); }));
    // The upload was started by the test and not by the page's button, yet its id becomes the
    // page's result.
    EXPECT_EQ(std::any_cast<QString>(*lastResult()), "d-1");
}

TEST_F(InsuranceDocumentTest, TheCloseButtonClosesWithNothing)
{
    InsuranceDocumentCapturePage *capture = open();
    QTest::mouseClick(capture->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return lastResult().has_value(); }));
    // The outer optional is set, so the page has closed, while the std::any inside is empty: the
    // caller gets no document id.
    EXPECT_FALSE(lastResult()->has_value());
    EXPECT_EQ(m_server.requestCount("POST", "/v2/documents"), 0);
}

}  // namespace
}  // namespace vorna::test
