// Support threads: the documents, the repository, the chat's holder against the fake server
// and the two pages through their routes.
#include "features/support/api/support_message_model.h"
#include "features/support/api/support_repository.h"
#include "features/support/api/support_thread_model.h"
#include "features/support/presentation/support_page.h"
#include "features/support/presentation/support_thread_cubit.h"
#include "features/support/presentation/support_thread_page.h"
#include "features/support/presentation/support_threads_cubit.h"
#include "features/support/support_routes.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/navigation/core_routes.h"
#include "core/notifications/notification_opener.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"

#include "app_fixture.h"
#include "inbox_root.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// ordered_json keeps keys in the order they were added, so the bytes follow the order written in
// the test. A plain nlohmann::json would sort them by name.
QByteArray json(const ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

// Builds one message as the server would send it. The time is the same for each message, so the
// tests tell messages apart by id, role and text, and their order is the order of the array.
ordered_json message(const char *id, const char *role, const char *text)
{
    return {{"id", id}, {"senderRole", role}, {"text", text}, {"createdAt", "2026-12-17T05:00:00Z"}};
}

// Wraps the items in an object under "messages". An empty vector becomes an empty array, not null,
// so messages({}) stands for a thread that exists but has nothing in it.
ScriptedResponse messages(const std::vector<ordered_json> &items)
{
    return ScriptedResponse::json(200, json({{"messages", items}}));
}

// The t1 in this path has to match the thread id given to the cubit, the list row and the push
// data below. With another id their requests would miss the scripted answers.
const QByteArray kThreadPath = "/v2/me/support/threads/t1/messages";

// Parses incomplete or oddly typed maps without a server. Bad values fall back to a default or to
// nullopt instead of throwing, so one odd field does not cost the reader the whole thread.
TEST(SupportDocumentsTest, MessagesAndThreadsReadLeniently)
{
    // Only the text is given. The role falls back to customer, which puts the message on the
    // customer's side, the id stays nullopt, and createdAt still holds a valid time. A null role
    // takes the same default as a missing one.
    const SupportMessageModel plain = SupportMessageModel::fromMap({{"text", "hi"}});
    EXPECT_EQ(plain.senderRole, u"customer");
    EXPECT_FALSE(plain.isFromCounterpart());
    EXPECT_EQ(plain.id, std::nullopt);
    EXPECT_TRUE(plain.createdAt.isValid());
    EXPECT_EQ(SupportMessageModel::fromMap({{"senderRole", nullptr}}).senderRole, u"customer");
    // Of these four roles, dealer and admin count as the other side. An unlisted role such as
    // staff falls to false, the same as customer.
    struct Case
    {
        const char *role;
        bool counterpart;
    };
    for (const Case &c : {Case{"dealer", true}, Case{"admin", true}, Case{"customer", false},
                          Case{"staff", false}})
        EXPECT_EQ(SupportMessageModel::fromMap({{"senderRole", c.role}}).isFromCounterpart(),
                  c.counterpart)
            << c.role;
    // Numbers are turned into text rather than refused: id 42 reads as "42" and text 7 as "7".
    const SupportMessageModel numbered = SupportMessageModel::fromMap(
        {{"id", 42}, {"createdAt", "2026-12-17T05:00:00Z"}, {"text", 7}});
    EXPECT_EQ(numbered.id, u"42");
    EXPECT_EQ(numbered.text, u"7");
    EXPECT_EQ(numbered.createdAt, QDateTime::fromString("2026-12-17T05:00:00Z", Qt::ISODate));

    // A time that cannot be parsed becomes nullopt here, unlike a message's createdAt, which stays
    // valid even when the key is missing.
    const SupportThreadModel admin = SupportThreadModel::fromMap(
        {{"threadId", "t1"}, {"kind", "customer_admin"}, {"unread", true},
         {"lastMessageAt", "not a time"}});
    EXPECT_TRUE(admin.isAdminThread());
    EXPECT_TRUE(admin.unread);
    EXPECT_EQ(admin.lastMessageAt, std::nullopt);
    // Only a JSON boolean sets unread, so the text "true" reads as false. A missing threadId gives
    // an empty string, and the parse still succeeds.
    const SupportThreadModel dealer =
        SupportThreadModel::fromMap({{"kind", "customer_dealer"}, {"unread", "true"}});
    EXPECT_FALSE(dealer.isAdminThread());
    EXPECT_FALSE(dealer.unread);
    EXPECT_EQ(dealer.threadId, u"");
}

class SupportRepositoryTest : public AppFixture
{};

// The id "a/b" must reach the server as a%2Fb. Sent raw, its slash would split the id into two
// path segments and the request would miss both scripted routes.
TEST_F(SupportRepositoryTest, ThreadIdsGoAsOneSegmentAndListsReadTheirItems)
{
    m_server.on("GET", "/v2/me/support/threads/a%2Fb/messages",
                messages({message("m1", "admin", "Hello")}));
    m_server.on("POST", "/v2/me/support/threads/a%2Fb/messages",
                ScriptedResponse::json(201, json(message("m2", "customer", "Thanks"))));
    // The same id goes through a read and a write, so both calls have to encode it. The sent
    // message returned to the caller is the server's copy, which is where m2 comes from.
    const SupportRepository repository;
    const std::vector<SupportMessageModel> read = runTask(repository.fetchMessages("a/b"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read.front().isFromCounterpart());
    const SupportMessageModel sent = runTask(repository.sendMessage("a/b", "Thanks"));
    EXPECT_EQ(sent.id, u"m2");
    EXPECT_EQ(m_server.requests().last().body, R"({"text":"Thanks"})");

    // A null list reads as no threads. An item that is not an object, like the 3 further down,
    // fails the whole read instead of being skipped.
    m_server.on("GET", "/v2/me/support/threads", ScriptedResponse::json(200, R"({"items":null})"));
    EXPECT_TRUE(runTask(repository.fresh().fetchThreads()).empty());
    m_server.on("GET", "/v2/me/support/threads",
                ScriptedResponse::json(200, R"({"items":[{"threadId":"t1"},3]})"));
    // Both reads use the same path with different answers, so they go through fresh(). A
    // remembered first answer would return an empty list here and nothing would throw.
    EXPECT_THROW(runTask(repository.fresh().fetchThreads()), std::exception);
}

// Drives the cubit alone, with no page around it. Members are initialised before the constructor
// body, so m_cubit exists before signIn() runs; the requests come later, from loadWith(),
// startPolling() and send().
class SupportThreadCubitTest : public AppFixture
{
protected:
    SupportThreadCubitTest() { signIn("access", "refresh"); }

    // Scripts the thread and waits until the load has finished, so that a test starts from a known
    // list. The ASSERT leaves only this helper when it fails; the calling test carries on.
    void loadWith(const std::vector<ordered_json> &items)
    {
        m_server.on("GET", kThreadPath, messages(items));
        m_cubit.load();
        ASSERT_TRUE(waitUntil([&] { return !m_cubit.state().loading; }));
    }
    // Runs one poll by moving the test clock a full period, so startPolling() must have been
    // called first. The count rises when the server gets the request, which is before the cubit
    // has handled the answer; hence the extra wait at the end.
    void tick()
    {
        const int before = m_server.requestCount("GET", kThreadPath);
        m_clock.advance(SupportThreadCubit::kPollPeriod);
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("GET", kThreadPath) > before; }));
        // The answer's way back through the client.
        QTest::qWait(50);
    }
    // Lists the ids in display order. A message without an id shows as "-", so it still takes up a
    // place in the comparison.
    QStringList shownIds() const
    {
        QStringList ids;
        for (const SupportMessageModel &shown : m_cubit.state().messages)
            ids << shown.id.value_or(QStringLiteral("-"));
        return ids;
    }

    SupportThreadCubit m_cubit{QStringLiteral("t1")};
};

// A poll has to compare more than the number of messages. The revision tells whether the cubit
// published a changed list, which the ids alone could not show for an identical answer.
TEST_F(SupportThreadCubitTest, APollShowsANewNewestMessageEvenAtTheSameLength)
{
    loadWith({message("c1", "customer", "Hi"), message("a1", "admin", "Hello")});
    m_cubit.startPolling();
    const int revision = m_cubit.state().revision;
    // The same list: nothing redraws.
    tick();
    // The poll brought back the same two messages, so the revision must not move. A redraw on each
    // poll would show up here.
    EXPECT_EQ(m_cubit.state().revision, revision);
    // As many messages, but the newest is another one.
    m_server.on("GET", kThreadPath,
                messages({message("a1", "admin", "Hello"), message("a2", "admin", "On its way")}));
    tick();
    // The list went from c1, a1 to a1, a2. Both have two entries, so a check on length alone would
    // have missed a2.
    EXPECT_EQ(shownIds(), (QStringList{"a1", "a2"}));
    EXPECT_GT(m_cubit.state().revision, revision);
    // Polls skip the memory cache; a failed one changes nothing.
    m_server.on("GET", kThreadPath, ScriptedResponse::json(500, "{}"));
    tick();
    EXPECT_EQ(shownIds(), (QStringList{"a1", "a2"}));
    // A failed poll is silent: the reader keeps the list on screen, gets no error, and a later
    // tick can try again.
    EXPECT_EQ(m_cubit.state().errorCode, std::nullopt);
}

// Covers the race between a poll in flight and a send. The poll's answer was made before c2
// existed, so putting it in place of the list would make the sent message vanish.
TEST_F(SupportThreadCubitTest, APollBegunBeforeASendKeepsTheSentMessage)
{
    loadWith({message("c1", "customer", "Hi")});
    m_cubit.startPolling();
    // The hold comes after loadWith(), because a held first load would never finish. Only GET is
    // held, so the POST can be answered while the poll is still waiting.
    m_server.hold("GET", kThreadPath);
    m_clock.advance(SupportThreadCubit::kPollPeriod);
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    m_server.on("POST", kThreadPath,
                ScriptedResponse::json(201, json(message("c2", "customer", "Where is it?"))));
    // The text is trimmed before it goes out: the two spaces on each side are gone from the body
    // checked below.
    const SupportSendOutcome outcome = runTask(m_cubit.send(QStringLiteral("  Where is it?  ")));
    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(m_server.requests().last().body, R"({"text":"Where is it?"})");
    // The poll answers with the thread as it was before the send.
    m_server.releaseHeld();
    AppRootStandIn::settle();
    // The test expects nothing to change, so it has to give the late answer time to arrive.
    // Without the wait it could pass before the poll was handled.
    QTest::qWait(50);
    EXPECT_EQ(shownIds(), (QStringList{"c1", "c2"}));
}

// Covers the two cases where send() returns without asking the server, blank text and a send
// already running, and then the failure of the one request that did go out.
TEST_F(SupportThreadCubitTest, BlankTextsAndSecondSendsSendNothingAndAFailureSaysSo)
{
    loadWith({});
    EXPECT_FALSE(runTask(m_cubit.send(QStringLiteral("   "))).sent);
    m_server.hold("POST", kThreadPath);
    m_server.on("POST", kThreadPath, ScriptedResponse::json(500, "{}"));
    // A QCoro task starts running when it is called, so the POST goes out before anyone waits for
    // the result. The task is kept and moved into runTask() later, since it cannot be copied.
    QCoro::Task<SupportSendOutcome> first = m_cubit.send(QStringLiteral("One"));
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    EXPECT_TRUE(m_cubit.state().sending);
    // "Two" is refused at once, not queued. The held "One" is still the only request on the
    // server.
    EXPECT_FALSE(runTask(m_cubit.send(QStringLiteral("Two"))).sent);
    m_server.releaseHeld();
    const SupportSendOutcome failed = runTask(std::move(first));
    EXPECT_FALSE(failed.sent);
    EXPECT_EQ(failed.failureCode, u"somethingWentWrong");
    // One POST in the whole test: neither the three spaces nor "Two" reached the server.
    EXPECT_EQ(m_server.requestCount("POST", kThreadPath), 1);
    // The flag has to drop after a failure as well, or the sending state would block each later
    // send. The failed text leaves no message behind in the list.
    EXPECT_FALSE(m_cubit.state().sending);
    EXPECT_TRUE(m_cubit.state().messages.empty());
}

// When the connection drops, the sender cannot know whether the server stored the message. The
// cubit reads the thread first, finds "Again" there as c2 and reports it sent; posting again would
// give the customer the message twice.
TEST_F(SupportThreadCubitTest, ALostAnswerIsReadBackBeforeSendingAgain)
{
    loadWith({message("c1", "customer", "Hi")});
    m_server.on("POST", kThreadPath, ScriptedResponse::dropped());
    // Scripted after the load, so c2 appears only in the read that follows the send and not in the
    // starting list.
    m_server.on("GET", kThreadPath,
                messages({message("c1", "customer", "Hi"), message("c2", "customer", "Again")}));
    const SupportSendOutcome outcome = runTask(m_cubit.send(QStringLiteral("Again")));
    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(m_server.requestCount("POST", kThreadPath), 1);
    EXPECT_EQ(shownIds(), (QStringList{"c1", "c2"}));
}

// Opens the real pages through their routes. The root gets pointers to members of the base
// fixture, which are built before it and destroyed after it. The routes must be added before a
// test calls open().
class SupportPagesTest : public AppFixture
{
protected:
    SupportPagesTest()
    {
        signIn("access", "refresh");
        addSupportRoutes(m_inbox.root->routes);
    }

    InboxRoot m_inbox{&m_connectivity, &m_stateStore};
};

// Follows one visit from the list to a chat and back. Each step waits for the cubit's state first
// and then calls settle() before it looks at the widgets.
TEST_F(SupportPagesTest, TheListLabelsThreadsAndARowOpensItsChat)
{
    m_server.on("GET", "/v2/me/support/threads",
                ScriptedResponse::json(
                    200, json({{"items",
                                {{{"threadId", "t1"}, {"kind", "customer_admin"}, {"unread", true},
                                  {"lastMessagePreview", "We are on it"}},
                                 {{"threadId", "t2"}, {"kind", "customer_dealer"},
                                  {"dealerName", "Kalimati Gas"}}}}})));
    m_server.on("GET", kThreadPath, messages({}));
    m_inbox.root->open(kSupportRoute.path());
    auto *page = qobject_cast<SupportPage *>(m_inbox.page());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !page->cubit().state().loading; }));
    AppRootStandIn::settle();
    ASSERT_EQ(page->rows().rowCount(), 2);
    // The admin thread gets a fixed name, joined to its preview by a comma. The dealer thread
    // takes dealerName, and having no preview it ends there with no comma left over.
    EXPECT_EQ(page->rows().data(page->rows().index(0), Qt::AccessibleTextRole).toString(),
              u"Vorna support, We are on it");
    EXPECT_EQ(page->rows().data(page->rows().index(1), Qt::AccessibleTextRole).toString(),
              u"Kalimati Gas");

    // Row 0 is thread t1, so the chat asks kThreadPath, which is already scripted as empty. An
    // empty chat is what brings up the quick replies.
    page->openThread(0);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<SupportThreadPage *>(m_inbox.page()); }));
    auto *chat = qobject_cast<SupportThreadPage *>(m_inbox.page());
    ASSERT_TRUE(waitUntil([&] { return !chat->cubit().state().loading; }));
    AppRootStandIn::settle();
    EXPECT_EQ(chat->findChild<VornaAppBar *>()->title(), u"Vorna support");
    EXPECT_TRUE(chat->showsEmpty());
    // Stops the test here if the count is wrong, because the lines below index the replies
    // directly.
    ASSERT_EQ(chat->quickReplies().size(), 3u);
    EXPECT_EQ(chat->quickReplies()[0]->label(), u"Where is my order?");
    EXPECT_TRUE(chat->quickReplyRow()->isVisibleTo(chat));

    // A quick reply sends at once; the replies go once a message shows.
    m_server.on("POST", kThreadPath,
                ScriptedResponse::json(201, json(message("c1", "customer", "I need a refund"))));
    // Reply 1 is the refund one. Its label text becomes the body of the POST, with the composer
    // not involved.
    QTest::mouseClick(chat->quickReplies()[1], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !chat->cubit().state().messages.empty(); }));
    AppRootStandIn::settle();
    EXPECT_FALSE(chat->showsEmpty());
    EXPECT_FALSE(chat->quickReplyRow()->isVisibleTo(chat));
    EXPECT_EQ(m_server.requests().last().body, R"({"text":"I need a refund"})");

    // Back on the list, it loads again.
    const int listReads = m_server.requestCount("GET", "/v2/me/support/threads");
    // The count is taken before the pop, so only a read made after returning to the list can
    // satisfy the wait.
    m_inbox.root->navigator->pop();
    ASSERT_TRUE(waitUntil(
        [&] { return m_server.requestCount("GET", "/v2/me/support/threads") > listReads; }));
}

// A failed send must not cost the writer the text. It stays in the composer for another try, and
// the error shows as a snack over the chat.
TEST_F(SupportPagesTest, AFailedSendKeepsTheTextAndShowsTheGenericError)
{
    m_server.on("GET", kThreadPath, messages({message("a1", "admin", "Hello")}));
    m_server.on("POST", kThreadPath, ScriptedResponse::json(500, "{}"));
    m_inbox.root->open(kSupportThreadRoute.path(),
                       SupportThreadChoice{.page = SupportThreadChoice::Page::customer,
                                           .threadId = "t1",
                                           .dealerId = {},
                                           .title = "Kalimati Gas"});
    auto *chat = qobject_cast<SupportThreadPage *>(m_inbox.page());
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !chat->cubit().state().loading; }));
    chat->composer()->setText(QStringLiteral("Is it coming?"));
    QTest::mouseClick(chat->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !m_inbox.snack().isEmpty(); }));
    EXPECT_EQ(m_inbox.snack(), u"Something went wrong. Please try again.");
    EXPECT_EQ(chat->composer()->text(), u"Is it coming?");
    // Only a1 is a row. The refused text does not appear among the messages as if it had been
    // sent.
    EXPECT_EQ(chat->rows().rowCount(), 1);

    // Spaces only: nothing is sent.
    m_inbox.clearSnacks();
    chat->composer()->setText(QStringLiteral("   "));
    // Calls the page's send step directly, without the button. The single POST counted below is
    // the failed one from the click above.
    chat->sendComposerText();
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("POST", kThreadPath), 1);
}

// An empty list and a failed read are shown differently: the first through showsEmpty(), the
// second as error text on the read state view.
TEST_F(SupportPagesTest, NoThreadsShowsTheEmptyViewAndAFailureTheErrorCard)
{
    m_server.on("GET", "/v2/me/support/threads", ScriptedResponse::json(200, R"({"items":[]})"));
    m_inbox.root->open(kSupportRoute.path());
    auto *page = qobject_cast<SupportPage *>(m_inbox.page());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !page->cubit().state().loading; }));
    EXPECT_TRUE(page->showsEmpty());

    m_server.on("GET", "/v2/me/support/threads", ScriptedResponse::json(500, "{}"));
    // Both answers sit on the same path, so the second read has to go to the server to meet the
    // 500.
    runTask(page->cubit().reloadFresh());
    AppRootStandIn::settle();
    EXPECT_EQ(page->readState()->error(), u"Something went wrong. Please try again.");
}

// The push data names the thread and its kind but carries no title, so the bar shows "Support" and
// not the "Vorna support" that the list passes on.
TEST_F(SupportPagesTest, ASupportNotificationOpensTheChatTitledSupport)
{
    m_server.on("GET", kThreadPath, messages({message("a1", "admin", "Hello")}));
    // openNotification() needs a page to start from, so some page has to be open before the push
    // is handled.
    m_inbox.root->open(QStringLiteral("/ProbePage"));
    runTask(openNotification(m_inbox.page(),
                             NotificationTarget::fromPush({{"notificationType", "SupportReply"},
                                                           {"supportThreadId", "t1"},
                                                           {"supportThreadKind", "customer_admin"}})));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<SupportThreadPage *>(m_inbox.page()); }));
    auto *chat = qobject_cast<SupportThreadPage *>(m_inbox.page());
    ASSERT_TRUE(waitUntil([&] { return chat->rows().rowCount() == 1; }));
    const auto *bar = chat->findChild<VornaAppBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->title(), u"Support");
}

// Runs the same chat page from the dealer's side through a full life: load, poll, slow poll, send
// and close. The thread has its own path under the dealer, with the id "d/1" encoded as one
// segment.
TEST_F(SupportPagesTest, ADealerThreadPollsOneAtATimeAndKeepsWhatItSent)
{
    const QByteArray path = "/v2/dealers/d%2F1/support/threads/t9/messages";
    m_server.on("GET", path, messages({message("c1", "customer", "Is it coming?")}));
    m_inbox.root->open(kBusinessSupportThreadRoute.path(),
                       SupportThreadChoice{.page = SupportThreadChoice::Page::business,
                                           .threadId = "t9",
                                           .dealerId = "d/1",
                                           .title = "Ram Thapa"});
    auto *chat = qobject_cast<SupportThreadPage *>(m_inbox.page());
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(waitUntil([&] { return chat->rows().rowCount() == 1; }));
    AppRootStandIn::settle();
    EXPECT_EQ(chat->findChild<VornaAppBar *>()->title(), u"Ram Thapa");
    EXPECT_FALSE(chat->quickReplyRow()->isVisibleTo(chat));
    // Which messages are one's own depends on the side. The model's isFromCounterpart() is true
    // for the dealer role, which fits the customer's view only; here the repository must say that
    // dealer messages are own and those of customer and admin are not.
    const SupportRepository &side = chat->cubit().repository();
    EXPECT_TRUE(side.isOwnMessage(SupportMessageModel::fromMap(message("x", "dealer", "y"))));
    EXPECT_FALSE(side.isOwnMessage(SupportMessageModel::fromMap(message("x", "customer", "y"))));
    EXPECT_FALSE(side.isOwnMessage(SupportMessageModel::fromMap(message("x", "admin", "y"))));

    // A message written on the server shows within one tick.
    m_server.on("GET", path, messages({message("c1", "customer", "Is it coming?"),
                                       message("c2", "customer", "Hello?")}));
    m_clock.advance(SupportThreadCubit::kPollPeriod);
    ASSERT_TRUE(waitUntil([&] { return chat->rows().rowCount() == 2; }));

    // A slow poll: the next tick asks nothing while it runs.
    m_server.hold("GET", path);
    m_clock.advance(SupportThreadCubit::kPollPeriod);
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    // Read once the slow poll has arrived, so the count includes it. Any rise after the next
    // period would be a second poll running beside the first.
    const int reads = m_server.requestCount("GET", path);
    m_clock.advance(SupportThreadCubit::kPollPeriod);
    AppRootStandIn::settle();
    QTest::qWait(50);
    EXPECT_EQ(m_server.requestCount("GET", path), reads);

    // A send overtakes it; its older answer leaves the sent message in place.
    m_server.on("POST", path, ScriptedResponse::json(201, json(message("d1", "dealer", "hi"))));
    chat->composer()->setText(QStringLiteral("  hi "));
    QTest::mouseClick(chat->sendButton(), Qt::LeftButton);
    // Two loaded messages and the sent one make three rows. The composer is emptied after a
    // successful send, unlike after a failed one.
    ASSERT_TRUE(waitUntil([&] { return chat->rows().rowCount() == 3; }));
    EXPECT_EQ(m_server.requests().last().body, R"({"text":"hi"})");
    EXPECT_EQ(chat->composer()->text(), u"");
    m_server.releaseHeld();
    AppRootStandIn::settle();
    QTest::qWait(50);
    // The released answer holds just c1 and c2. Had it replaced the list, the count would have
    // gone back to two.
    EXPECT_EQ(chat->rows().rowCount(), 3);

    // Closed, it polls no more.
    QPointer<SupportThreadPage> closing = chat;
    m_inbox.root->navigator->pop();
    // Popping the page may only queue its deletion. Deferred deletes are sent by hand inside the
    // loop, and the QPointer turns null once the page is really gone.
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closing.isNull();
    }));
    const int afterClose = m_server.requestCount("GET", path);
    // Two full periods pass with the page gone. A timer that outlived it would add at least one
    // request to the count.
    m_clock.advance(SupportThreadCubit::kPollPeriod * 2);
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("GET", path), afterClose);
}

}  // namespace
}  // namespace vorna::test
