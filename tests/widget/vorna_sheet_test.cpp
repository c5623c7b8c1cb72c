/*
 * Checks the bottom sheet: how it sizes its panel over a page, takes input, and hands a result to
 * the code that awaits it. The fixture shows a window with a page and a text field; tests open a
 * sheet from the page, act on it with synthetic input and close it. A closed sheet has its result
 * at once but is deleted later, so tests that open several in a row flush the deferred deletes in
 * between. Animations are off except where motion itself is tested.
 */
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/system_nav_bar_inset.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/keyboard_safe_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/localizations_scope.h"
#include "run_task.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <QtMath>

#include <cmath>
#include <memory>

namespace {

using namespace vorna;

// Expected panel heights are worked out from this. The fixed body heights in the tables rely on
// 600 lying below it and 2000 above it.
constexpr int kWindowHeight = 800;

// A body that asks for height; the sheet may give it less.
class Body final : public QWidget
{
public:
    explicit Body(int height)
        : m_height(height)
    {}
    // The hint is only a wish. With no minimum size set, a body asking for 2000 can be cut down to
    // the sheet's limit.
    QSize sizeHint() const override { return {200, m_height}; }

private:
    int m_height;
};

// The caller gets a widget without a parent and has to hand it to a sheet or a layout, which then
// owns it.
QWidget *bodyOf(int height)
{
    return new Body(height);
}

class VornaSheetTest : public testing::Test
{
protected:
    VornaSheetTest()
    {
        m_window.resize(480, kWindowHeight);
        // Settings and locale are put on the window before a sheet opens, because widgets look
        // them up through what is around them.
        ProviderScope::of(&m_window).provide(&m_media);
        applyLocale(&m_window, QLocale(QStringLiteral("en")));
        m_page = new QWidget(&m_window);
        m_page->setGeometry(m_window.rect());
        m_field = new QLineEdit(m_page);
        m_window.show();
        // A widget has the keyboard focus only while its window is active, so the focus checks
        // depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_field->setFocus();
    }
    // The body of a destructor runs before the members go, so sheets waiting for deletion are
    // freed while the window and the settings still exist.
    ~VornaSheetTest() override { settle(); }

    // deleteLater() only posts an event. Sending that event type by name frees the objects here,
    // without going back to an event loop.
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A closed sheet is still found until settle() has run, so call that before looking up the
    // next one.
    VornaSheet *sheet() const { return m_window.findChild<VornaSheet *>(); }

    // A yes/no question whose Yes closes the sheet with true.
    QCoro::Task<std::optional<bool>> askYesNo(DailogueYesNoBottomSheet::Args args = {})
    {
        return showVornaSheet<bool>(m_page,
                                    [args](VornaSheet &sheet) mutable {
                                        // The default needs the sheet, which exists only once the
                                        // builder runs. A caller's own onYes is kept and must then
                                        // close the sheet itself.
                                        if (!args.onYes)
                                            args.onYes = [&sheet] { sheet.closeSheet(true); };
                                        if (args.title.isEmpty())
                                            args.title = QStringLiteral("Sign out?");
                                        // The builder moves its copy of the arguments out, which
                                        // is why it is mutable and good for one run.
                                        return new DailogueYesNoBottomSheet(std::move(args));
                                    },
                                    {.backgroundColor = ColorRole::transparent});
    }

    DailogueYesNoBottomSheet *yesNo() const
    {
        return m_window.findChild<DailogueYesNoBottomSheet *>();
    }

    // The window's scope keeps a pointer to this, so it must stay declared before m_window:
    // members are destroyed in reverse order, and the window goes first.
    MediaSettings m_media{.disableAnimations = true};
    QWidget m_window;
    QWidget *m_page = nullptr;
    QLineEdit *m_field = nullptr;
};

TEST_F(VornaSheetTest, TheAwaitedResultFollowsHowTheSheetCloses)
{
    struct Case
    {
        const char *name;
        std::function<void(VornaSheet *, DailogueYesNoBottomSheet *)> close;
        // An empty value means the sheet closed without an answer, which is not the same as an
        // explicit false.
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"yes button",
         [](VornaSheet *, DailogueYesNoBottomSheet *body) {
             QTest::mouseClick(body->yesButton(), Qt::LeftButton);
         },
         true},
        {"no button without onNo",
         [](VornaSheet *, DailogueYesNoBottomSheet *body) {
             // Without onNo the button merely closes the sheet, so the caller gets nothing and not
             // false.
             QTest::mouseClick(body->noButton(), Qt::LeftButton);
         },
         std::nullopt},
        {"escape", [](VornaSheet *sheet, auto *) { QTest::keyClick(sheet, Qt::Key_Escape); },
         std::nullopt},
        {"escape inside the body",
         [](VornaSheet *, DailogueYesNoBottomSheet *body) {
             // The key goes to the button, so the sheet has to get it from within its body.
             QTest::keyClick(body->yesButton(), Qt::Key_Escape);
         },
         std::nullopt},
        {"click on the scrim",
         [](VornaSheet *sheet, auto *) {
             // The sheet covers the whole window and its panel sits at the bottom, so a point near
             // the top left corner is scrim.
             QTest::mouseClick(sheet, Qt::LeftButton, {}, {10, 10});
         },
         std::nullopt},
        {"drag down past a third",
         [](VornaSheet *sheet, auto *) {
             // Grabs the panel 2 pixels below its top edge and pulls it down by half its height.
             // The rectangle is read once, because the panel moves with the drag.
             const QRect panel = sheet->panelRect();
             const QPoint from(panel.center().x(), panel.top() + 2);
             QTest::mousePress(sheet, Qt::LeftButton, {}, from);
             QTest::mouseMove(sheet, from + QPoint(0, panel.height() / 2));
             QTest::mouseRelease(sheet, Qt::LeftButton, {}, from + QPoint(0, panel.height() / 2));
         },
         std::nullopt},
        {"a value of another type",
         [](VornaSheet *sheet, auto *) { sheet->closeSheet(QStringLiteral("yes")); }, std::nullopt},
        {"pop from inside the body",
         [](VornaSheet *, DailogueYesNoBottomSheet *body) { VornaSheet::pop(body, false); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet opens during the call, before the task is awaited, so it can be looked up
        // right after.
        auto task = askYesNo();
        VornaSheet *open = sheet();
        ASSERT_TRUE(open);
        ASSERT_TRUE(yesNo());
        c.close(open, yesNo());
        EXPECT_TRUE(open->isClosed());
        // Closing comes before the wait, so the task must keep the result until somebody asks for
        // it.
        EXPECT_EQ(test::runTask(std::move(task)), c.expected);
        settle();
        EXPECT_FALSE(sheet());
        EXPECT_TRUE(m_field->hasFocus());  // focus goes back to the page
    }
}

TEST_F(VornaSheetTest, ClicksOnThePanelAndShortDragsKeepItOpen)
{
    auto task = askYesNo();
    VornaSheet *open = sheet();
    const QRect panel = open->panelRect();
    // Four pixels inside the panel's corner, where the body has no button to take the click.
    QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(panel.left() + 4, panel.top() + 4));
    const QPoint from(panel.center().x(), panel.top() + 2);
    QTest::mousePress(open, Qt::LeftButton, {}, from);
    QTest::mouseMove(open, from + QPoint(0, 20));
    EXPECT_EQ(open->frame()->y(), panel.top() + 20);  // the panel follows the drag
    QTest::mouseRelease(open, Qt::LeftButton, {}, from + QPoint(0, 20));
    EXPECT_FALSE(open->isClosed());
    // The short drag springs back. With animations off it is in place again at once.
    EXPECT_EQ(open->panelRect(), panel);
    // A press on the scrim released on the panel is no tap outside.
    QTest::mousePress(open, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(open, Qt::LeftButton, {}, panel.center());
    EXPECT_FALSE(open->isClosed());
    open->closeSheet();
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
}

TEST_F(VornaSheetTest, HeightIsCappedUnlessScrollControlled)
{
    struct Case
    {
        int bodyHeight;
        bool scrollControlled;
        int panelHeight;
    };
    // 800 * 9 / 16 is 450. Rounding down matters for other heights: 810 would give 455.625 and so
    // 455.
    const int cap = int(std::floor(kWindowHeight * 9.0 / 16.0));
    // A body of 2000 is cut to 450, or to the window's 800 when scroll controlled. Bodies of 200
    // and 600 stay below their limits and get what they ask for.
    const Case cases[] = {
        {200, false, 200},
        {2000, false, cap},
        {2000, true, kWindowHeight},
        {600, true, 600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bodyHeight << " " << c.scrollControlled);
        VornaSheet *open =
            VornaSheet::open(m_page, [&c](VornaSheet &) { return bodyOf(c.bodyHeight); },
                             {.isScrollControlled = c.scrollControlled});
        EXPECT_EQ(open->panelRect().height(), c.panelHeight);
        // QRect::bottom() is the last row inside, so a panel that touches the window's lower edge
        // ends at 799.
        EXPECT_EQ(open->panelRect().bottom(), kWindowHeight - 1);
        EXPECT_EQ(open->content()->height(), c.panelHeight);
        open->closeSheet();
        settle();
    }
}

// Whether all of widget shows in its window, inside every widget around it.
bool wholeInWindow(const QWidget *widget)
{
    // Both rectangles are in window coordinates. The walk up passes through scroll viewports as
    // well, so a widget scrolled out of view fails even when it lies within the window's bounds.
    const QRect whole(widget->mapTo(widget->window(), QPoint()), widget->size());
    for (const QWidget *around = widget->parentWidget(); around; around = around->parentWidget()) {
        if (!QRect(around->mapTo(around->window(), QPoint()), around->size()).contains(whole))
            return false;
    }
    return true;
}

TEST_F(VornaSheetTest, ABodyTallerThanTheWindowScrollsItsColumnAndKeepsItsActionsInView)
{
    struct Case
    {
        const char *name;
        int columnHeight;
        bool scrollControlled;
        bool scrolls;
    };
    const Case cases[] = {
        {"short", 200, true, false},
        {"taller than the window", 2000, true, true},
        {"taller than the capped height", 600, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The builder fills these in. It has run by the time open() returns, so they can be used
        // below.
        CusButton *action = nullptr;
        VornaSheetBody *body = nullptr;
        VornaSheet *open = VornaSheet::open(
            m_page,
            [&](VornaSheet &) {
                body = new VornaSheetBody({});
                QWidget *content = bodyOf(c.columnHeight);
                // A minimum height, unlike a hint, keeps the layout from squeezing the content, so
                // what does not fit has to scroll.
                content->setMinimumHeight(c.columnHeight);
                body->column()->addWidget(content);
                action = new CusButton({.label = QStringLiteral("Submit"), .onPressed = [] {}});
                body->actions()->addWidget(action);
                return body;
            },
            {.isScrollControlled = c.scrollControlled});
        QApplication::sendPostedEvents();
        // 480 is the window's width and, at that size, the panel's too.
        const int wanted = body->heightForWidth(480);
        EXPECT_GE(wanted, c.columnHeight + action->height());
        // The panel gets the smaller of the wish and the limit: a column of 600 plus its button is
        // cut to 450 when the sheet is not scroll controlled.
        EXPECT_EQ(open->panelRect().height(),
                  qMin(wanted, c.scrollControlled ? kWindowHeight
                                                  : int(std::floor(kWindowHeight * 9.0 / 16.0))));
        EXPECT_TRUE(wholeInWindow(action));
        // The button keeps its full height; the scrolling column gives up the space.
        EXPECT_EQ(action->height(), action->heightForWidth(action->width()));
        // A scroll bar's maximum is above 0 only when the content is taller than the view.
        EXPECT_EQ(body->scrollArea()->verticalScrollBar()->maximum() > 0, c.scrolls);
        open->closeSheet();
        settle();
    }
}

TEST_F(VornaSheetTest, YesNoButtonsStayInViewUnderALongMessage)
{
    QString message;
    // Long enough to push the sheet to its capped height, where the buttons would be the first to
    // drop out of view.
    for (int i = 0; i < 200; ++i)
        message += QStringLiteral("A long explanation of what happens next. ");
    auto task = askYesNo({.title = QStringLiteral("Delete?"), .message = message});
    QApplication::sendPostedEvents();
    ASSERT_NE(yesNo(), nullptr);
    EXPECT_EQ(sheet()->panelRect().height(), int(std::floor(kWindowHeight * 9.0 / 16.0)));
    EXPECT_TRUE(wholeInWindow(yesNo()->yesButton()));
    EXPECT_TRUE(wholeInWindow(yesNo()->noButton()));
    // Being in view is not enough: the click must also reach the button and deliver the answer.
    QTest::mouseClick(yesNo()->yesButton(), Qt::LeftButton);
    EXPECT_EQ(test::runTask(std::move(task)), true);
}

TEST_F(VornaSheetTest, TheKeyboardLiftsTheBodyAndTheHandleTakesABand)
{
    VornaSheet *open = VornaSheet::open(m_page, [](VornaSheet &) { return bodyOf(200); },
                                        {.showDragHandle = true});
    const int withHandle = open->panelRect().height();
    EXPECT_GT(withHandle, 200);
    // The handle's band lies above the frame and takes what the panel has beyond the body's 200.
    EXPECT_EQ(open->frame()->y(), open->panelRect().top() + withHandle - 200);
    // The inset makes the panel 120 taller and leaves the body at 200, so the body's lower edge
    // moves up to 800 - 120 = 680.
    open->frame()->setKeyboardInset(120);
    QApplication::sendPostedEvents();
    EXPECT_EQ(open->panelRect().height(), withHandle + 120);
    EXPECT_EQ(open->content()->height(), 200);
    EXPECT_EQ(open->content()->mapTo(open, QPoint(0, 200)).y(), kWindowHeight - 120);
    open->closeSheet();
}

TEST_F(VornaSheetTest, OnAWideWindowThePanelIsCentredAndFollowsResizes)
{
    VornaSheet *open = VornaSheet::open(m_page, [](VornaSheet &) { return bodyOf(200); });
    // The window is narrower than 640, so the panel takes its full width.
    EXPECT_EQ(open->panelRect().width(), 480);
    m_window.resize(1280, 720);
    EXPECT_EQ(open->geometry(), m_window.rect());
    // A wide window leaves the panel at 640: it starts at (1280 - 640) / 2 = 320 and at 720 - 200
    // = 520.
    EXPECT_EQ(open->panelRect(), QRect((1280 - 640) / 2, 720 - 200, 640, 200));
    // Level with the panel but left of 320, so this still counts as a click on the scrim.
    QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(100, 700));  // beside the panel
    EXPECT_TRUE(open->isClosed());
}

TEST_F(VornaSheetTest, MotionSlidesInAndOutUnlessReduced)
{
    // Has to change before the sheet opens, as the progress is checked right after.
    m_media.disableAnimations = false;
    VornaSheet *open = VornaSheet::open(m_page, [](VornaSheet &) { return bodyOf(200); });
    // Becomes null when the sheet is deleted, so the test can ask whether it is gone without
    // touching freed memory.
    QPointer<VornaSheet> guard(open);
    EXPECT_LT(open->progress(), 1.0);
    EXPECT_GT(open->panelRect().top(), kWindowHeight - 200);  // still below its place
    ASSERT_TRUE(test::waitUntil([&] { return open->progress() == 1.0; }));
    EXPECT_EQ(open->panelRect().top(), kWindowHeight - 200);
    QSignalSpy closed(open, &VornaSheet::closed);
    open->closeSheet();
    EXPECT_EQ(closed.size(), 1);  // the result is there at once
    // Shows that no deletion is pending yet: the sheet has to survive this while it slides out.
    settle();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(guard->isVisible());  // while it slides out
    // Closing again, even with a value, must not report a second result.
    open->closeSheet(true);
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(test::waitUntil([&] {
        // The deletion is posted at some point during the wait, so it has to be flushed on each
        // round.
        settle();
        return !guard;
    }));

    m_media.disableAnimations = true;
    open = VornaSheet::open(m_page, [](VornaSheet &) { return bodyOf(200); });
    EXPECT_EQ(open->progress(), 1.0);
    EXPECT_EQ(open->panelRect().top(), kWindowHeight - 200);
    guard = open;
    open->closeSheet();
    // Without motion the sheet is hidden at once, and the next flush deletes it.
    EXPECT_FALSE(guard->isVisible());
    settle();
    EXPECT_FALSE(guard);
}

TEST_F(VornaSheetTest, TheBodySeesWhatThePageSeesAndTabStaysInside)
{
    int pageValue = 7;
    // Given to the page alone, so finding it from the body shows that the sheet passes on the
    // page's values as well as the window's.
    ProviderScope::of(m_page).provide(&pageValue);
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    VornaSheet *open = VornaSheet::open(m_page, [&](VornaSheet &) {
        auto *body = new QWidget;
        auto *layout = new QVBoxLayout(body);
        first = new QLineEdit;
        second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        return body;
    });
    // The lookup has to return the very same object, not a copy.
    EXPECT_EQ(ProviderScope::find<int>(first), &pageValue);
    EXPECT_EQ(ProviderScope::find<MediaSettings>(first), &m_media);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    // Tab on the last field wraps round to the first, and Backtab on the first goes back to the
    // last.
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus());  // not the page's field
    QTest::keyClick(first, Qt::Key_Backtab);
    EXPECT_TRUE(second->hasFocus());
    open->closeSheet();
}

TEST_F(VornaSheetTest, ASheetDestroyedWithItsWindowCompletesWithNothing)
{
    auto window = std::make_unique<QWidget>();
    auto *page = new QWidget(window.get());
    auto task = showVornaSheet<int>(page, [](VornaSheet &) { return bodyOf(100); });
    // Deletes the sheet while its task is still pending. The waiting side must be completed with
    // nothing, or it would hang.
    window.reset();
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    // A null page gives the same empty result, with no sheet to wait for.
    EXPECT_EQ(test::runTask(showVornaSheet<int>(nullptr, {})), std::nullopt);
}

TEST_F(VornaSheetTest, YesNoDangerLookAndIcons)
{
    struct Case
    {
        bool danger;
        std::optional<VornaIcon> icon;
        QString expectedIcon;
    };
    // Without an icon of its own the sheet picks one by danger; a given icon wins over that
    // choice.
    const Case cases[] = {
        {false, std::nullopt, QStringLiteral("help_outline")},
        {true, std::nullopt, QStringLiteral("warning_amber")},
        {true, VornaIcon{QStringLiteral("delete")}, QStringLiteral("delete")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expectedIcon.toStdString());
        auto task = askYesNo({.danger = c.danger, .icon = c.icon});
        DailogueYesNoBottomSheet *body = yesNo();
        // Read from the body, so the expected colours come from the theme it sees itself.
        const VornaTheme &colors = VornaTheme::of(body);
        EXPECT_EQ(body->icon().name, c.expectedIcon);
        EXPECT_EQ(body->circleColor(), c.danger ? colors.dangerTint : colors.primaryTint);
        EXPECT_EQ(body->iconColor(), c.danger ? colors.danger : colors.primaryOnSurface);
        const ButtonColors yes = CusButton::resolveColors(colors, body->yesButton()->args());
        EXPECT_EQ(yes.fill, c.danger ? colors.dangerSolid : colors.primary);
        // The danger label is plain white. Otherwise the label may be one of two colours, so its
        // contrast with the fill is checked instead of an exact value.
        if (c.danger)
            EXPECT_EQ(body->yesButton()->labelColor(), QColor(Qt::white));
        else  // the accent, or its readable variant on the fill
            EXPECT_GE(contrastRatio(body->yesButton()->labelColor(), yes.fill), 4.5);
        EXPECT_EQ(body->noButton()->args().borderColor, ColorRole::borderStrong);
        // Without a message there is no text widget at all, not an empty one.
        EXPECT_EQ(body->messageText(), nullptr);
        sheet()->closeSheet();
        test::runTask(std::move(task));
        settle();
    }
}

TEST_F(VornaSheetTest, YesNoTextsDefaultToTheLanguageAndOnNoWins)
{
    struct Case
    {
        const char *locale;
        QString yes, no;
    };
    const Case cases[] = {
        {"en", QStringLiteral("Yes"), QStringLiteral("No")},
        {"ne", QStringLiteral("हो"), QStringLiteral("होइन")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before the sheet opens, so the default labels are read in this language when the
        // body is built.
        applyLocale(&m_window, QLocale(QString::fromLatin1(c.locale)));
        int noes = 0;
        auto task = askYesNo({.onNo = [&noes] { ++noes; },
                              .title = QStringLiteral("?"),
                              .message = QStringLiteral("Why")});
        DailogueYesNoBottomSheet *body = yesNo();
        EXPECT_EQ(body->yesButton()->args().label, c.yes);
        EXPECT_EQ(body->noButton()->args().label, c.no);
        ASSERT_TRUE(body->messageText());
        EXPECT_EQ(body->messageText()->text(), QStringLiteral("Why"));
        // 13.5 * 1.45 is 19.575, rounded up to 20. A second line would make it about twice that.
        EXPECT_EQ(body->messageText()->heightForWidth(1000), qCeil(13.5 * 1.45));  // one line
        EXPECT_EQ(body->titleText()->style().color, VornaTheme::of(body).textPrimary);
        QTest::mouseClick(body->noButton(), Qt::LeftButton);
        EXPECT_EQ(noes, 1);
        // With its own onNo the button leaves closing to the caller, unlike the default No, so the
        // test closes the sheet itself.
        EXPECT_FALSE(sheet()->isClosed());  // the given onNo decides
        sheet()->closeSheet();
        test::runTask(std::move(task));
        settle();
    }
    // The window is still in Nepali after the loop, so these labels must replace that language's
    // defaults.
    auto task = askYesNo({.yesText = QStringLiteral("Delete"), .noText = QStringLiteral("Keep")});
    EXPECT_EQ(yesNo()->yesButton()->args().label, QStringLiteral("Delete"));
    EXPECT_EQ(yesNo()->noButton()->args().label, QStringLiteral("Keep"));
    sheet()->closeSheet();
    test::runTask(std::move(task));
}

TEST_F(VornaSheetTest, OfflineBannerAndNavBarInset)
{
    auto *banner = new OfflineSnack(m_page);
    EXPECT_EQ(banner->text(), QStringLiteral("No Internet Connection"));
    // The same banner changes its text in place; it is not built again.
    applyLocale(&m_window, QLocale(QStringLiteral("ne")));
    EXPECT_EQ(banner->text(), QStringLiteral("इन्टरनेट जडान छैन"));
    EXPECT_GE(banner->heightForWidth(400), 18 + 24);

    // Built without a parent and handed to the inset that wraps it.
    auto *child = new QWidget;
    SystemNavBarInset inset(child);
    inset.resize(300, 200);
    inset.show();
    QApplication::sendPostedEvents();
    EXPECT_EQ(inset.child(), child);
    // With no bar to make room for here, the child fills the whole inset.
    EXPECT_EQ(child->geometry(), inset.rect());
}

}  // namespace
