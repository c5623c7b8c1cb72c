// One conversation: the poll, its gate, and sends that race it.
#include "features/admin_support/api/admin_support_routes.h"
#include "features/admin_support/presentation/support/admin_support_thread_cubit.h"
#include "features/admin_support/presentation/support/admin_support_thread_page.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/row_list_model.h"

#include "admin_support_fixture.h"

#include <QPlainTextEdit>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

const QByteArray kAdminThreadPath = "/v2/admin/support/threads/t1";
const QByteArray kAdminSendPath = "/v2/admin/support/threads/t1/messages";

// Builds one message document, used both inside a thread's answer and as the server's reply to a
// send.
ordered_json note(const char *id, const char *role, const char *text)
{
    return {{"id", id}, {"senderRole", role}, {"text", text}};
}

ScriptedResponse threadAnswer(const std::vector<ordered_json> &items)
{
    return ScriptedResponse::json(200, jsonBytes({{"messages", items}}));
}

class AdminSupportThreadTest : public AdminSupportFixture
{
protected:
    // The scripted answer stays in force for the polls that follow, until a test replaces it. The
    // wait tests chat for null first, so a page that did not open fails the expectations and is
    // returned as null instead of being dereferenced.
    AdminSupportThreadPage *open(const std::vector<ordered_json> &items)
    {
        m_server.on("GET", kAdminThreadPath, threadAnswer(items));
        m_root->open(kAdminSupportThreadRoute.path(),
                     AdminSupportThreadArgs{.threadId = "t1", .title = "Kalimati Gas"});
        AdminSupportThreadPage *chat = page<AdminSupportThreadPage>();
        EXPECT_NE(chat, nullptr);
        EXPECT_TRUE(waitUntil([chat] { return chat && !chat->cubit().state().loading; }));
        AppRootStandIn::settle();
        return chat;
    }
    // Includes the read made on opening, so tests compare against a first value and not against
    // zero.
    int reads() const { return m_server.requestCount("GET", kAdminThreadPath); }
    // One poll period on the fake clock, and the poll it starts (if any) run to its end: on a
    // loaded machine the answer may take longer than any fixed wait.
    void tick()
    {
        // The baseline is taken before the clock moves, and the first settle() lets a due poll
        // start; otherwise the wait could pass before it had begun. If no poll starts, as when
        // minimised, the number never rises and the wait ends at once.
        const std::size_t running = launchedRunning();
        m_clock.advance(AdminSupportThreadCubit::kPollPeriod);
        AppRootStandIn::settle();
        EXPECT_TRUE(waitUntil([running] { return launchedRunning() <= running; }));
        AppRootStandIn::settle();
    }
    // Texts in the order the cubit's state holds them, so a comparison also checks the order of
    // the messages.
    static QStringList shown(const AdminSupportThreadPage *chat)
    {
        QStringList texts;
        for (const SupportMessageModel &message : chat->cubit().state().messages)
            texts << message.text;
        return texts;
    }
};

TEST_F(AdminSupportThreadTest, ItPollsEvery5SecondsOnlyWhileInViewAndNotMinimised)
{
    AdminSupportThreadPage *chat = open({note("m1", "customer", "Hello")});
    ASSERT_NE(chat, nullptr);
    // The scripted answer holds only messages, so this title comes from the route's arguments.
    EXPECT_EQ(chat->findChild<VornaAppBar *>()->title(), u"Kalimati Gas");
    const int first = reads();
    tick();
    EXPECT_EQ(reads(), first + 1);
    tick();
    EXPECT_EQ(reads(), first + 2);

    chat->window()->setWindowState(Qt::WindowMinimized);
    tick();
    tick();
    EXPECT_EQ(reads(), first + 2) << "nothing while minimised";
    chat->window()->setWindowState(Qt::WindowNoState);
    // One read, not three: the two periods that passed while minimised are not made up for.
    tick();
    EXPECT_EQ(reads(), first + 3);
    // Polls skip the memory cache: every tick reached the server.
    EXPECT_EQ(shown(chat), QStringList{u"Hello"_qs});
}

TEST_F(AdminSupportThreadTest, ASameLengthAnswerWithANewLastMessageUpdatesTheList)
{
    AdminSupportThreadPage *chat = open({note("m1", "customer", "Hello"), note("m2", "admin", "Hi")});
    ASSERT_NE(chat, nullptr);
    const int revision = chat->cubit().state().revision;
    tick();
    EXPECT_EQ(chat->cubit().state().revision, revision) << "unchanged: nothing redraws";
    // Still two messages, but m1 has gone and m3 is the new last one. A check on the length alone
    // would take this answer for unchanged.
    m_server.on("GET", kAdminThreadPath,
                threadAnswer({note("m2", "admin", "Hi"), note("m3", "customer", "Any news?")}));
    tick();
    EXPECT_EQ(shown(chat), (QStringList{u"Hi"_qs, u"Any news?"_qs}));
    // Only "admin", exactly, is the administrators' own side.
    EXPECT_EQ(chat->rows().rowCount(), 2);
}

TEST_F(AdminSupportThreadTest, ASlowPollBegunBeforeASendNeverRemovesTheSentMessage)
{
    AdminSupportThreadPage *chat = open({note("m1", "customer", "Hello")});
    ASSERT_NE(chat, nullptr);
    m_server.hold("GET", kAdminThreadPath);
    // The clock is moved directly, not through tick(), which would wait for the poll to end while
    // its answer is held back.
    m_clock.advance(AdminSupportThreadCubit::kPollPeriod);
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    m_server.on("POST", kAdminSendPath,
                ScriptedResponse::json(201, jsonBytes(note("m2", "admin", "hi"))));
    // The spaces around the text are there to be trimmed: the body sent is exactly "hi".
    chat->composer()->setText(QStringLiteral(" hi "));
    QTest::mouseClick(chat->sendButton(), Qt::LeftButton);
    // The second message shows up while the poll is still held, so it comes from the send and not
    // from a read.
    ASSERT_TRUE(waitUntil([chat] { return shown(chat).size() == 2; }));
    EXPECT_EQ(requestsTo("POST", kAdminSendPath).last().body, R"({"text":"hi"})");
    EXPECT_EQ(chat->composer()->text(), QString());
    // The held poll ends with its stale answer.
    const std::size_t running = launchedRunning();
    m_server.releaseHeld();
    // Strictly fewer than before, unlike in tick(): the held poll is already part of the number
    // taken, so it has ended only once the number falls below it.
    ASSERT_TRUE(waitUntil([running] { return launchedRunning() < running; }));
    AppRootStandIn::settle();
    // The poll's answer knows only m1. Replacing the list with it would take "hi" away again until
    // a later poll.
    EXPECT_EQ(shown(chat), (QStringList{u"Hello"_qs, u"hi"_qs}));
}

TEST_F(AdminSupportThreadTest, EnterMakesANewLineCtrlEnterSendsAndAFailureShowsItsCode)
{
    AdminSupportThreadPage *chat = open({});
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->showsEmpty());
    m_server.on("POST", kAdminSendPath,
                ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    auto *editor = chat->composer()->findChild<QPlainTextEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "Two");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "lines");
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("POST", kAdminSendPath), 0);
    EXPECT_EQ(chat->composer()->text(), u"Two\nlines");
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([this] { return !snackText().isEmpty(); }));
    // In this raw string the \n is a backslash and a letter, as JSON escapes the line break, while
    // the composer's text above holds a real one.
    EXPECT_EQ(requestsTo("POST", kAdminSendPath).last().body, R"({"text":"Two\nlines"})");
    // The code "forbidden" must lead to a message of its own, not to the general one.
    EXPECT_NE(snackText(), u"Something went wrong. Please try again.");
    EXPECT_EQ(chat->composer()->text(), u"Two\nlines") << "the text stays to send again";

    // Spaces only: nothing is sent.
    chat->composer()->setText(QStringLiteral("   "));
    // Called directly, past the button and the keys, so the check for empty text has to lie in the
    // sending itself. The count of 1 is the refused send from above.
    chat->sendComposerText();
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("POST", kAdminSendPath), 1);
}

}  // namespace
}  // namespace vorna::test
