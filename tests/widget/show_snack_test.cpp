/*
 * Checks where a message appears, how long it stays and what removes it. A message sent from the
 * page becomes a snack bar, found through that page; one sent from the content of an open sheet
 * becomes a toast, found with currentToast(). Tests advance a fake clock to run out display times
 * and call settle() before counting panels, because a removed panel can remain a child until its
 * deferred deletion is delivered. The clock is declared before the window and so outlives it and
 * its children.
 */
#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "fake_clock.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

using namespace vorna;
using namespace std::chrono_literals;

class ShowSnack : public testing::Test
{
protected:
    ShowSnack()
    {
        m_window.resize(480, 640);
        // The window owns the page as its parent, so the plain pointer needs no delete.
        m_page = new QWidget(&m_window);
        m_page->setGeometry(m_window.rect());
        m_window.show();
    }
    // The body runs before the members are destroyed, so pending deletions are carried out while
    // the window and the clock still exist.
    ~ShowSnack() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    VornaSheet *openSheet()
    {
        auto *content = new QWidget;
        content->setMinimumHeight(120);
        return VornaSheet::open(m_page, content);
    }

    // Deletes what deleteLater left behind, so the lookups see the screen as it is.
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    test::FakeClock m_clock;
    QWidget m_window;
    QWidget *m_page = nullptr;
};

TEST_F(ShowSnack, TwoQuickCallsShowOnlyTheSecond)
{
    showSnack(m_page, QStringLiteral("first"), SnackType::error);
    showSnack(m_page, QStringLiteral("second"), SnackType::success);
    // Without this the replaced panel could still be a child of the window and be counted below.
    settle();
    const auto bars = m_window.findChildren<SnackPanel *>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first()->message(), QStringLiteral("second"));
    EXPECT_EQ(currentSnackBar(m_page), bars.first());
    EXPECT_EQ(currentToast(), nullptr);
}

TEST_F(ShowSnack, DurationsAndCloseIconOfSnackBars)
{
    showSnack(m_page, QStringLiteral("saved"), SnackType::success);
    ASSERT_TRUE(currentSnackBar(m_page));
    EXPECT_FALSE(currentSnackBar(m_page)->isClosable());
    // Success bars last 4 s: at 3999 ms the bar must still be there, and one millisecond later it
    // must be gone.
    m_clock.advance(3999ms);
    settle();
    EXPECT_TRUE(currentSnackBar(m_page));
    m_clock.advance(1ms);
    settle();
    EXPECT_FALSE(currentSnackBar(m_page));

    showSnack(m_page, QStringLiteral("failed"), SnackType::error);
    ASSERT_TRUE(currentSnackBar(m_page));
    EXPECT_TRUE(currentSnackBar(m_page)->isClosable());
    // An hour on the clock shows that an error bar has no time limit, which is why it gets a close
    // icon and the success bar does not.
    m_clock.advance(3600s);
    settle();
    ASSERT_TRUE(currentSnackBar(m_page));
    SnackPanel *bar = currentSnackBar(m_page);
    // The icon is an area of the panel, not a widget, so the click goes to the bar at the centre
    // of closeRect().
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->closeRect().center());
    settle();
    EXPECT_FALSE(currentSnackBar(m_page));
}

TEST_F(ShowSnack, ActionShowsOnlyWithLabelAndCallbackAndKeepsTheBar)
{
    struct Case
    {
        QString label;
        bool withCallback;
        bool shown;
    };
    // An action needs both parts: a label without a callback, or a callback without a label,
    // leaves a bar with no action.
    const Case cases[] = {
        {QStringLiteral("Settings"), true, true},
        {QStringLiteral("Settings"), false, false},
        {QString(), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString() + (c.withCallback ? " +cb" : ""));
        int runs = 0;
        SnackOptions options{.actionLabel = c.label};
        if (c.withCallback)
            options.actionOnPressed = [&runs] { ++runs; };
        showSnack(m_page, QStringLiteral("denied"), SnackType::warning, options);
        SnackPanel *bar = currentSnackBar(m_page);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->hasAction(), c.shown);
        if (c.shown) {
            m_clock.advance(10s);
            settle();
            ASSERT_EQ(currentSnackBar(m_page), bar);  // stays past its duration
            // A press runs the callback once and also removes the bar, which the clock alone did
            // not do.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionRect().center());
            settle();
            EXPECT_EQ(runs, 1);
            EXPECT_FALSE(currentSnackBar(m_page));
        }
    }
}

TEST_F(ShowSnack, ErrorToastOverASheetStaysUntilTheSheetCloses)
{
    VornaSheet *sheet = openSheet();
    // The widget passed in decides the kind of message: the sheet's content gives a toast, while
    // the page under it gets no bar.
    showSnack(sheet->content(), QStringLiteral("server said no"), SnackType::error);
    ASSERT_TRUE(currentToast());
    EXPECT_EQ(currentToast()->y(), 0);
    EXPECT_FALSE(currentSnackBar(m_page));
    m_clock.advance(60s);
    EXPECT_TRUE(currentToast());
    sheet->closeSheet();
    // There is no settle() before this check: the toast must stop being current when closeSheet()
    // is called, not when its panel is deleted.
    EXPECT_EQ(currentToast(), nullptr);
}

TEST_F(ShowSnack, AToastGoesWhenTheUserDismissesTheSheet)
{
    struct Case
    {
        const char *name;
        std::function<void(VornaSheet *)> dismiss;
    };
    const Case cases[] = {
        {"escape", [](VornaSheet *sheet) { QTest::keyClick(sheet, Qt::Key_Escape); }},
        {"scrim",
         [](VornaSheet *sheet) {
             // The point is in the sheet widget's coordinates, 5 px from the left edge and about
             // halfway down the 640 px window, on the scrim and not on the content.
             QTest::mouseClick(sheet, Qt::LeftButton, {}, {5, 300});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VornaSheet *sheet = openSheet();
        showSnack(sheet->content(), QStringLiteral("server said no"), SnackType::error);
        ASSERT_TRUE(currentToast());
        c.dismiss(sheet);
        EXPECT_EQ(currentToast(), nullptr);
        // The closing sheet is no pop-up route any more: its page shows the next message.
        showSnack(sheet->content(), QStringLiteral("after"), SnackType::error);
        EXPECT_EQ(currentToast(), nullptr);
        ASSERT_TRUE(currentSnackBar(m_page));
        EXPECT_EQ(currentSnackBar(m_page)->message(), QStringLiteral("after"));
        // Deletes the panels removed in this round before the next case opens its own sheet.
        settle();
    }
}

TEST_F(ShowSnack, TwoQuickCallsOverASheetShowOnlyTheSecondToast)
{
    VornaSheet *sheet = openSheet();
    showSnack(sheet->content(), QStringLiteral("first"), SnackType::error);
    showSnack(sheet->content(), QStringLiteral("second"), SnackType::error);
    settle();
    const auto panels = m_window.findChildren<SnackPanel *>();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels.first(), currentToast());
    EXPECT_EQ(currentToast()->message(), QStringLiteral("second"));
    // A sheet opened over it leaves the toast on top.
    VornaSheet *over = openSheet();
    // Qt keeps child widgets in stacking order with the topmost last, so a higher index means that
    // the toast is drawn above the new sheet.
    const QWidgetList stack = m_window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    EXPECT_GT(stack.indexOf(currentToast()), stack.indexOf(over));
    // Closing the upper sheet must leave the toast alone, because it was sent from the content of
    // the lower one.
    over->closeSheet();
    EXPECT_TRUE(currentToast());  // the toast belongs to the first sheet
    sheet->closeSheet();
    EXPECT_FALSE(currentToast());
}

TEST_F(ShowSnack, SuccessToastGoesAfterFourSeconds)
{
    VornaSheet *sheet = openSheet();
    showSnack(sheet->content(), QStringLiteral("done"), SnackType::success);
    // Toasts share the limit of success snack bars: still there at 3999 ms, gone at 4000.
    m_clock.advance(3999ms);
    EXPECT_TRUE(currentToast());
    m_clock.advance(1ms);
    EXPECT_EQ(currentToast(), nullptr);
    sheet->closeSheet();
}

TEST_F(ShowSnack, LateTimersAndClosingSheetsRemoveOnlyTheirOwnToast)
{
    VornaSheet *sheet = openSheet();
    showSnack(sheet->content(), QStringLiteral("one"), SnackType::success);
    m_clock.advance(2s);
    // Replaces the first toast at 2 s, half way through its 4 s. The second is an error and has no
    // time limit, so if it vanished later, the first one's timer would be the cause.
    showSnack(sheet->content(), QStringLiteral("two"), SnackType::error);
    SnackPanel *second = currentToast();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->message(), QStringLiteral("two"));
    settle();
    EXPECT_EQ(m_window.findChildren<SnackPanel *>().size(), 1);
    // The clock reaches 7 s, well past the 4 s at which the first toast was due to go.
    m_clock.advance(5s);  // the first toast's timer is due and must do nothing
    EXPECT_EQ(currentToast(), second);
    sheet->closeSheet();
    EXPECT_EQ(currentToast(), nullptr);
}

TEST_F(ShowSnack, AToastLeavesThePagesSnackBarAlone)
{
    showSnack(m_page, QStringLiteral("below"), SnackType::error);
    // The pointer is kept to prove that the very same bar survives the toast, not an equal one put
    // up again.
    SnackPanel *bar = currentSnackBar(m_page);
    VornaSheet *sheet = openSheet();
    showSnack(sheet->content(), QStringLiteral("above"), SnackType::info);
    EXPECT_EQ(currentSnackBar(m_page), bar);
    EXPECT_TRUE(currentToast());
    // A page snack bar after it removes the toast: one message at a time.
    showSnack(m_page, QStringLiteral("next"), SnackType::info);
    // Replacement works in one direction only: a toast spares the page's bar, but a new bar on the
    // page ends the toast even while its sheet is open.
    EXPECT_EQ(currentToast(), nullptr);
    sheet->closeSheet();
}

TEST_F(ShowSnack, MessagesTakeTheTextScaleOfTheirPage)
{
    MediaSettings media{.textScale = 2};
    // Provided at the window, above both the page and the sheet, so the snack bar and the toast
    // should find the same scale of 2.
    ProviderScope::of(&m_window).provide(&media);
    showSnack(m_page, QStringLiteral("big"), SnackType::info);
    ASSERT_TRUE(currentSnackBar(m_page));
    EXPECT_EQ(currentSnackBar(m_page)->textScale(), 2);
    VornaSheet *sheet = openSheet();
    showSnack(sheet->content(), QStringLiteral("big too"), SnackType::info);
    ASSERT_TRUE(currentToast());
    EXPECT_EQ(currentToast()->textScale(), 2);
    sheet->closeSheet();
}

TEST_F(ShowSnack, ASnackBarKeepsToTheBottomAsTheWindowResizesAndTheTextScaleChanges)
{
    MediaSettings media{.textScale = 1};
    ProviderScope::of(&m_window).provide(&media);
    showSnack(m_page,
              QStringLiteral("A message long enough to wrap onto a second line at twice "
                             "the text size, and a third"),
              SnackType::error);
    SnackPanel *bar = currentSnackBar(m_page);
    ASSERT_TRUE(bar);
    // Delivers posted events first, since moves and layouts may still be pending there. In a
    // window 640 px high, bottom() must then lie between 601 and 639. The last condition requires
    // exactly the height that the wrapped text needs at the bar's width.
    const auto sitsAtTheBottom = [&] {
        QApplication::sendPostedEvents();
        return bar->geometry().bottom() < m_window.height() &&
               m_window.height() - bar->geometry().bottom() < 40 &&
               bar->height() == bar->heightForWidth(bar->width());
    };
    EXPECT_TRUE(sitsAtTheBottom());
    const int small = bar->height();
    // Only the window's height changes, so the text wraps as before and the bar just has to move
    // down: its bottom must now lie between 861 and 899.
    m_window.resize(480, 900);
    EXPECT_TRUE(sitsAtTheBottom());
    // Setting the plain field tells nobody; the notification below is what makes the bar take up
    // the new scale.
    media.textScale = 2;
    notifyAppearanceChanged(&m_window);
    EXPECT_TRUE(sitsAtTheBottom());
    // Larger text needs more height, so a bar that stayed at the bottom but ignored the new scale
    // would fail here.
    EXPECT_GT(bar->height(), small);
}

TEST_F(ShowSnack, AWidgetOutsideAnyWindowGetsASnackBarNotAToast)
{
    // This widget has no parent and no sheet around it, so the message has to attach to the widget
    // itself.
    QWidget loose;
    showSnack(&loose, QStringLiteral("plain"), SnackType::info);
    EXPECT_TRUE(currentSnackBar(&loose));
    EXPECT_EQ(currentToast(), nullptr);
    // A null widget must be accepted as well; the test only needs this call to return.
    showSnack(nullptr, QStringLiteral("ignored"), SnackType::info);
}

}  // namespace
