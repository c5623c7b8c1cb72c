// The settings page of the legal documents end to end: the real page, holder and
// repository under the root's stand-in, against the fake server.
#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/legal_page.h"
#include "features/legal/presentation/widgets/legal_document_card.h"
#include "features/legal/presentation/widgets/legal_document_list.h"
#include "features/legal/presentation/widgets/legal_status_pill.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/label_value_row.h"
#include "core/frame/vorna_app_bar.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "features/legal/api/legal_routes.h"
#include "legal_root_stand_in.h"
#include "test_jwt.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

constexpr const char *kSettingsDocumentsPath = "/v2/me/legal-documents";

// The pending entry has no publishedAt, so its card has to show a dash for that date. The two
// entries carry different roles, which lets a test tell from the role text that each card reads
// its own entry.
const QByteArray kOnePendingOneAccepted = R"({
  "pending": [{"contentType": "privacy", "role": "delivery", "title": {"en": "Privacy"}}],
  "accepted": [{"contentType": "terms", "role": "platform_admin", "title": {"en": "Terms"},
                "publishedAt": "2026-01-05T00:00:00Z", "acceptedAt": "2026-01-10T12:00:00Z"}]})";

// A test scripts the server with serve(), calls open(), then pumps the event loop until loaded()
// holds. The order matters: opening the page starts a load, so an answer scripted afterwards could
// come too late for the first request.
class LegalPageTest : public AppFixture
{
protected:
    LegalPageTest()
    {
        // The expiry is counted from m_clock, one hour ahead of it, because the fixture's time is
        // set by the tests and need not agree with the real date.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }

    // Waits in real time, not on m_clock, so a test that moves the fake clock does not use up its
    // own limit. Events run in slices of at most 10 ms. The condition is asked once more at the
    // end, so one that came true in the last slice still counts.
    static bool pumpUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    void serve(std::vector<ScriptedResponse> responses)
    {
        m_server.onSequence("GET", kSettingsDocumentsPath, std::move(responses));
    }
    // The page opened over the probe page, as the settings hub opens it.
    LegalPage *open()
    {
        m_root.root.open(kLegalRoute.path());
        // The cast gives null when the page on top is of another type, which is how a failed
        // navigation shows up here.
        return m_root.top<LegalPage>();
    }
    bool loaded(const LegalPage *page) const { return page->cubit().state().is<LegalLoaded>(); }

    // Built before the constructor body signs in and destroyed before the base fixture, so the
    // pages it deletes can still reach the fixture's server and clock on their way out.
    LegalRootStandIn m_root;
};

TEST_F(LegalPageTest, ListsPendingThenAcceptedAndOnlyPendingOnesCanBeAccepted)
{
    serve({ScriptedResponse::json(200, kOnePendingOneAccepted)});
    LegalPage *page = open();
    // Stops the test here, since loaded() dereferences the page.
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return loaded(page); }));
    EXPECT_EQ(page->appBar()->title(), u"Terms and policies");
    EXPECT_TRUE(page->appBar()->backButton()->isVisible());
    const std::vector<LegalDocumentCard *> &cards = page->documents()->cards();
    ASSERT_EQ(cards.size(), 2u);

    const LegalDocumentCard *pending = cards[0];
    EXPECT_EQ(pending->title()->text(), u"Privacy");
    EXPECT_EQ(pending->roleText()->text(), u"For your Delivery agent role");
    // The answer gave this document no publishing date; the row stays and shows an em dash in its
    // place.
    EXPECT_EQ(pending->publishedRow()->valueLabel()->text(), u"\u2014");
    EXPECT_TRUE(pending->acceptButton()->hasAction());

    const LegalDocumentCard *accepted = cards[1];
    EXPECT_EQ(accepted->roleText()->text(), u"For your Admin role");
    EXPECT_EQ(accepted->pill()->text(), u"Accepted");
    EXPECT_EQ(accepted->acceptedRow()->labelLabel()->text(), u"You accepted this on");
    // The acceptance was at noon UTC, which falls on 10 January in any zone less than twelve hours
    // away from UTC.
    EXPECT_EQ(accepted->acceptedRow()->valueLabel()->text(), u"Jan 10, 2026");
    EXPECT_EQ(accepted->acceptButton()->args().label, u"Accepted");
    // An accepted card keeps its button, relabelled, but the button has no action, so a click
    // cannot accept the document twice.
    EXPECT_FALSE(accepted->acceptButton()->hasAction());
    EXPECT_EQ(page->documents()->emptyState(), nullptr);
}

TEST_F(LegalPageTest, WithNothingPublishedOnlyTheSubTextAndTheEmptyStateShow)
{
    serve({ScriptedResponse::json(200, R"({"pending": [], "accepted": []})")});
    LegalPage *page = open();
    ASSERT_TRUE(pumpUntil([&] { return loaded(page); }));
    EXPECT_TRUE(page->documents()->cards().empty());
    ASSERT_NE(page->documents()->emptyState(), nullptr);
    QStringList texts;
    for (const KitText *text : page->documents()->findChildren<KitText *>())
        texts << text->text();
    for (const QLabel *label : page->documents()->emptyState()->findChildren<QLabel *>())
        texts << label->text();
    // The list holds the KitText texts of the whole document list first and the labels of the
    // empty state after them. Comparing it whole makes an extra, missing or reordered text fail
    // the test.
    EXPECT_EQ(texts, (QStringList{"The version you accepted is kept on record. When a document "
                                  "changes you will be asked again.",
                                  "No terms or policies to show yet. When Vorna publishes them, "
                                  "you'll see them here along with the ones you've accepted."}));
}

TEST_F(LegalPageTest, AnAcceptanceHereReloadsInPlace)
{
    // The first answer feeds the opening load and the second the reload after the acceptance, in
    // which the privacy document has moved from pending to accepted.
    serve({ScriptedResponse::json(200, kOnePendingOneAccepted),
           ScriptedResponse::json(
               200, R"({"pending": [], "accepted": [{"contentType": "privacy", "role": "delivery",
                                                    "acceptedAt": "2026-04-01T00:00:00Z"}]})")});
    m_server.on("POST", "/v2/me/legal-documents/privacy/accept", ScriptedResponse::json(200, "{}"));
    LegalPage *page = open();
    ASSERT_TRUE(pumpUntil([&] { return loaded(page); }));
    // Pending documents come first, so the front card is the one whose button still has an action.
    QTest::mouseClick(page->documents()->cards().front()->acceptButton(), Qt::LeftButton);
    // An idle, loaded page is not proof enough, as it was in that state before the click. The drop
    // from two cards to one accepted card shows that the second answer has been drawn.
    ASSERT_TRUE(pumpUntil([&] {
        return page->documents()->busyKey().isEmpty() && loaded(page) &&
               page->documents()->cards().size() == 1 &&
               page->documents()->cards().front()->document().isAccepted();
    }));
    // The same two pages on the stack and no entry in shellExtras mean that the acceptance neither
    // replaced the page nor opened the shell.
    EXPECT_EQ(m_root.stack(), (QStringList{"/ProbePage", "/LegalPage"}));
    EXPECT_TRUE(m_root.shellExtras.empty());
}

TEST_F(LegalPageTest, OfflineShowsTheBannerAndTheReturningConnectionLoadsAgain)
{
    serve({ScriptedResponse::json(500, R"({"error": {"code": "networkError"}})"),
           ScriptedResponse::json(200, kOnePendingOneAccepted)});
    // Set before the page opens, so the page starts without a connection and its first load takes
    // the scripted failure.
    m_connectivity.setOnline(false);
    LegalPage *page = open();
    ASSERT_TRUE(pumpUntil([&] { return page->stateView()->errorCard() != nullptr; }));
    ASSERT_TRUE(pumpUntil([&] { return !page->connectivity()->isOnline(); }));
    EXPECT_TRUE(page->connectivity()->banner()->isVisible());
    EXPECT_EQ(page->connectivity()->banner()->text(), u"No Internet Connection");

    m_connectivity.setOnline(true);
    // The wrapper checks the connection periodically on the fake clock; without this step the
    // change to online would go unnoticed and the wait below would run out.
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(pumpUntil([&] { return loaded(page); }));
    EXPECT_FALSE(page->connectivity()->banner()->isVisible());
    EXPECT_EQ(page->documents()->cards().size(), 2u);
    // One failed load plus one after the connection returned. A third request would mean that the
    // return triggered more than one reload.
    EXPECT_EQ(m_server.requestCount("GET", kSettingsDocumentsPath), 2);
}

}  // namespace
}  // namespace vorna::test
