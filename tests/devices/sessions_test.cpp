// The session families and the devices page through the real route, holders and
// repository against the fake server.
#include "features/devices/api/devices_routes.h"
#include "features/devices/api/sessions_repository.h"
#include "features/devices/devices_routes.h"
#include "features/devices/domain/devices_list_kind.h"
#include "features/devices/domain/saved_entries.h"
#include "features/devices/presentation/ai_integrations_page.h"
#include "features/devices/presentation/devices_page.h"
#include "features/devices/presentation/sessions_all_cubit.h"
#include "features/devices/presentation/sessions_cubit.h"
#include "features/devices/presentation/widgets/session_tile.h"

#include "core/config/dot_env.h"
#include "core/frame/vorna_text_button.h"
#include "core/network/api_exception.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds the body of one page of sessions, with families numbered from "from" upwards:
// sessionsAnswer(18, 20, 51, true) holds f18 to f37. An empty total or more leaves its key out
// altogether, so a test can also serve an answer without them.
QByteArray sessionsAnswer(int from, int count, std::optional<int> total, std::optional<bool> more)
{
    // Starting from an explicit array makes a count of zero serialise as [] instead of null.
    ordered_json items = ordered_json::array();
    for (int i = from; i < from + count; ++i)
        items.push_back({{"familyId", "f" + std::to_string(i)},
                         {"firstSeenAt", "2026-05-01T10:00:00Z"},
                         {"deviceKind", "phone"}});
    ordered_json answer = {{"items", items}};
    if (total)
        answer["total"] = *total;
    if (more)
        answer["hasMore"] = *more;
    return QByteArray::fromStdString(answer.dump());
}

// Signs a user in and shows a window with the devices routes, so a test only has to script the
// server and open a route. The root is created by its member initialiser, before the constructor
// body uses it.
class SessionsTest : public AppFixture
{
protected:
    SessionsTest()
    {
        // The access token expires an hour after the fixture's clock, not the machine's. The
        // family f2 in the refresh token is what the devices page test relies on to tell this
        // device's row from the others.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               jwt({{"sub", "u1"}, {"familyId", "f2"}}));
        addDevicesRoutes(m_root->routes);
        m_root->window.resize(900, 1400);
        m_root->window.show();
    }
    ~SessionsTest() override
    {
        // The root goes first, while the server, clock and store of the base fixture still exist,
        // and settle then runs with no window left.
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Gives null while another kind of page is on top, so wait conditions test it before they use
    // it.
    DevicesPage *page() const
    {
        return qobject_cast<DevicesPage *>(m_root->navigator->currentPage());
    }
    // Collects the raw queries in the order of the requests. The path must match exactly, so a
    // revoke, whose path is longer, is not counted.
    QStringList queries() const
    {
        QStringList found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/me/sessions")
                found << QString::fromLatin1(request.rawQuery);
        }
        return found;
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(SessionsTest, RepositoryReadsPagesLenientlyAndRevokesByOneEncodedSegment)
{
    const SessionsRepository sessions;
    // The answer has neither total nor hasMore, and one of its three items is a bare number. That
    // item is skipped, the total falls back to 2 and hasMore to false.
    m_server.on("GET", "/v2/me/sessions",
                ScriptedResponse::json(200, R"({"items": [{"familyId": "a", "deviceKind": "ai",
                    "clientName": "  Claude ", "lastUsedAt": "nope"}, 3, {"familyId": "b"}]})"));
    const SessionsSlice slice = runTask(sessions.listPage(2, 20));
    EXPECT_EQ(queries().last(), QStringLiteral("page=2&limit=20"));
    ASSERT_EQ(slice.items.size(), 2u);
    EXPECT_EQ(slice.total, 2);
    EXPECT_FALSE(slice.hasMore);
    EXPECT_TRUE(slice.items[0].isAi());
    // A date that can't be parsed leaves lastUsedAt empty and does not cost the whole item.
    EXPECT_FALSE(slice.items[0].lastUsedAt);
    EXPECT_EQ(slice.items[1].deviceKind, QStringLiteral("phone"));
    // A missing firstSeenAt reads as the present moment of the fixture's clock, in UTC.
    EXPECT_EQ(slice.items[1].firstSeenAt, m_clock.now().toUTC());
    // The spaces around the client name are gone by the time the label is built, while the
    // separator after it stays.
    EXPECT_EQ(SessionTile::kindLabel(&m_root->window, slice.items[0]), QStringLiteral("Claude · "));

    // The slash in the family id has to travel as %2F. Sent plainly it would split the id into two
    // path segments and miss this scripted route.
    m_server.on("POST", "/v2/me/sessions/f%2F1/revoke", ScriptedResponse::json(200, "{}"));
    runTask(sessions.revoke(QStringLiteral("f/1")));
    EXPECT_EQ(m_server.requests().last().path, QByteArray("/v2/me/sessions/f%2F1/revoke"));
}

TEST(SavedEntries, SecretsAreMaskedAndEntriesReadNewestFirst)
{
    // The mask has eight bullets whatever the length of the secret, so it does not give the length
    // away. The last four characters show only from twelve characters on: eleven are hidden
    // entirely, twelve end in "ijkl".
    const QString bullets(8, QChar(0x2022));
    const struct
    {
        const char *secret;
        QString shown;
    } masks[] = {{"abc", bullets}, {"abcde", bullets}, {"abcdefghijk", bullets},
                 {"abcdefghijkl", bullets + QStringLiteral("ijkl")}};
    for (const auto &m : masks)
        EXPECT_EQ(maskedSecret(QString::fromLatin1(m.secret)), m.shown) << m.secret;

    // The stored text runs oldest first and the decoded list newest first, so a, b comes back as
    // b, a. The 5 between them is skipped without losing its neighbours.
    const std::vector<SavedEntry> read = decodeSavedEntries(
        QStringLiteral(R"([{"label": "a", "value": "1"}, 5, {"label": "b", "value": "2"}])"));
    EXPECT_EQ(read, (std::vector<SavedEntry>{{"b", "2"}, {"a", "1"}}));
    // The round trip holds only if encoding turns the order back to oldest first; otherwise each
    // save would flip the list.
    EXPECT_EQ(decodeSavedEntries(encodeSavedEntries(read)), read);
    // An object, text that is not JSON and an entry whose value is a number each give an empty
    // list, not an exception.
    for (const char *unreadable : {"{}", "nope", R"([{"label": "a", "value": 1}])"})
        EXPECT_TRUE(decodeSavedEntries(QString::fromLatin1(unreadable)).empty()) << unreadable;
    // The match is case sensitive, and a text that does not match falls back to devices.
    EXPECT_EQ(devicesListKindFrom(QStringLiteral("Credentials")), DevicesListKind::devices);
    EXPECT_EQ(devicesListKindFrom(QStringLiteral("credentials")), DevicesListKind::credentials);
}

TEST_F(SessionsTest, FurtherPagesSkipRepeatedFamiliesAndARevokeReadsTheShownPagesAgain)
{
    SessionsAllCubit all;
    // The answer depends on the page asked for. Page two starts at f18, so it repeats f18 and f19
    // from page one, as happens when rows shift between two reads; any further page fails. The "&"
    // in the prefix keeps page=1 from matching page=10.
    m_server.onRequest("GET", "/v2/me/sessions", [](const RecordedRequest &request) {
        if (request.rawQuery.startsWith("page=1&"))
            return ScriptedResponse::json(200, sessionsAnswer(0, 20, 50, true));
        if (request.rawQuery.startsWith("page=2&"))
            return ScriptedResponse::json(200, sessionsAnswer(18, 20, 51, true));
        return ScriptedResponse::json(500, "{}");
    });
    runTask(all.load());
    runTask(all.loadMore());
    const SessionsAllLoaded *loaded = all.state().as<SessionsAllLoaded>();
    ASSERT_TRUE(loaded);
    // 20 rows and 20 more, less the two repeated families, make 38. The total is the one from the
    // later page.
    EXPECT_EQ(loaded->items.size(), 38u);
    EXPECT_EQ(loaded->total, 51);
    EXPECT_EQ(all.page(), 2);

    // Page three answers 500. The failure does not leave the task, the page number stays at 2 and
    // loadingMore is cleared, so the next call can try the same page.
    runTask(all.loadMore());
    EXPECT_EQ(all.page(), 2) << "a failed page is asked for again";
    EXPECT_FALSE(all.state().as<SessionsAllLoaded>()->loadingMore);

    m_server.on("POST", "/v2/me/sessions/f3/revoke", ScriptedResponse::json(200, "{}"));
    // Remembering the count lets the check below look only at the requests that the revoke causes.
    const qsizetype before = queries().size();
    runTask(all.revoke(QStringLiteral("f3")));
    EXPECT_EQ(queries().mid(before),
              (QStringList{QStringLiteral("page=1&limit=20"), QStringLiteral("page=2&limit=20")}));
    // The revoke has changed the state, so the pointer is fetched again instead of reusing the
    // earlier one.
    loaded = all.state().as<SessionsAllLoaded>();
    EXPECT_EQ(loaded->total, 50);
    // 20 + 20 rows make 40 here, not 38: f18 and f19 are not filtered as they are in loadMore.
    EXPECT_EQ(loaded->items.size(), 40u) << "the pages read again are appended as they are";
}

TEST_F(SessionsTest, ARefusedRevokeReachesTheCallerAndKeepsTheList)
{
    SessionsCubit sessions;
    m_server.on("GET", "/v2/me/sessions", ScriptedResponse::json(200, sessionsAnswer(0, 3, {}, {})));
    m_server.on("POST", "/v2/me/sessions/f1/revoke",
                ScriptedResponse::json(404, R"({"error": {"code": "sessionNotFound"}})"));
    runTask(sessions.load());
    try {
        runTask(sessions.revoke(QStringLiteral("f1")));
        // Reached only when the refused revoke returns normally, which would otherwise let the
        // test pass unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("sessionNotFound"));
    }
    EXPECT_EQ(sessions.state().as<SessionsLoaded>()->items.size(), 3u);

    m_server.on("POST", "/v2/me/sessions/f1/revoke", ScriptedResponse::json(200, "{}"));
    // The scripted list would still answer three rows, so a size and total of 2 show that this
    // cubit takes the row out itself, where SessionsAllCubit reads its pages again.
    runTask(sessions.revoke(QStringLiteral("f1")));
    EXPECT_EQ(sessions.state().as<SessionsLoaded>()->items.size(), 2u);
    EXPECT_EQ(sessions.state().as<SessionsLoaded>()->total, 2);
}

TEST_F(SessionsTest, TheDevicesPageShowsTenRowsMarksThisDeviceAndOffersTheRest)
{
    // The entry has to be in the store before the route opens, because the page reads its
    // credentials on opening.
    m_secure.values()[QString(m_run + QStringLiteral("_extraCredentials")).toStdString()] =
        R"([{"label": "API", "value": "abcdefghijklmnop"}])";
    m_server.on("GET", "/v2/me/sessions", ScriptedResponse::json(200, sessionsAnswer(0, 12, 12, false)));
    m_root->open(kDevicesRoute.path());
    // The sessions and the credentials are read separately, so both must have arrived. The server
    // sends twelve rows although ten were asked for, and the page still shows ten.
    ASSERT_TRUE(waitUntil([this] {
        return page() && page()->sessionTiles().size() == 10 && page()->credentialsRead();
    }));
    EXPECT_EQ(queries().front(), QStringLiteral("page=1&limit=10"));
    const QList<SessionTile *> tiles = page()->sessionTiles();
    // Only the tile of f2, the family in the refresh token, counts as this device, and it has no
    // log out button. The other tiles must have one.
    for (SessionTile *tile : tiles) {
        const bool mine = tile->session().familyId == u"f2";
        EXPECT_EQ(tile->isThisDevice(), mine) << tile->session().familyId.toStdString();
        EXPECT_EQ(tile->logOutButton() == nullptr, mine);
    }
    ASSERT_TRUE(page()->viewAllButton());
    // The label carries the server's total of 12, not the ten rows on the page.
    EXPECT_EQ(page()->viewAllButton()->args().labelKey.read(page()), QStringLiteral("View all (12)"));
    EXPECT_FALSE(page()->credentialsSection()->isHidden());
    EXPECT_FALSE(page()->addCredentialButton()->isHidden());
}

TEST_F(SessionsTest, ACredentialIsSavedOnTopOfTheStoredOnesAndAFailedWriteKeepsTheForm)
{
    const std::string key = QString(m_run + QStringLiteral("_extraCredentials")).toStdString();
    m_secure.values()[key] = R"([{"label": "old", "value": "1"}])";
    m_server.on("GET", "/v2/me/sessions", ScriptedResponse::json(200, sessionsAnswer(0, 1, 1, false)));
    m_root->open(kDevicesRoute.path());
    ASSERT_TRUE(waitUntil([this] { return page() && page()->credentialsRead() &&
                                          !page()->readState()->isLoading(); }));
    DevicesPage *devices = page();
    QTest::mouseClick(devices->addCredentialButton(), Qt::LeftButton);
    ASSERT_TRUE(devices->labelField()->isVisible());
    // The spaces are there to show two things: a failed save leaves the typed text untouched, and
    // a successful one stores it trimmed.
    devices->labelField()->setText(QStringLiteral("  Token "));
    devices->valueField()->setText(QStringLiteral("secret"));

    // One failure is queued, so the first click on save fails and the second, with the same form,
    // goes through.
    m_secure.failNextWrites({FakeSecureStore::Failure{QStringLiteral("writeFailed"), QStringLiteral("no")}});
    QTest::mouseClick(devices->saveCredentialButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !devices->saveCredentialButton()->args().busy; }));
    EXPECT_TRUE(devices->labelField()->isVisible());
    EXPECT_EQ(devices->labelField()->text(), QStringLiteral("  Token "));
    EXPECT_EQ(devices->savedCredentials().size(), 1u);

    QTest::mouseClick(devices->saveCredentialButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return devices->savedCredentials().size() == 2; }));
    // The new entry is appended after the stored one, which keeps the text oldest first as
    // decodeSavedEntries expects.
    EXPECT_EQ(QString::fromStdString(m_secure.values()[key]),
              QStringLiteral(R"([{"label":"old","value":"1"},{"label":"Token","value":"secret"}])"));
    EXPECT_FALSE(devices->labelField()->isVisible());
}

}  // namespace
TEST_F(SessionsTest, WithoutAnApiHostTheConnectorAddressIsNotSetAndCopyIsOff)
{
    m_server.on("GET", "/v2/me/sessions", ScriptedResponse::json(200, sessionsAnswer(0, 0, 0, false)));
    const auto aiPage = [this] {
        return qobject_cast<AiIntegrationsPage *>(m_root->navigator->currentPage());
    };
    struct Case {
        const char *name;
        bool host;
    };
    for (const Case &c : {Case{"no host", false}, Case{"host", true}}) {
        // The configuration is replaced before the page opens, so each turn builds its page with
        // its own host setting.
        DotEnv::loadFromText(c.host ? "VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() + "/\n"
                                    : QByteArray("API_VERSION=v1\n"));
        m_root->open(kAiIntegrationsRoute.path());
        ASSERT_TRUE(waitUntil([&] { return aiPage() != nullptr; })) << c.name;
        AiIntegrationsPage *shown = aiPage();
        EXPECT_EQ(shown->connectorAddress().isEmpty(), !c.host) << c.name;
        EXPECT_EQ(shown->copyButton()->args().disabled, !c.host) << c.name;
        if (c.host) {
            EXPECT_TRUE(shown->connectorAddress().startsWith(m_server.baseUrl().toString()))
                << c.name;
        }
        // The page must be gone before the next turn, or that turn's wait would accept the old
        // page with the old address.
        m_root->navigator->pop();
        ASSERT_TRUE(waitUntil([&] { return aiPage() == nullptr; })) << c.name;
    }
}

}  // namespace vorna::test
