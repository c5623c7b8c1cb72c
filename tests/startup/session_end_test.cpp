// Every way out of a session through the real root widget: whatever the signed-in user left
// in the session's holders, the persisted states and the records is gone, in memory and on
// disk, before the next user signs in on the same computer, online or offline.
#include "my_app.h"

#include "features/app_version/api/platform_shell_checker.h"
#include "features/auth/api/me_response_model.h"
#include "features/language/presentation/language_page.h"
#include "features/legal/api/legal_gate_checker.h"
#include "features/legal/presentation/legal_acceptance_page.h"
#include "features/legal/presentation/legal_cubit.h"
#include "features/notification/presentation/notification_cubit.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"

#include "core/auth/impersonation.h"
#include "core/auth/impersonation_identity.h"
#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network_inspector/http_inspector.h"
#include "core/network_inspector/inspector_record.h"
#include "core/network_inspector/network_inspector.h"
#include "core/notifications/noticount_cubit.h"
#include "core/session/forced_logout.h"
#include "core/session/session_expired_notifier.h"
#include "core/utils/json_file_store.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"

#include "app_fixture.h"
#include "open_sheet.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// What only the first user's data holds.
constexpr const char *kFirstUsersStreet = "Sitas-Secret-Street";

// A free coroutine takes the page as a parameter, which is copied into the coroutine's frame and
// so outlives the call that starts it; the captures of a temporary lambda would not.
QCoro::Task<void> openTheAcceptancePage(QWidget *page)
{
    co_await LegalGateChecker::check(page);
}

// Each pass fills a session as user "a", leaves it one way and signs in as "b" in the same running
// app. The user travels in the token: signInAs("a") stores "access-a", and the scripted server
// reads the "a" back out of the request to choose its answer. kFirstUsersStreet is the marker
// searched for afterwards in memory, in the state file and in the network log.
class SessionEndTest : public AppFixture
{
protected:
    struct WayOut
    {
        const char *name;
        // The first user signs in for it; an administrator's session first, for the end of
        // a sign-in as the first user.
        std::function<void()> signInFirst;
        // Ends the session. It may return before the end is complete, since the test then waits
        // for the session's generation to rise.
        std::function<void()> leave;
    };

    SessionEndTest()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.27"));
        // The network log is kept on this computer.
        NetworkInspector::setProdOptIn(true);
        NetworkInspector::resetForTesting();
        m_server.on("GET", "/v2/platform-config/public", ScriptedResponse::json(200, "{}"));
        m_server.on("POST", "/v2/auth/logout", ScriptedResponse::json(200, "{}"));
        m_server.on("DELETE", "/v2/me", ScriptedResponse::json(200, "{}"));
        // One pending document and none accepted give the acceptance page something to ask for.
        // This answer, like the logout and deletion ones, does not depend on m_offline.
        m_server.on("GET", "/v2/me/legal-documents",
                    ScriptedResponse::json(200, R"({"pending": [{"contentType": "terms",
                        "role": "customer", "title": {"en": "Terms"}, "bodyEn": "Be kind.",
                        "publishedAt": "2026-03-01T10:00:00Z"}], "accepted": []})"));
        // The tokens are those of "a" whichever user is asked for, so after the impersonation of
        // u-b it is signInAs("b") that brings in the tokens of "b".
        m_server.on("POST", "/v2/admin/impersonate",
                    ScriptedResponse::json(200, R"({"user": {"name": "Sita", "phone": "98"},
                        "endsAt": "2026-01-01T01:00:00Z", "accessToken": "access-a",
                        "refreshToken": "refresh-a"})"));
        answerPerUser("/v2/me", [](const QByteArray &user) -> QByteArray {
            return "{\"user\": {\"id\": \"u-" + user + "\", \"name\": \"" + user + "\"}}";
        });
        // The address has to be marked as default, because fillAsTheFirstUser dereferences
        // defaultAddress(). The others get an empty list, so an address seen by "b" can only be a
        // leftover.
        answerPerUser("/v2/addresses", [](const QByteArray &user) -> QByteArray {
            if (user != "a")
                return "[]";
            return QByteArray(R"([{"_id": "home", "isDefault": true, "location": ")") +
                   kFirstUsersStreet + R"(", "locationRaw": "27.7,85.3"}])";
        });
        answerPerUser("/v2/notifications", [](const QByteArray &user) -> QByteArray {
            return R"({"items": [{"_id": "n-)" + user + R"(", "notification": "For )" +
                   (user == "a" ? QByteArray(kFirstUsersStreet) : user) + "\"}]}";
        });
        // The counts differ so that a leftover 7 can be told from the 2 of "b" online and from the
        // 0 expected offline.
        answerPerUser("/v2/notifications/unread-count", [](const QByteArray &user) -> QByteArray {
            return user == "a" ? QByteArray(R"({"unreadCount": 7})")
                               : QByteArray(R"({"unreadCount": 2})");
        });
    }
    ~SessionEndTest() override
    {
        // The app goes before the inspector is reset; left to the member's own destruction, it
        // would go after.
        m_app.reset();
        NetworkInspector::resetForTesting();
    }

    // Answers a GET with body(user) for the user of the request's token ("a", "b" or
    // "admin"); unreachable while m_offline.
    void answerPerUser(const QByteArray &path, std::function<QByteArray(const QByteArray &)> body)
    {
        m_server.onRequest("GET", path, [this, body](const RecordedRequest &request) {
            if (m_offline)
                return ScriptedResponse::dropped();
            // The first seven characters are "Bearer ", so "Bearer access-a" becomes "access-a"
            // and then "a". sliced() needs at least those seven, so a GET of these paths must
            // carry a token.
            const QByteArray user =
                request.header("Authorization").sliced(7).replace("access-", "");
            return ScriptedResponse::json(200, body(user));
        });
    }

    void start()
    {
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
        // The new app is built before the assignment destroys an old one, so m_app has to be empty
        // here or two root widgets would live side by side.
        m_app = std::make_unique<MyApp>();
        m_app->resize(420, 860);
        m_app->show();
        pumpFor(100);
    }
    static void pumpFor(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Turns the event loop as the running application does, deleting what was let go.
    static bool pumpUntil(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // processEvents() leaves deferred deletions pending when no event loop is running, as
            // here. Without this line, objects released with deleteLater() would stay alive and a
            // wait for their end would time out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Asked once more after the loop, so a condition met by the last turn still counts. done
        // must therefore bear being called again after it has returned true.
        return done();
    }
    SessionScope &session() const { return read<SessionScope>(m_app.get()); }
    // Look a holder up afresh after a way out: a reference taken before it belongs to the ended
    // session, whose holders are destroyed.
    template <typename T> T &holder() const { return read<T>(m_app->navigator()); }

    // The user of the tokens signs in as the sign-in page leaves them: tokens stored, the
    // identity filled from the account document.
    void signInAs(const char *user)
    {
        const QString name = QString::fromLatin1(user);
        signIn(QStringLiteral("access-") + name, QStringLiteral("refresh-") + name);
        holder<ProfileCubit>().emitFromLogin(
            name, QStringLiteral("98"),
            MeResponseModel::fromMap(ordered_json::parse(
                QStringLiteral(R"({"user": {"id": "u-%1"}})").arg(name).toStdString())));
    }

    // Every holder the session offers is made, and those that show the user's data are
    // filled with it, with a line in the network log.
    void fillAsTheFirstUser()
    {
        // Going through the provided types, not a fixed list, brings in a holder added to the
        // session later without a change here.
        for (const std::type_index &type : session().providedTypes())
            ASSERT_NE(session().find(type), nullptr) << type.name();
        auto &saved = holder<SavedAddressesCubit>();
        runTask(saved.load(true));
        ASSERT_EQ(saved.state().addresses.size(), 1u);
        // The chosen address is set by hand from the default one, so that the later comparison
        // with an empty AddressState has something to catch.
        holder<AddressCubit>().setFromMap(saved.state().defaultAddress()->toAddressState().toMap());
        runTask(holder<NotificationCubit>().getNotification());
        ASSERT_TRUE(holder<NotificationCubit>().state().isSuccess());
        runTask(holder<NoticountCubit>().getUnreadNotiCount());
        ASSERT_EQ(holder<NoticountCubit>().state().count(), 7);
        NetworkInspector::inspector().log(QString::fromLatin1(kFirstUsersStreet));
        // Shows that the street did reach the disk; otherwise the later checks for its absence
        // could pass because nothing had been written.
        ASSERT_TRUE(storedText().contains(kFirstUsersStreet));
    }

    // The persisted states as the file holds them.
    QByteArray storedText() const
    {
        // Flushed first so that the file is read with the latest states. A file that is gone reads
        // as empty, which counts as holding nothing of the user.
        m_stateStore.flush();
        QFile file(m_stateStore.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Checks in two stages: what is left before anyone signs in, then what "b" gets to see. The
    // first stage must come first, as the states "b" writes could cover a trace on disk.
    void expectNothingOfTheFirstUser(bool online)
    {
        // The holders of the ended session are destroyed once its pages are gone.
        EXPECT_TRUE(pumpUntil([&] { return session().retiredCount() == 0; }));
        EXPECT_FALSE(storedText().contains(kFirstUsersStreet));
        for (const InspectorRecord &record : NetworkInspector::inspector().records())
            EXPECT_FALSE(record.logLine.contains(QLatin1String(kFirstUsersStreet)));

        // Set before "b" signs in, so that requests set off by the sign-in already meet the chosen
        // connection.
        m_offline = !online;
        startNewRun();
        signInAs("b");
        EXPECT_EQ(holder<ProfileCubit>().userId(), u"u-b");
        EXPECT_TRUE(holder<AddressCubit>().state() == AddressState{});
        auto &saved = holder<SavedAddressesCubit>();
        runTask(saved.load(true));
        // Holds both ways: online the server's list for "b" is empty, and offline nothing kept
        // from "a" may stand in for the failed read.
        EXPECT_TRUE(saved.state().addresses.empty());
        auto &inbox = holder<NotificationCubit>();
        runTask(inbox.getNotification());
        // Offline the read has to fail; a success there would mean a list kept from earlier was
        // shown.
        EXPECT_EQ(inbox.state().isSuccess(), online);
        for (const auto &notice : inbox.state().items)
            EXPECT_FALSE(notice.notification.contains(QLatin1String(kFirstUsersStreet)));
        auto &counts = holder<NoticountCubit>();
        runTask(counts.getUnreadNotiCount());
        EXPECT_EQ(counts.state().count(), online ? 2 : 0);
        // A second look at the file, now that the holders of "b" have had the chance to write.
        EXPECT_FALSE(storedText().contains(kFirstUsersStreet));
        m_offline = false;
    }

    // Opens the acceptance page over the current page and presses link, then confirms.
    void pressOnTheAcceptancePage(CusButton *(LegalAcceptancePage::*link)() const)
    {
        // Launched and not run to its end, because the clicks that answer the page come later in
        // this same function.
        launch(openTheAcceptancePage(m_app->navigator()->currentPage()));
        LegalAcceptancePage *page = nullptr;
        // The condition sets page on each call, so after the wait it points to the page that met
        // it. The link is pressed only once the documents are loaded.
        ASSERT_TRUE(pumpUntil([&] {
            page = qobject_cast<LegalAcceptancePage *>(m_app->navigator()->currentPage());
            return page && page->cubit().state().is<LegalLoaded>();
        }));
        QTest::mouseClick((page->*link)(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([] {
            auto *sheet = openSheet<DailogueYesNoBottomSheet>();
            return sheet && sheet->isVisible();
        }));
        QTest::mouseClick(openSheet<DailogueYesNoBottomSheet>()->yesButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] {
            return qobject_cast<LanguagePage *>(m_app->navigator()->currentPage()) != nullptr;
        }));
    }

    ImpersonationIdentity *identity() const
    {
        return ProviderScope::find<ImpersonationIdentity>(m_app.get());
    }

    std::unique_ptr<MyApp> m_app;
    // Read when a request arrives, so a change takes effect at once without scripting the answers
    // again.
    bool m_offline = false;
};

TEST_F(SessionEndTest, NothingOfTheFirstUserReachesTheNextOnAnyWayOut)
{
    const auto signInA = [this] { signInAs("a"); };
    const WayOut waysOut[] = {
        {"the session expires", signInA,
         [this] {
             // The notification is only the trigger, so the sign-out that follows it is waited
             // for.
             sessionExpiredNotifier().notify();
             ASSERT_TRUE(pumpUntil([&] { return signedOut(); }));
         }},
        {"the legacy API forces a logout", signInA, [] { runTask(ForcedLogout::run()); }},
        {"the legal page's logout", signInA,
         [this] { pressOnTheAcceptancePage(&LegalAcceptancePage::logoutLink); }},
        {"the account is deleted", signInA,
         [this] { pressOnTheAcceptancePage(&LegalAcceptancePage::deleteLink); }},
        {"an administrator signs in as another user", signInA,
         [this] { runTask(Impersonation::start(identity(), QStringLiteral("u-b"))); }},
        {"the administrator comes back",
         [this] {
             signInAs("admin");
             runTask(Impersonation::start(identity(), QStringLiteral("u-a")));
             // The identity is filled in by hand as u-a, so the user whose data must vanish is the
             // impersonated one, and the way out leads back to the administrator.
             holder<ProfileCubit>().emitFromLogin(
                 QStringLiteral("a"), QStringLiteral("98"),
                 MeResponseModel::fromMap(ordered_json::parse(R"({"user": {"id": "u-a"}})")));
         },
         [this] { runTask(Impersonation::end(identity())); }},
    };
    // Six ways out, each online and offline, make twelve passes, each with an app of its own. The
    // offline half concerns only the next user; the way out itself runs with the server reachable.
    for (const WayOut &wayOut : waysOut) {
        for (const bool online : {true, false}) {
            SCOPED_TRACE(std::string(wayOut.name) + (online ? ", online" : ", offline"));
            startNewRun();
            start();
            wayOut.signInFirst();
            fillAsTheFirstUser();
            // Taken after the sign-in, since starting an impersonation raises the generation too
            // and would otherwise be mistaken for the way out.
            const int generation = session().generation();
            wayOut.leave();
            EXPECT_TRUE(pumpUntil([&] { return session().generation() > generation; }));
            expectNothingOfTheFirstUser(online);
            // Signing in as another user leaves the impersonation running. The notifier is not
            // part of m_app, so it is cleared here to keep it out of the next pass.
            if (Impersonation::active())
                impersonationNotifier().setValue(std::nullopt);
            m_app.reset();
        }
    }
}

}  // namespace
}  // namespace vorna::test
