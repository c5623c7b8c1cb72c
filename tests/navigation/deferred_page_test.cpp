// Pages of a library loaded on demand: one shared load, the loader, the error card and its
// retry, and the preload.
#include "core/illustration/igniting_flame.h"
#include "core/navigation/deferred_library.h"
#include "core/navigation/deferred_page.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "l10n/localizations_scope.h"

#include "run_task.h"
#include "scripted_library.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

// Needs no server: the pages live under one root widget, and ScriptedLibrary counts the loads and
// leaves each one pending until a case calls finish() with its outcome.
class DeferredPageTest : public testing::Test
{
protected:
    DeferredPageTest()
    {
        // Fixes the language, since a case compares the retry button's label with its English
        // text.
        applyLocale(&m_root, QLocale(QLocale::English));
        m_root.show();
    }

    // The page belongs to m_root. The builder's label stands for the library's content, so finding
    // its text means that the builder ran.
    DeferredPage *open()
    {
        auto *page = new DeferredPage(
            m_scripted.library,
            [](QWidget *parent) { return new QLabel(QStringLiteral("Dealer stock"), parent); },
            &m_root);
        page->resize(360, 640);
        page->show();
        return page;
    }
    // The loader and the error card both live in the placeholder, so the flame must be there and
    // the card must not.
    static bool showsLoader(const DeferredPage *page)
    {
        return !page->page() && page->placeholder() &&
               page->placeholder()->findChild<IgnitingFlame *>() != nullptr &&
               page->placeholder()->findChild<VornaStateCard *>() == nullptr;
    }
    // Null while loading and once the real page is built, so a result means the load failed for
    // this page.
    static VornaStateCard *errorCard(const DeferredPage *page)
    {
        return page->page() || !page->placeholder()
                   ? nullptr
                   : page->placeholder()->findChild<VornaStateCard *>();
    }

    QWidget m_root;
    ScriptedLibrary m_scripted;
};

TEST_F(DeferredPageTest, PagesOpenedWhileTheLibraryLoadsShareOneLoad)
{
    DeferredPage *first = open();
    DeferredPage *second = open();
    // The second page joined the running load instead of starting its own.
    EXPECT_EQ(m_scripted.loads, 1);
    EXPECT_TRUE(showsLoader(first));
    EXPECT_TRUE(showsLoader(second));
    // Both pages are built within this call; no events are processed before the checks.
    m_scripted.finish(true);
    EXPECT_TRUE(m_scripted.library.isLoaded());
    for (const DeferredPage *page : {first, second}) {
        ASSERT_NE(page->page(), nullptr);
        EXPECT_EQ(qobject_cast<QLabel *>(page->page())->text(), u"Dealer stock");
    }
    // Once loaded, a page is built at once, with no loader, and nothing loads again.
    DeferredPage *later = open();
    // The library is loaded, so open() already returns with the real page in place.
    EXPECT_NE(later->page(), nullptr);
    EXPECT_EQ(later->placeholder(), nullptr);
    EXPECT_EQ(m_scripted.loads, 1);
}

TEST_F(DeferredPageTest, RetryOnOnePageLoadsAgainAndTheOtherKeepsItsErrorCard)
{
    DeferredPage *first = open();
    DeferredPage *second = open();
    m_scripted.finish(false);
    ASSERT_NE(errorCard(first), nullptr);
    ASSERT_NE(errorCard(second), nullptr);
    // A failure leaves the library unloaded, which is what lets a retry start over.
    EXPECT_FALSE(m_scripted.library.isLoaded());

    CusButton *retry = errorCard(first)->actionButton();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->args().label, u"Retry");
    QTest::mouseClick(retry, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The retry started a second load, and the first page went from its card back to the loader.
    EXPECT_EQ(m_scripted.loads, 2);
    EXPECT_TRUE(showsLoader(first));
    m_scripted.finish(true);
    // The load succeeded for the page that asked; the other had stopped waiting when the first
    // load failed.
    EXPECT_NE(first->page(), nullptr);
    EXPECT_NE(errorCard(second), nullptr) << "until its own retry";
    // Its retry finds the library loaded.
    second->retry();
    EXPECT_NE(second->page(), nullptr);
    // The second page was built from the loaded library, without a third load.
    EXPECT_EQ(m_scripted.loads, 2);
}

TEST_F(DeferredPageTest, APageClosedBeforeTheLoadEndsIsLeftAlone)
{
    // The page goes while its load is pending, so finishing the load must not reach for it.
    QPointer<DeferredPage> page = open();
    delete page;
    m_scripted.finish(true);
    EXPECT_TRUE(m_scripted.library.isLoaded());
}

TEST(DeferredLibraryTest, PreloadStartsEveryLoadAtOnceAndFailsWithAFailedOne)
{
    // Runs once with both loads succeeding and once with the second failing.
    for (const bool secondLoads : {true, false}) {
        SCOPED_TRACE(secondLoads);
        ScriptedLibrary first;
        ScriptedLibrary second;
        bool done = false;
        bool failed = false;
        // Kept in a named variable because the coroutine uses the lambda's captures after it has
        // been suspended, so the lambda must live until the task ends.
        const auto body = [&]() -> QCoro::Task<void> {
            try {
                QCoro::Task<void> all =
                    DeferredLibrary::preloadAll({first.library, second.library});
                co_await all;
            } catch (const std::runtime_error &) {
                failed = true;
            }
            done = true;
        };
        QCoro::Task<void> preload = body();
        // The task runs up to its first wait when called, so both loads have begun before anything
        // awaits it.
        EXPECT_EQ(first.loads + second.loads, 2);
        second.finish(secondLoads);
        // The second library ends first, well or badly; even a failure is not reported until the
        // first is through.
        EXPECT_FALSE(done) << "the first still loads";
        first.finish(true);
        runTask(std::move(preload));
        EXPECT_TRUE(done);
        // The failure arrives as an exception after both loads have ended.
        EXPECT_EQ(failed, !secondLoads);
        EXPECT_EQ(second.library.isLoaded(), secondLoads);
        // A failed load is forgotten: the next load starts again.
        if (!secondLoads) {
            auto again = second.library.load();
            // The count goes from 1 to 2, so the failed result was not reused.
            EXPECT_EQ(second.loads, 2);
            second.finish(true);
            runTask(std::move(again));
        }
    }
}

}  // namespace
}  // namespace vorna::test
