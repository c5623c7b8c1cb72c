/*
 * Exercises the state holder, its subscriptions, the lifetime guard and the session-expired
 * counter with no event loop turning. Two small holders differ only in whether their state has an
 * equality operator, which decides whether an equal emit is published. Listeners append to local
 * vectors or counters, and the expectations follow the emit directly, because a holder notifies
 * its listeners before emit returns.
 */
#include "core/bloc/cubit.h"
#include "core/bloc/lifetime_guard.h"
#include "core/session/session_expired_notifier.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Count
{
    int value = 0;
    bool operator==(const Count &) const = default;
};

// set() hands every value on to emit() unfiltered, so a repeated value that goes missing in the
// tests was dropped by the base class.
class CountCubit final : public vorna::Cubit<Count>
{
public:
    CountCubit()
        : Cubit<Count>(Count{})
    {}
    void set(int value) { emit(Count{value}); }
};

// A state without equality: every emit is published.
struct Tick
{
    int value = 0;
};

class TickCubit final : public vorna::Cubit<Tick>
{
public:
    TickCubit()
        : Cubit<Tick>(Tick{})
    {}
    void tick(int value) { emit(Tick{value}); }
};

TEST(CubitTest, StatesThatCompareByValuePublishOnlyWhenTheyChange)
{
    CountCubit cubit;
    std::vector<int> seen;
    // The subscription has to be kept in a variable, since listening ends when it is destroyed.
    // Listening does not replay the current state either, so the record starts with the first
    // change.
    const auto subscription =
        cubit.listen([&](const Count &state) { seen.push_back(state.value); });
    cubit.set(0);  // equal to the initial state
    cubit.set(1);
    cubit.set(1);
    cubit.set(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(cubit.state().value, 2);
}

TEST(CubitTest, StatesWithoutEqualityArePublishedEveryTime)
{
    TickCubit cubit;
    int published = 0;
    const auto subscription = cubit.listen([&](const Tick &) { ++published; });
    // This equals the initial value, and the next call equals this one. With an equality operator
    // the count would stay 0, and here it reaches 2.
    cubit.tick(0);
    cubit.tick(0);
    EXPECT_EQ(published, 2);
}

TEST(CubitTest, AClosedHolderIgnoresEmitWithoutAnError)
{
    CountCubit cubit;
    int published = 0;
    const auto subscription = cubit.listen([&](const Count &) { ++published; });
    cubit.close();
    EXPECT_TRUE(cubit.isClosed());
    // Closing ends the subscriptions already handed out, and the refused emit below leaves the
    // state at its last value as well.
    EXPECT_FALSE(subscription.isActive());
    EXPECT_NO_THROW(cubit.set(5));
    EXPECT_EQ(cubit.state().value, 0);
    EXPECT_EQ(published, 0);
    EXPECT_FALSE(cubit.listen([](const Count &) {}).isActive());
}

TEST(CubitTest, ASubscriptionListensWhileItLives)
{
    CountCubit cubit;
    std::vector<int> seen;
    {
        auto subscription = cubit.listen([&](const Count &state) { seen.push_back(state.value); });
        cubit.set(1);
        // The move hands the registration over, so the source turns inactive while the listener
        // goes on hearing through the new variable. That one dies with the block, which is why 3
        // is not heard.
        vorna::Subscription moved = std::move(subscription);
        EXPECT_FALSE(subscription.isActive());
        EXPECT_TRUE(moved.isActive());
        cubit.set(2);
    }
    cubit.set(3);
    // The negated value would make a call after the cancel show up as -4.
    auto cancelled = cubit.listen([&](const Count &state) { seen.push_back(-state.value); });
    cancelled.cancel();
    cubit.set(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    {
        QObject context;
        // Bound to a context object, the listener needs no kept subscription and ends when the
        // context is destroyed. The factor of ten tells the listeners apart: 5 is recorded as 50,
        // and 6 leaves no 60.
        cubit.listen(&context, [&](const Count &state) { seen.push_back(state.value * 10); });
        cubit.set(5);
    }
    cubit.set(6);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 50}));
}

TEST(CubitTest, ListenersMayChangeTheListenersOrDestroyTheHolderWhileBeingNotified)
{
    auto cubit = std::make_unique<CountCubit>();
    std::vector<std::string> calls;
    // Both are declared ahead of the listeners because those capture them by reference. An empty
    // subscription is inactive, which the first listener relies on to add its extra listener only
    // once.
    vorna::Subscription second;
    vorna::Subscription added;
    auto first = cubit->listen([&](const Count &state) {
        calls.push_back("first " + std::to_string(state.value));
        second.cancel();  // removed before its turn: not called
        if (!added.isActive())
            added = cubit->listen([&](const Count &) { calls.push_back("added"); });
    });
    second = cubit->listen([&](const Count &) { calls.push_back("second"); });
    // Listeners run in the order they were added. In the first round "added" joins too late to be
    // called, and in the second its turn would come after this one, which by then has destroyed
    // the holder.
    auto destroyer = cubit->listen([&](const Count &state) {
        calls.push_back("destroyer " + std::to_string(state.value));
        if (state.value == 2)
            cubit.reset();
    });
    cubit->set(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "destroyer 1"}));
    cubit->set(2);  // destroys the holder in the middle of its own notification
    EXPECT_EQ(cubit, nullptr);
    // "added" came after the destroyer and is not called by a holder that is gone.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first 1", "destroyer 1", "first 2", "destroyer 2"}));
    // Subscriptions that outlive their holder end quietly.
    EXPECT_FALSE(first.isActive());
    // Cancelling must stay harmless when the holder it was registered with no longer exists.
    first.cancel();
}

TEST(LifetimeGuardTest, AGuardIsAliveWhileItsOwnerLives)
{
    // A guard made without an owner counts as not alive from the start.
    EXPECT_FALSE(vorna::LifetimeGuard().alive());

    auto cubit = std::make_unique<CountCubit>();
    const vorna::LifetimeGuard holderGuard = cubit->lifetime();
    EXPECT_TRUE(holderGuard);
    cubit->close();
    EXPECT_TRUE(holderGuard);  // closed is not gone: emit is then the safe no-op
    cubit.reset();
    EXPECT_FALSE(holderGuard);

    auto page = std::make_unique<QObject>();
    const vorna::LifetimeGuard pageGuard(page.get());
    EXPECT_TRUE(pageGuard);
    page.reset();
    EXPECT_FALSE(pageGuard);
}

TEST(SessionExpiredNotifierTest, EachNotifyAddsOneAndNotifies)
{
    vorna::SessionExpiredNotifier notifier;
    std::vector<int> heard;
    const auto subscription = notifier.listen([&](int value) { heard.push_back(value); });
    EXPECT_EQ(notifier.value(), 0);
    // notify() returns the value from before the step, while listeners hear the new one: it
    // returns 0 and 1, they hear 1 and 2.
    EXPECT_EQ(notifier.notify(), 0);
    EXPECT_EQ(notifier.notify(), 1);
    EXPECT_EQ(notifier.value(), 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    // The accessor must give the same object on each call, or a listener and a notifier could miss
    // each other.
    EXPECT_EQ(&vorna::sessionExpiredNotifier(), &vorna::sessionExpiredNotifier());
}

}  // namespace
