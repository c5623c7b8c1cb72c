// The tutorial driven as a user drives it: slides per role, Skip, Next and swiping.
#include "features/tutorial/presentation/tutorial_page.h"
#include "features/tutorial/presentation/widgets/tutorial_slide_view.h"

#include "core/frame/icon_label_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_page_view.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/kit/kit_text.h"

#include "entry_test_root.h"
#include "l10n_test_support.h"

#include <QTest>

namespace vorna::test {
namespace {

class TutorialPageTest : public EntryPageTest
{
protected:
    // Gives null once the tutorial is closed, so the helpers below need the page open.
    TutorialPage *tutorial() const { return page<TutorialPage>(); }
    QString slideTitle(int index) const { return tutorial()->slideView(index)->title()->text(); }
    // Plays one swipe at half the height of the page view: press, a single move, release. The move
    // event is built by hand so that it names no changed button but carries the left button as
    // held, which is what marks it as a drag and not a hover.
    void drag(int fromX, int toX)
    {
        QWidget *view = tutorial()->pageView();
        const int y = view->height() / 2;
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(fromX, y));
        QMouseEvent move(QEvent::MouseMove, QPointF(toX, y), view->mapToGlobal(QPointF(toX, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(toX, y));
    }
};

// Fixes which slides follow from the route's extra value. Administrators share the dealer's
// slides, and without a usable role the customer's are shown.
TEST_F(TutorialPageTest, EachRoleSeesItsSlides)
{
    const struct
    {
        const char *name;
        // The type inside matters, not only the value: the last row passes the text "member"
        // instead of UserType::member and gets the customer slides.
        std::any extra;
        std::vector<const char *> titles;
        std::vector<const char *> icons;
    } cases[] = {
        {"no role",
         {},
         {"tutorialCustT1", "tutorialCustT2", "tutorialCustT3"},
         {"local_shipping", "payments", "qr_code"}},
        {"customer",
         UserType::customer,
         {"tutorialCustT1", "tutorialCustT2", "tutorialCustT3"},
         {"local_shipping", "payments", "qr_code"}},
        {"administrator",
         UserType::admin,
         {"tutorialMerchT1", "tutorialMerchT2", "dayEndCloseBtn"},
         {"receipt_long", "inventory_2", "nightlight"}},
        {"dealer",
         UserType::business,
         {"tutorialMerchT1", "tutorialMerchT2", "dayEndCloseBtn"},
         {"receipt_long", "inventory_2", "nightlight"}},
        {"delivery agent",
         UserType::member,
         {"tutorialAgentT1", "tutorialAgentT2", "tutorialAgentT3"},
         {"two_wheeler", "qr_code_scanner", "payments"}},
        {"another extra",
         QStringLiteral("member"),
         {"tutorialCustT1", "tutorialCustT2", "tutorialCustT3"},
         {"local_shipping", "payments", "qr_code"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        m_root->open(QStringLiteral("/TutorialPage"), row.extra);
        ASSERT_NE(tutorial(), nullptr);
        EXPECT_EQ(tutorial()->appBar()->title(), catalogueText("en", "tutorialTitle"));
        // Reads the slides by index without turning to them, so all three exist as soon as the
        // page opens.
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(slideTitle(index), catalogueText("en", row.titles[index]));
            EXPECT_EQ(tutorial()->slideView(index)->slide().icon.name,
                      QString::fromLatin1(row.icons[index]));
        }
    }
}

// Two clicks on Next lead from index 0 to 2, where the same button changes its label and closes
// the page instead.
TEST_F(TutorialPageTest, NextStepsToTheLastSlideWhichClosesThePage)
{
    m_root->open(QStringLiteral("/TutorialPage"), UserType::member);
    const QString next = catalogueText("en", "onboardingNext");
    // Runs for the slides 0 and 1 only, the ones with Skip. Each pass ends with a click, so the
    // loop leaves the page on index 2.
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(tutorial()->currentIndex(), index);
        EXPECT_TRUE(tutorial()->skipButton()->isVisible());
        EXPECT_EQ(tutorial()->skipButton()->label(), catalogueText("en", "skip"));
        EXPECT_EQ(tutorial()->nextButton()->args().label, next);
        EXPECT_TRUE(tutorial()->slideView(index)->isVisible());
        QTest::mouseClick(tutorial()->nextButton(), Qt::LeftButton);
    }
    EXPECT_EQ(tutorial()->currentIndex(), 2);
    // Skip goes away on the last slide, where the main button already closes the page.
    EXPECT_FALSE(tutorial()->skipButton()->isVisible());
    EXPECT_EQ(tutorial()->nextButton()->args().label, catalogueText("en", "tutorialDone"));
    EXPECT_FALSE(tutorial()->slideView(0)->isVisible()) << "only the slide in view is reachable";
    // Got it, from the keyboard.
    tutorial()->nextButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tutorial()->nextButton(), Qt::Key_Space);
    EXPECT_EQ(locations(), QStringList{QStringLiteral("/ProbePage")});
    // Closing the tutorial must not mark the user as onboarded; null means that nothing was
    // written under this key.
    EXPECT_TRUE(m_storage.rawItem(QStringLiteral("isOnboarded")) == nullptr) << "stores nothing";
}

// The page is closed with Skip and opened again, so the swipes start from a new page at index 0.
TEST_F(TutorialPageTest, SkipClosesAndSwipingTurnsThePages)
{
    m_root->open(QStringLiteral("/TutorialPage"));
    QTest::mouseClick(tutorial()->skipButton(), Qt::LeftButton);
    EXPECT_EQ(locations(), QStringList{QStringLiteral("/ProbePage")});

    m_root->open(QStringLiteral("/TutorialPage"));
    // The drags are measured against the real width, so the test does not depend on the window's
    // size.
    const int width = tutorial()->pageView()->width();
    // A short drag springs back; a longer one turns the page, either way.
    drag(width / 2, width / 2 - width / 10);
    // The drag covered a tenth of the width, too little to turn the page.
    EXPECT_EQ(tutorial()->currentIndex(), 0);
    // Nearly the full width towards the left, twice: index 0 to 1, then 1 to 2.
    drag(width - 10, 10);
    drag(width - 10, 10);
    EXPECT_EQ(tutorial()->currentIndex(), 2);
    EXPECT_FALSE(tutorial()->skipButton()->isVisible());
    // The opposite direction goes one slide back, from 2 to 1.
    drag(10, width - 10);
    EXPECT_EQ(tutorial()->currentIndex(), 1);
    EXPECT_TRUE(tutorial()->skipButton()->isVisible()) << "swiping back shows Skip again";
    EXPECT_EQ(tutorial()->nextButton()->args().label, catalogueText("en", "onboardingNext"));
}

// The labels have to change in place. Leaving the first slide beforehand makes index 1 proof that
// the page was not rebuilt from its start, which would put it back at 0.
TEST_F(TutorialPageTest, ALanguageChangeRelabelsTheOpenPage)
{
    m_root->open(QStringLiteral("/TutorialPage"), UserType::business);
    QTest::mouseClick(tutorial()->nextButton(), Qt::LeftButton);
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_EQ(tutorial()->currentIndex(), 1);
    EXPECT_EQ(tutorial()->appBar()->title(), catalogueText("ne", "tutorialTitle"));
    // The slide's own text has to follow the language as well, not just the bar and the buttons
    // around it.
    EXPECT_EQ(slideTitle(1), catalogueText("ne", "tutorialMerchT2"));
    EXPECT_EQ(tutorial()->skipButton()->label(), catalogueText("ne", "skip"));
}

}  // namespace
}  // namespace vorna::test
