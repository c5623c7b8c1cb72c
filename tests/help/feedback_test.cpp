// Feedback: the upload through the legacy client, the holder and the overlay's submission.
#include "features/feedback/data/feedback_repository.h"
#include "features/feedback/presentation/feedback_cubit.h"
#include "features/feedback/api/send_feedback.h"

#include "core/bloc/provider.h"
#include "core/feedback/custom_feedback_form.h"
#include "core/feedback/feedback_overlay.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vorna::test {
namespace {

const QByteArray kFeedbackPath = "/v1/vorna/feedback/";

class FeedbackTest : public AppFixture
{
protected:
    // Writes a small screenshot file into the fixture's folder and returns feedback that points to
    // it. The content is the 8-byte PNG signature and the 9 characters "-picture-", which makes
    // the 17 bytes given as the length. The readable part lets a test find the file inside the
    // upload.
    FeedbackModal modal()
    {
        const QString path = m_folder.filePath(QStringLiteral("shot.png"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x89PNG\r\n\x1a\n-picture-", 17));
        // Closing flushes the buffered bytes, so the upload reads the complete file.
        file.close();
        return {.feedback = QStringLiteral("The map is blank"), .imagePath = path};
    }

    // Keeps a pointer to the base fixture's connectivity, which outlives it because derived
    // members are destroyed first. Tests switch the holder offline through that object.
    FeedbackCubit m_cubit{FeedbackRepository(), &m_connectivity};
};

TEST_F(FeedbackTest, SignedOutTheUploadCarriesNoBearerAndA201Succeeds)
{
    m_server.on("POST", kFeedbackPath, ScriptedResponse::json(201, "{}"));
    EXPECT_EQ(runTask(m_cubit.feedback(modal())), FeedbackEnd::sent);
    EXPECT_EQ(m_cubit.state().kind, FeedbackState::Kind::success);
    ASSERT_EQ(m_server.requestCount("POST", kFeedbackPath), 1);
    const RecordedRequest &sent = m_server.requests().last();
    EXPECT_TRUE(sent.header("Authorization").isEmpty());
    EXPECT_TRUE(sent.header("Content-Type").startsWith("multipart/form-data; boundary="));
    // The part has a fixed file name: the file on disk is shot.png, but the server sees
    // feedback.png.
    EXPECT_TRUE(sent.body.contains(R"(name="screenshot"; filename="feedback.png")"));
    EXPECT_TRUE(sent.body.contains("Content-Type: image/png"));
    EXPECT_TRUE(sent.body.contains("-picture-"));
    EXPECT_TRUE(sent.body.contains(R"(name="feedback")"));
    EXPECT_TRUE(sent.body.contains("The map is blank"));
}

TEST_F(FeedbackTest, SignedInItCarriesTheBearerAndA500IsAnError)
{
    signIn(QStringLiteral("access-v2"), QStringLiteral("refresh-v2"));
    m_server.on("POST", kFeedbackPath, ScriptedResponse::json(500, "{}"));
    // The failure is reported twice, as the result of the call and as the state that listeners
    // see.
    EXPECT_EQ(runTask(m_cubit.feedback(modal())), FeedbackEnd::failed);
    EXPECT_EQ(m_server.requests().last().header("Authorization"), "Bearer access-v2");
    EXPECT_EQ(m_cubit.state().kind, FeedbackState::Kind::error);
}

TEST_F(FeedbackTest, OfflineNothingIsSentAndNothingChanges)
{
    m_connectivity.setOnline(false);
    EXPECT_EQ(runTask(m_cubit.feedback(modal())), FeedbackEnd::offline);
    EXPECT_EQ(m_server.requestCount("POST", kFeedbackPath), 0);
    // Being offline has its own result and leaves the state at initial, so it is not shown as an
    // error.
    EXPECT_EQ(m_cubit.state().kind, FeedbackState::Kind::initial);
}

TEST_F(FeedbackTest, AnUnreadableScreenshotSendsNothing)
{
    // Nothing has written this file. The read fails before a request is made, and the result is
    // failed, not offline.
    EXPECT_EQ(runTask(m_cubit.feedback({.feedback = QStringLiteral("x"),
                                        .imagePath = m_folder.filePath("missing.png")})),
              FeedbackEnd::failed);
    EXPECT_EQ(m_server.requestCount("POST", kFeedbackPath), 0);
}

TEST(FeedbackTextTest, TheApplicationsLinesFollowTheUsersText)
{
    // The arguments after the text are name, package, version, build and patch. A blank line sets
    // them apart from the user's words, and each of their lines starts with a space.
    EXPECT_EQ(feedbackText("Broken", "vorna", "np.vorna", "1.4.0", "37", "none"),
              "Broken\n\n appName: vorna\n packageName: np.vorna\n version: 1.4.0\n"
              " buildNumber: 37\n patch: none");
}

TEST_F(FeedbackTest, TheOverlaySendsTheMarkedUpScreenshotAndClosesOnceSent)
{
    m_server.on("POST", kFeedbackPath, ScriptedResponse::json(200, "{}"));
    // Removes a file that an earlier run may have left, so that the check for its absence below
    // speaks about this run.
    QFile::remove(QDir::temp().filePath(QStringLiteral("feedback.png")));
    AppRootStandIn root;
    auto *page = new QWidget;
    auto *overlay = new FeedbackOverlay({.child = page}, &root.window);
    root.window.layout()->addWidget(overlay);
    // The cubit has to be provided on the window before the form is submitted, because the
    // submission goes through it. The root is local to the test and is therefore gone before the
    // fixture's cubit.
    ProviderScope::of(&root.window).provide(&m_cubit);
    root.window.show();
    AppRootStandIn::settle();
    sendFeedback(page);
    ASSERT_TRUE(overlay->isOpen());
    overlay->form()->field()->setPlainText(QStringLiteral("Blank map"));
    runTask(overlay->form()->submit());
    EXPECT_FALSE(overlay->isOpen());
    ASSERT_EQ(m_server.requestCount("POST", kFeedbackPath), 1);
    EXPECT_TRUE(m_server.requests().last().body.contains("Blank map\n\n appName: "));
    // The screenshot went in a file of the app's own, gone once sent; none in the shared
    // temporary folder.
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("feedback.png"))));
    // The folder is checked after submit() has finished, since the file is needed until the upload
    // is done.
    EXPECT_TRUE(QDir(feedbackScreenshotFolder()).entryList(QDir::Files).isEmpty());

    // Offline the form stays open with its text.
    m_connectivity.setOnline(false);
    sendFeedback(page);
    overlay->form()->field()->setPlainText(QStringLiteral("Again"));
    // submit() reports the failed sending by throwing, and runTask() passes the exception on. The
    // overlay closes after a success, so here it stays open and the text is kept for another try.
    EXPECT_THROW(runTask(overlay->form()->submit()), std::exception);
    EXPECT_TRUE(overlay->isOpen());
    EXPECT_EQ(overlay->form()->field()->toPlainText(), u"Again");
    // Still the one request from the first submission.
    EXPECT_EQ(m_server.requestCount("POST", kFeedbackPath), 1);
}

}  // namespace
}  // namespace vorna::test
