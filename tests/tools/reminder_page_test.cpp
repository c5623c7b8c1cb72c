// The refill reminder's page: what a fresh store shows, and what every change writes.
#include "features/reminder/presentation/reminder_interval.h"
#include "features/reminder/presentation/reminder_page.h"
#include "features/reminder/presentation/widgets/reminder_days_sheet.h"
#include "features/reminder/reminder_routes.h"

#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"

#include <QComboBox>
#include <QTest>

namespace vorna::test {
namespace {

class ReminderPageTest : public AppFixture
{
protected:
    ReminderPageTest() { addReminderRoutes(m_root->routes); }
    ~ReminderPageTest() override
    {
        // The root goes here rather than with the members, so that settle() runs after the page is
        // gone but before the fixture base is torn down.
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Gives null when the page on top is not a ReminderPage.
    ReminderPage *open()
    {
        m_root->open(kReminderRoute.path());
        return qobject_cast<ReminderPage *>(m_root->navigator->currentPage());
    }
    // The days sheet that is open, not one still sliding out.
    ReminderDaysSheet *openSheet() const
    {
        for (ReminderDaysSheet *sheet : m_root->window.findChildren<ReminderDaysSheet *>()) {
            // A sheet without a frame is skipped too, so null means that no sheet is open. The
            // waits for opening and for closing both rely on that.
            const VornaSheet *frame = VornaSheet::enclosing(sheet);
            if (frame && !frame->isClosed())
                return sheet;
        }
        return nullptr;
    }
    // Opens the custom entry's sheet, types text and confirms.
    void confirmCustom(ReminderPage *page, const QString &text)
    {
        // The custom row is found by its data, so the helper does not depend on where the row
        // stands in the list.
        const int custom = page->intervalBox()->findData(reminder_interval::kCustom);
        page->chooseInterval(page->intervalBox()->itemData(custom).toInt());
        ReminderDaysSheet *sheet = nullptr;
        // The wait also fills in the sheet pointer. A failed ASSERT here leaves only this helper,
        // and the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet()) != nullptr; }));
        sheet->field()->setText(text);
        QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !openSheet(); }));
        AppRootStandIn::settle();
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(ReminderPageTest, AFreshStoreShowsOnEveryThirtyDaysAtNine)
{
    ReminderPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->enabledSwitch()->value());
    EXPECT_EQ(page->intervalBox()->currentText(), u"Every 30 days");
    EXPECT_EQ(page->timeText(), u"09:00");
    EXPECT_TRUE(page->timeCard()->isVisible());
    EXPECT_EQ(page->intervalBox()->count(), 5);
    // The custom row is the last of the five and carries the current days even while another row
    // is selected.
    EXPECT_EQ(page->intervalBox()->itemText(4), u"Custom (Every 30 days)");
    // Opening schedules and stores nothing.
    EXPECT_FALSE(m_storage.getReminderConfirmedByUser());
}

TEST_F(ReminderPageTest, AStoredIntervalOutsideTheChoicesShowsAsCustom)
{
    // Stored before the page opens, so this covers what the page reads at the start. Ten days has
    // no row of its own.
    m_storage.setReminderIntervalDays(10);
    ReminderPage *page = open();
    EXPECT_EQ(page->intervalBox()->currentText(), u"Custom (Every 10 days)");
}

TEST_F(ReminderPageTest, TheCustomDaysAreClampedAndUnreadableOnesAreThirty)
{
    ReminderPage *page = open();
    // The rows run in order on one page, so each starts from the days the last one left. "abc"
    // follows 0 and still gives 30, which shows a fixed fallback and not the previous value. 30
    // and 14 have their own rows, so they show without "Custom".
    const struct
    {
        const char *typed;
        int days;
        const char *shown;
    } cases[] = {{"400", 365, "Custom (Every 365 days)"},
                 {"-5", 0, "Custom (Every 0 days)"},
                 {"abc", 30, "Every 30 days"},
                 {"", 30, "Every 30 days"},
                 {"14", 14, "Every 14 days"},
                 {" 45 ", 45, "Custom (Every 45 days)"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.typed);
        confirmCustom(page, QString::fromLatin1(row.typed));
        EXPECT_EQ(page->intervalDays(), row.days);
        EXPECT_EQ(m_storage.getReminderIntervalDays(), row.days);
        EXPECT_EQ(page->intervalBox()->currentText(), QString::fromLatin1(row.shown));
    }
}

TEST_F(ReminderPageTest, CancellingTheCustomSheetChangesNothing)
{
    ReminderPage *page = open();
    page->chooseInterval(reminder_interval::kCustom);
    ReminderDaysSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet()) != nullptr; }));
    EXPECT_EQ(sheet->field()->text(), u"30");
    // Differs from the 30 in force, so a cancel that saved would show up below.
    sheet->field()->setText(QStringLiteral("3"));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !openSheet(); }));
    AppRootStandIn::settle();
    EXPECT_EQ(page->intervalDays(), 30);
    EXPECT_FALSE(m_storage.getReminderConfirmedByUser());
    EXPECT_EQ(page->intervalBox()->currentText(), u"Every 30 days");
}

TEST_F(ReminderPageTest, EveryChangeStoresTheSettingsTextsAndTheConfirmation)
{
    ReminderPage *page = open();
    // One click must write at once: the setting, the confirmation and the notification texts.
    QTest::mouseClick(page->enabledSwitch(), Qt::LeftButton);
    EXPECT_FALSE(page->enabled());
    EXPECT_FALSE(m_storage.getReminderEnabled());
    EXPECT_TRUE(m_storage.getReminderConfirmedByUser());
    EXPECT_FALSE(page->timeCard()->isVisible());
    EXPECT_EQ(m_storage.getReminderNotificationTitle(), u"Gas cylinder reminder");

    QTest::mouseClick(page->enabledSwitch(), Qt::LeftButton);
    EXPECT_TRUE(m_storage.getReminderEnabled());
    EXPECT_TRUE(page->timeCard()->isVisible());

    // The language changes before the next settings do, so the title stored with them must come
    // out in Nepali.
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    page->chooseInterval(7);
    page->setTime(18, 5);
    EXPECT_EQ(m_storage.getReminderIntervalDays(), 7);
    EXPECT_EQ(m_storage.getReminderHour(), 18);
    EXPECT_EQ(m_storage.getReminderMinute(), 5);
    // The minute 5 is padded to "05". The time keeps Western digits in Nepali, while the
    // interval's text below uses Nepali ones.
    EXPECT_EQ(page->timeText(), u"18:05");
    EXPECT_EQ(page->timeCard()->accessibleName(), u"समय (२४-घण्टा) 18:05");
    EXPECT_EQ(m_storage.getReminderNotificationTitle(), u"ग्याँस सिलिन्डर अनुस्मारक");
    EXPECT_EQ(page->intervalBox()->currentText(), u"हरेक ७ दिन");
}

}  // namespace
}  // namespace vorna::test
