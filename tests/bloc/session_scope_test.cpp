// The session scope on its own: holders made on lookup, an end that drops them whole, the
// persisted entries and the records of the user, and holders that outlive the pages using
// them.
#include "core/bloc/cubit.h"
#include "core/bloc/persisted_state_store.h"
#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/utils/json_file_store.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorna {
namespace {

// A holder of the user that counts the instances alive.
class Basket final : public Cubit<int>
{
public:
    // The counter belongs to the caller. It tells the tests when a holder is really destroyed, as
    // opposed to merely closed.
    explicit Basket(int *alive)
        : Cubit<int>(0)
        , m_alive(alive)
    {
        ++*m_alive;
    }
    ~Basket() override { --*m_alive; }

    void put(int items) { emit(items); }

private:
    int *m_alive;
};

struct DevicePreference
{
    static constexpr bool keptAcrossUsers = true;
};
// Checked while compiling: a type counts as kept only if it declares the flag, and an ordinary
// holder does not.
static_assert(KeptAcrossUsers<DevicePreference>);
static_assert(!KeptAcrossUsers<Basket>);

class SessionScopeTest : public testing::Test
{
protected:
    SessionScopeTest()
        : m_store(PersistedStateStore::open(m_folder.path()))
    {
        ProviderScope &scope = ProviderScope::of(&m_root);
        scope.provide(&m_session);
        // The scope is offered twice, as a plain value and as the session that supplies holders to
        // lookups from the widgets.
        scope.provideSession(&m_session);
        m_session.provideLazy<Basket>([this] { return std::make_unique<Basket>(&m_alive); });
        m_session.keepStoredKey(QStringLiteral("LanguageCubit"));
        // Asked for when a session ends, so it names the page of that moment. The pointer turns
        // null once the page is deleted.
        m_session.setOutgoing([this] { return std::vector<QPointer<QObject>>{m_page.data()}; });
    }
    ~SessionScopeTest() override { PersistedStateStore::close(); }

    // No event loop runs in a test, so deferred deletions have to be sent by hand. Several turns
    // catch deletions that follow from earlier ones.
    static void settle()
    {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    QTemporaryDir m_folder;
    JsonFileStore &m_store;
    QWidget m_root;
    // The root owns the page. The guarded pointer lets a test delete the page earlier.
    QPointer<QWidget> m_page = new QWidget(&m_root);
    SessionScope m_session;
    int m_alive = 0;
};

TEST_F(SessionScopeTest, MakesAHolderOnItsFirstLookupAndOnceAPerSession)
{
    // made() only looks, while the read below creates the holder.
    EXPECT_EQ(m_session.made<Basket>(), nullptr);
    Basket &basket = read<Basket>(m_page);
    EXPECT_EQ(&read<Basket>(&m_root), &basket);
    EXPECT_EQ(m_session.made<Basket>(), &basket);
    EXPECT_EQ(m_session.madeCount(), 1);
    EXPECT_EQ(m_alive, 1);
    EXPECT_EQ(ProviderScope::find<double>(m_page), nullptr) << "only what the session offers";
    EXPECT_EQ(m_session.providedTypes(), std::vector<std::type_index>{typeid(Basket)});
}

TEST_F(SessionScopeTest, AnEndDropsTheHoldersTheUsersEntriesAndRunsEveryStep)
{
    Basket &first = read<Basket>(m_page);
    first.put(3);
    int heard = 0;
    // Bound to the page, which outlives the end of the session, so the silence checked later comes
    // from the closed holder and not from a lost listener.
    first.listen(m_page, [&](const int &) { ++heard; });
    // Only the key that the fixture marked as kept survives the end, and this one is not marked.
    m_store.write(QStringLiteral("OrderCubit"), "a's dealer");
    m_store.write(QStringLiteral("LanguageCubit"), "ne");
    QStringList steps;
    m_session.onEnd([&] { steps << QStringLiteral("log"); });
    // Placed between two recording steps to show that the one after it still runs.
    m_session.onEnd([] { throw std::runtime_error("a cache that is gone"); });
    m_session.onEnd([&] { steps << QStringLiteral("tiles"); });
    std::vector<int> generations;
    const Subscription ended =
        m_session.listenEnded([&](const int &generation) { generations.push_back(generation); });

    endSession(m_page);
    EXPECT_EQ(steps, (QStringList{"log", "tiles"})) << "a failing step stops no other";
    EXPECT_EQ(generations, std::vector<int>{1});
    EXPECT_EQ(m_session.generation(), 1);
    EXPECT_EQ(m_session.madeCount(), 0);
    EXPECT_EQ(m_store.keys(), QStringList{"LanguageCubit"});
    EXPECT_FALSE(m_store.hasPendingChanges()) << "written at once";
    // The page still on the stack may use its holder, closed.
    EXPECT_TRUE(first.isClosed());
    first.put(5);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(first.state(), 3);

    // The next user's holder starts at 0, not at the 3 left in the old one. The old holder is
    // closed but still there for the page, so two instances are alive.
    Basket &next = read<Basket>(&m_root);
    EXPECT_EQ(next.state(), 0);
    EXPECT_FALSE(next.isClosed());
    EXPECT_EQ(m_alive, 2);
}

TEST_F(SessionScopeTest, TheDroppedHoldersGoOnlyOnceTheOutgoingPagesAreGone)
{
    read<Basket>(m_page);
    endSession(m_page);
    // Events are processed while the page still exists, to show that the holder waits for the page
    // and not just for the next turn.
    settle();
    EXPECT_EQ(m_alive, 1) << "the page is still there";
    EXPECT_EQ(m_session.retiredCount(), 1);
    m_page->deleteLater();
    settle();
    EXPECT_EQ(m_alive, 0);
    EXPECT_EQ(m_session.retiredCount(), 0);

    // A session that made nothing leaves nothing to destroy.
    endSession(&m_root);
    EXPECT_EQ(m_session.retiredCount(), 0);
    // An end counts even when the session had made no holder.
    EXPECT_EQ(m_session.generation(), 2);
}

TEST_F(SessionScopeTest, NothingOfTheSessionIsMadeWhileItEndsAndWithoutAScopeNothingEnds)
{
    // Starts as something other than null, so a null afterwards proves both that the step ran and
    // that the lookup gave nothing.
    void *madeDuringTheEnd = &m_alive;
    m_session.onEnd([&] { madeDuringTheEnd = m_session.find(typeid(Basket)); });
    read<Basket>(m_page);
    endSession(m_page);
    EXPECT_EQ(madeDuringTheEnd, nullptr);

    QWidget elsewhere;
    // Neither a widget without a scope nor a null widget ends anything, so the generation stays at
    // 1.
    endSession(&elsewhere);
    endSession(nullptr);
    EXPECT_EQ(m_session.generation(), 1);
}

TEST_F(SessionScopeTest, TheScopeDestroysWhatItStillHolds)
{
    {
        // The page is still alive, so end() sets the first holder aside without destroying it, and
        // the second lookup makes another. That gives two instances, and the scope's destructor
        // has to destroy both.
        SessionScope session;
        session.provideLazy<Basket>([this] { return std::make_unique<Basket>(&m_alive); });
        session.find(typeid(Basket));
        session.setOutgoing([this] { return std::vector<QPointer<QObject>>{m_page.data()}; });
        session.end();
        session.find(typeid(Basket));
        EXPECT_EQ(m_alive, 2);
    }
    EXPECT_EQ(m_alive, 0);
}

}  // namespace
}  // namespace vorna
