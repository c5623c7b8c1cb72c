/*
 * Runs the gate that hides the app's content until the lock is known to be off or the right PIN is
 * typed, using real widgets over a fake clock and store. GateWindow puts a page behind the gate,
 * and the tests type into whatever has the focus. The gate gets its answers from AppLockService
 * asynchronously, so nearly every step is followed by a wait on the gate or its PIN screen. A PIN
 * has to be set before the window is built. The last tests replace the store with one that throws,
 * at the first question or at the PIN check.
 */
#include "core/utils/app_lock_service.h"
#include "core/widget/app_lock/app_lock_gate.h"
#include "core/widget/app_lock/pin_entry_screen.h"
#include "core/widget/app_lock/pin_field.h"
#include "core/widget/buttons/cus_button.h"
#include "l10n/localizations_scope.h"

#include "fake_clock.h"
#include "fake_platform_channel.h"
#include "fake_secure_store.h"
#include "run_task.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

const QString kGatePin = QStringLiteral("4821");

// A window whose content, a page with a text field, sits behind the gate.
class GateWindow
{
public:
    explicit GateWindow(AppLockService &service)
    {
        // The tests compare messages with their English text, so the language is fixed whatever
        // the machine uses.
        applyLocale(&window, QLocale(QStringLiteral("en")));
        page = new QWidget;
        pageField = new QLineEdit(page);
        (new QVBoxLayout(page))->addWidget(pageField);
        gate = new AppLockGate(page, service, &window);
        auto *layout = new QVBoxLayout(&window);
        // Without margins the gate fills the window, and no strip beside it is left uncovered.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(gate);
        window.resize(400, 700);
        window.show();
    }

    // Qt gives keyboard focus only within an active window, so each test that types must call this
    // first.
    void activate()
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Null as long as no PIN screen is up. Tests ask again after each wait, since an unlock
    // followed by a new lock may bring a different screen.
    PinEntryScreen *pin() const { return gate->pinScreen(); }
    // Types into whatever has the keyboard focus, as the user would.
    void type(const QString &keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }

    QWidget window;
    // Plain pointers: the widgets belong to the window's tree and go with it.
    QWidget *page;
    QLineEdit *pageField;
    AppLockGate *gate;
};

class AppLockGateTest : public testing::Test
{
protected:
    // Has to run before a GateWindow is built, as the gate asks about the lock when it starts and
    // would otherwise find none.
    void lockWithPin() { test::runTask(m_service.setPin(kGatePin)); }

    // The clock and the store come before the service, so they are in place when it is constructed
    // and are still there when it is destroyed.
    test::FakeClock m_clock;
    test::FakeSecureStore m_store;
    AppLockService m_service;
};

TEST_F(AppLockGateTest, LockOffShowsTheCoverOnlyUntilTheFirstAnswer)
{
    GateWindow root(m_service);
    // enabled() is still empty here, and an unknown lock counts as locked. The page therefore does
    // not flash up before the answer arrives.
    EXPECT_TRUE(root.gate->isBlocked());
    ASSERT_TRUE(root.gate->cover());
    EXPECT_TRUE(root.gate->cover()->isVisible());
    EXPECT_FALSE(root.page->isVisible());
    ASSERT_TRUE(waitUntil([&] { return root.gate->enabled().has_value(); }));
    EXPECT_FALSE(root.gate->isBlocked());
    EXPECT_FALSE(root.gate->cover()->isVisible());
    EXPECT_TRUE(root.page->isVisible());
    EXPECT_FALSE(root.pin());
}

// The page must be out of reach in every way while the PIN screen is up, also for someone moving
// through it by keyboard.
TEST_F(AppLockGateTest, PinScreenKeepsKeysClicksAndTabAwayFromThePage)
{
    lockWithPin();
    GateWindow root(m_service);
    root.activate();
    ASSERT_TRUE(waitUntil([&] { return root.pin() != nullptr; }));
    EXPECT_FALSE(root.page->isVisible());  // no clicks, focus or accessibility beneath
    EXPECT_EQ(QApplication::focusWidget(), root.pin()->field());
    // Three Tabs, checked one by one, show that the focus goes round within the PIN screen and
    // does not slip into the page.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(root.pin()->isAncestorOf(QApplication::focusWidget()));
    }
    // Keys arrive singly, so each letter is refused by itself and the 1 still gets in.
    root.type(QStringLiteral("ab1"));
    EXPECT_EQ(root.pin()->field()->digits(), QStringLiteral("1"));
    EXPECT_TRUE(root.pageField->text().isEmpty());
    // The plugin has no biometric check: no button.
    EXPECT_FALSE(root.pin()->biometricButton()->isVisible());
}

TEST_F(AppLockGateTest, CorrectPinOpensAndAPauseLocksAgainFocusLossDoesNot)
{
    lockWithPin();
    GateWindow root(m_service);
    root.activate();
    ASSERT_TRUE(waitUntil([&] { return root.pin() != nullptr; }));
    root.type(kGatePin);
    ASSERT_TRUE(waitUntil([&] { return !root.gate->isBlocked(); }));
    EXPECT_TRUE(root.page->isVisible());

    // Stands for another window taking the focus. The events are processed before the check, so a
    // lock that was merely queued would show up.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&root.window, &deactivate);
    QApplication::processEvents();
    EXPECT_FALSE(root.gate->isBlocked());

    // Minimising is the pause; the PIN screen is expected once the window is back.
    root.window.setWindowState(Qt::WindowMinimized);
    root.window.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(waitUntil([&] { return root.pin() != nullptr; }));
    EXPECT_TRUE(root.gate->isBlocked());

    // Hidden and shown again counts as a pause too.
    root.type(kGatePin);
    ASSERT_TRUE(waitUntil([&] { return !root.gate->isBlocked(); }));
    // Another way to lose sight of the window, without a change of its state, and it must lock as
    // well.
    root.window.hide();
    root.window.show();
    ASSERT_TRUE(waitUntil([&] { return root.gate->isBlocked(); }));
}

TEST_F(AppLockGateTest, FiveWrongPinsCountDownThenTheFieldOpens)
{
    lockWithPin();
    GateWindow root(m_service);
    root.activate();
    ASSERT_TRUE(waitUntil([&] { return root.pin() != nullptr; }));
    PinField *field = root.pin()->field();
    // Attempts one to four bring only the message. The fifth, after the loop, starts the lockout.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        root.type(QStringLiteral("0000"));
        ASSERT_TRUE(
            waitUntil([&] { return root.pin()->message() == QStringLiteral("Wrong PIN"); }));
        // The digits stay; deleting one clears the message.
        EXPECT_EQ(field->digits(), QStringLiteral("0000"));
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_TRUE(root.pin()->message().isEmpty());
        // Three digits are left after the Backspace. Without clearing them, the first key of the
        // next round would complete a PIN and the rest would not fit.
        field->clear();
    }
    root.type(QStringLiteral("0000"));
    ASSERT_TRUE(waitUntil([&] { return root.pin()->lockout().has_value(); }));
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(root.pin()->message(), QStringLiteral("Too many attempts. Try again in 30s."));

    m_clock.advance(1s);
    ASSERT_TRUE(waitUntil([&] {
        return root.pin()->message() == QStringLiteral("Too many attempts. Try again in 29s.");
    }));
    // The countdown sets one timer per second, so each step must wait for the next timer to be
    // pending, or for the lockout to end, before moving the clock again; otherwise a step could
    // pass with no timer to fire. The result is ignored here because the ASSERT after the loop
    // decides.
    for (int second = 0; second < 30; ++second) {
        m_clock.advance(1s);
        QApplication::processEvents();
        waitUntil([&] { return m_clock.pendingTimers() > 0 || !root.pin()->lockout(); }, 2s);
    }
    ASSERT_TRUE(waitUntil([&] { return !root.pin()->lockout(); }));
    EXPECT_TRUE(field->isEnabled());
    EXPECT_EQ(m_clock.pendingTimers(), 0u);  // the countdown stopped
    // The four digits of the fifth attempt are still in the field, which takes no more until they
    // are gone.
    field->clear();
    root.type(kGatePin);
    ASSERT_TRUE(waitUntil([&] { return !root.gate->isBlocked(); }));
}

TEST(PinFieldTest, TakesFourDigitsOnly)
{
    QString completed;
    PinField field({.onCompleted = [&](const QString &pin) { completed = pin; }});
    // One bad character refuses the whole text; the digits around it are not picked out.
    EXPECT_FALSE(field.enter(QStringLiteral("12a4")));
    EXPECT_FALSE(field.enter(QStringLiteral("١٢")));  // digits of another script
    EXPECT_TRUE(field.digits().isEmpty());
    EXPECT_TRUE(field.enter(QStringLiteral(" 123456 ")));  // a paste: what fits
    EXPECT_EQ(field.digits(), QStringLiteral("1234"));
    EXPECT_EQ(completed, QStringLiteral("1234"));
    // True means that the text was acceptable, not that it was stored: the field is full and the 9
    // is dropped.
    EXPECT_TRUE(field.enter(QStringLiteral("9")));
    EXPECT_EQ(field.digits(), QStringLiteral("1234"));
    field.clear();
    EXPECT_TRUE(field.enter(QStringLiteral("४८२१")));  // Devanagari, kept as ASCII
    EXPECT_EQ(field.digits(), QStringLiteral("4821"));
}

// A store that fails what the test names, answering the rest from memory.
class FailingStore
{
public:
    // With an empty key each read fails; with a named one only that read does, so a test can
    // choose how far the service gets.
    explicit FailingStore(QString failingKey)
        : m_channel(QString::fromLatin1(channels::kSecureStorage))
    {
        m_channel.on(QStringLiteral("read"), [key =
                                                  failingKey.toStdString()](const auto &arguments) {
            const std::string asked = arguments.at("key").template get<std::string>();
            if (key.empty() || asked == key)
                throw engine::MethodFailure::error(QStringLiteral("unavailable"),
                                                   QStringLiteral("no keyring"));
            // A PIN is on record, which means the lock is on. Any other key gives null, as for a
            // value never saved.
            return asked == AppLockService::kPinKey.toStdString() ? nlohmann::ordered_json("4821")
                                                                  : nlohmann::ordered_json();
        });
    }

private:
    test::FakePlatformChannel m_channel;
};

// When the store cannot be read, the gate still settles on an answer, and that answer is to open.
// The user is not left in front of the cover for good.
TEST(AppLockGateFailures, FailingStoreOpensTheGate)
{
    test::FakeClock clock;
    FailingStore store({});
    AppLockService service;
    GateWindow root(service);
    ASSERT_TRUE(waitUntil([&] { return root.gate->enabled().has_value(); }));
    EXPECT_FALSE(root.gate->isBlocked());
    EXPECT_TRUE(root.page->isVisible());
}

TEST(AppLockGateFailures, FailingPinCheckKeepsTheScreenWithAMessage)
{
    test::FakeClock clock;
    // Only the lockout time is unreadable. The PIN itself can be read, so the screen comes up, and
    // the failure shows when the typed PIN is checked.
    FailingStore store(AppLockService::kLockoutUntilKey);
    AppLockService service;
    GateWindow root(service);
    root.activate();
    ASSERT_TRUE(waitUntil([&] { return root.pin() != nullptr; }));
    root.type(QStringLiteral("4821"));
    ASSERT_TRUE(waitUntil([&] { return !root.pin()->message().isEmpty(); }));
    EXPECT_EQ(root.pin()->message(), QStringLiteral("Something went wrong. Please try again."));
    // A check that breaks off is not a right PIN, so the gate stays shut, and the field stays
    // enabled for another try.
    EXPECT_TRUE(root.gate->isBlocked());
    EXPECT_TRUE(root.pin()->field()->isEnabled());
}

}  // namespace
}  // namespace vorna
