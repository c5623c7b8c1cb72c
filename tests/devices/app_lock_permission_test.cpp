// The app lock page over the real lock service and secure store, and the permissions page
// over reads the test answers.
#include "core/navigation/core_routes.h"
#include "features/app_lock/app_lock_routes.h"
#include "features/app_lock/presentation/app_lock_page.h"
#include "features/app_lock/presentation/lock_switch_row.h"
#include "features/app_lock/presentation/set_pin_sheet.h"
#include "features/permission/permission_routes.h"
#include "features/permission/presentation/permission_page.h"
#include "features/permission/presentation/permission_row.h"

#include "core/navigation/core_routes.h"
#include "core/utils/app_lock_service.h"
#include "core/widget/app_lock/pin_field.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "run_task.h"

#include <QTest>

namespace vorna::test {
namespace {

// The destructor drops the root, and with it the window and pages, and then settles while the
// AppFixture base still exists, so work left over from the page can still reach the fixture's
// clock and stores.
class AppLockPageTest : public AppFixture
{
protected:
    AppLockPageTest()
    {
        addAppLockRoutes(m_root->routes);
        m_root->window.resize(800, 900);
        m_root->window.show();
    }
    ~AppLockPageTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Null while another kind of page, or none, is current; open() relies on this while the
    // navigation is under way.
    AppLockPage *page() const
    {
        return qobject_cast<AppLockPage *>(m_root->navigator->currentPage());
    }
    // Waiting for loading to end matters because enabled() has a meaning only once the stored lock
    // state has been read.
    void open()
    {
        m_root->open(kAppLockRoute.path());
        ASSERT_TRUE(waitUntil([this] { return page() && !page()->loading(); }));
    }
    // Nothing is pressed after the digits: the fourth one completes the entry and moves the sheet
    // on.
    static void enter(SetPinSheet *sheet, const char *pin)
    {
        QTest::keyClicks(sheet->field(), QString::fromLatin1(pin));
    }
    bool stored(const QString &key) const { return m_secure.has(key); }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

// Entries go 1234, 4321, then 1234 twice. The mismatch throws away the first PIN as well, so the
// sheet returns to its first step and two more entries are needed. The lock must stay off until a
// matching pair has been stored.
TEST_F(AppLockPageTest, APinIsAskedTwiceAndAMismatchStartsOver)
{
    open();
    EXPECT_FALSE(page()->enabled());
    QTest::mouseClick(page()->lockRow()->toggle(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<SetPinSheet>() != nullptr; }));
    SetPinSheet *sheet = openSheet<SetPinSheet>();
    EXPECT_EQ(sheet->titleText()->text(), QStringLiteral("Set a PIN"));
    enter(sheet, "1234");
    EXPECT_EQ(sheet->titleText()->text(), QStringLiteral("Confirm PIN"));
    EXPECT_TRUE(sheet->field()->digits().isEmpty());
    enter(sheet, "4321");
    EXPECT_EQ(sheet->titleText()->text(), QStringLiteral("Set a PIN"));
    EXPECT_FALSE(sheet->errorText()->isHidden());
    EXPECT_EQ(sheet->errorText()->text(), QStringLiteral("PINs don't match. Try again."));
    EXPECT_FALSE(page()->enabled());

    enter(sheet, "1234");
    // The error stays up after the mismatch and is gone once a new first PIN has been entered.
    EXPECT_TRUE(sheet->errorText()->isHidden());
    enter(sheet, "1234");
    // Saving is asynchronous, so the test waits for the page to report the lock as on before it
    // looks into the store.
    ASSERT_TRUE(waitUntil([this] { return page()->enabled(); }));
    EXPECT_EQ(m_secure.value(AppLockService::kPinKey), QStringLiteral("1234"));
    EXPECT_TRUE(page()->lockRow()->toggle()->value());
    EXPECT_EQ(page()->saveStatus(), SaveStatus::idle);
}

TEST_F(AppLockPageTest, DismissingTheSheetStoresNothingAndAFailedDisableKeepsTheLockOn)
{
    open();
    QTest::mouseClick(page()->lockRow()->toggle(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<SetPinSheet>() != nullptr; }));
    QTest::keyClick(openSheet<SetPinSheet>(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([] { return openSheet<SetPinSheet>() == nullptr; }));
    // That nothing was written cannot be waited for, so pending work gets the chance to run first;
    // otherwise a late write could slip past the checks below.
    AppRootStandIn::settle();
    EXPECT_FALSE(page()->enabled());
    EXPECT_FALSE(stored(AppLockService::kPinKey));

    // The PIN is set through the service, behind the page's back. Popping and opening again builds
    // a page that reads the new state, so the test starts from an enabled lock without typing.
    runTask(appLockService().setPin(QStringLiteral("1234")));
    m_root->navigator->pop();
    open();
    ASSERT_TRUE(page()->enabled());
    // Turning the lock off means deleting the PIN. When the delete fails, the PIN is still stored,
    // so the page and its switch must go on showing the lock as on.
    m_secure.failDeletes(true);
    QTest::mouseClick(page()->lockRow()->toggle(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return page()->saveStatus() == SaveStatus::failed; }));
    EXPECT_TRUE(page()->enabled());
    EXPECT_TRUE(page()->lockRow()->toggle()->value());
    EXPECT_EQ(m_secure.value(AppLockService::kPinKey), QStringLiteral("1234"));

    m_secure.failDeletes(false);
    // The retry repeats the failed disable without another tap on the switch; a second tap is not
    // needed to reach the off state.
    page()->statusBar()->args().onRetry();
    ASSERT_TRUE(waitUntil([this] { return !page()->enabled(); }));
    EXPECT_EQ(page()->saveStatus(), SaveStatus::idle);
    EXPECT_FALSE(stored(AppLockService::kPinKey));
}

// The page in each test is a local whose parent is the root's window. It is destroyed when the
// test body ends, before this destructor deletes the window, so the window does not delete it a
// second time.
class PermissionPageTest : public AppFixture
{
protected:
    ~PermissionPageTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

QCoro::Task<PermissionStatus> answer(PermissionStatus status)
{
    co_return status;
}

// The two seconds pass on the fixture's clock, so the answer arrives only when a test advances
// m_clock.
QCoro::Task<PermissionStatus> late(PermissionStatus status)
{
    co_await Clock::current().sleep(std::chrono::seconds(2));
    co_return status;
}

// The tests advance the clock by 3 seconds at most, so the hour does not end within them. The
// value after it is granted, which could not be confused with the notDecided group expected for a
// read that gave no answer.
QCoro::Task<PermissionStatus> never()
{
    co_await Clock::current().sleep(std::chrono::hours(1));
    co_return PermissionStatus::granted;
}

// Restricted counts as blocked, where the system settings are the way out, and limited counts as
// granted, which needs no button. The notification read is still asleep when the page gives up on
// it, so its row is treated as not decided and offers Allow.
TEST_F(PermissionPageTest, StatusesAreGroupedAndALateReadIsNotSet)
{
    PermissionPage page({.location = [] { return answer(PermissionStatus::restricted); },
                         .notification = [] { return never(); },
                         .camera = [] { return answer(PermissionStatus::limited); }},
                        &m_root->window);
    page.show();
    EXPECT_TRUE(page.notifier().loading());
    // Three seconds are enough for the page to stop waiting for a read, though the read itself
    // would sleep for an hour.
    m_clock.advance(std::chrono::seconds(3));
    ASSERT_TRUE(waitUntil([&] { return !page.notifier().loading(); }));
    EXPECT_EQ(page.locationRow()->group(), PermissionGroup::blocked);
    EXPECT_EQ(page.locationRow()->actionButton()->args().labelKey.read(&page), QStringLiteral("Open settings"));
    EXPECT_EQ(page.notificationRow()->group(), PermissionGroup::notDecided);
    EXPECT_EQ(page.notificationRow()->actionButton()->args().labelKey.read(&page), QStringLiteral("Allow"));
    EXPECT_EQ(page.cameraRow()->group(), PermissionGroup::granted);
    EXPECT_TRUE(page.cameraRow()->actionButton()->isHidden());
}

// The page's own first read sleeps for 2 seconds and then says denied, while the refresh started
// here gets granted at once. The older answer arrives last and must not overwrite the newer one.
TEST_F(PermissionPageTest, TheNewestRefreshWins)
{
    int reads = 0;
    PermissionPage page({.location =
                             [&reads]() -> QCoro::Task<PermissionStatus> {
                                 // The first read answers last.
                                 if (reads++ == 0)
                                     return late(PermissionStatus::denied);
                                 return answer(PermissionStatus::granted);
                             },
                         .notification = [] { return answer(PermissionStatus::granted); },
                         .camera = [] { return answer(PermissionStatus::granted); }},
                        &m_root->window);
    launch(page.notifier().refresh());
    // The clock has not moved yet, so loading can end here only through the second refresh.
    ASSERT_TRUE(waitUntil([&] { return !page.notifier().loading(); }));
    EXPECT_EQ(page.notifier().locationStatus(), PermissionStatus::granted);
    // This wakes the first read; settling then lets its denied answer be delivered before the
    // status is checked again.
    m_clock.advance(std::chrono::seconds(2));
    AppRootStandIn::settle();
    EXPECT_EQ(page.notifier().locationStatus(), PermissionStatus::granted);
}

}  // namespace
}  // namespace vorna::test
