// The offline banner of a page: what the connectivity check answers, over the fake clock.
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/offline_snack.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"

#include "app_fixture.h"
#include "kit_test_host.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

class ConnectivityWrapperTest : public AppFixture
{
protected:
    ConnectivityWrapperTest()
    {
        // The banner moves at once, as under reduced motion.
        ProviderScope::of(m_host.window()).provide(&m_media);
    }

    ConnectivityWrapper *mount()
    {
        auto *wrapper = new ConnectivityWrapper(
            new QWidget, [this](bool online) { m_changes.push_back(online); });
        QObject::connect(wrapper, &ConnectivityWrapper::answered,
                         [this](bool online) { m_answers.push_back(online); });
        m_wrapper = m_host.mount(wrapper);
        settle();
        return m_wrapper;
    }
    static void settle()
    {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }
    // One period later, and the check it runs.
    void nextCheck()
    {
        m_clock.advance(ConnectivityWrapper::kCheckPeriod);
        settle();
    }

    MediaSettings m_media{.disableAnimations = true};
    KitTestHost m_host;
    ConnectivityWrapper *m_wrapper = nullptr;
    std::vector<bool> m_changes;
    std::vector<bool> m_answers;
};

TEST_F(ConnectivityWrapperTest, TheBannerFollowsTheCheckAndOnlyChangesAreReported)
{
    m_connectivity.setOnline(false);
    ConnectivityWrapper *wrapper = mount();
    EXPECT_FALSE(wrapper->isOnline());
    EXPECT_TRUE(wrapper->banner()->isVisible());
    // The banner sits at the bottom, inside the page.
    EXPECT_LT(wrapper->banner()->geometry().bottom(), wrapper->height());
    EXPECT_GT(wrapper->banner()->geometry().top(), wrapper->height() / 2);
    EXPECT_TRUE(m_changes.empty());

    nextCheck();
    EXPECT_TRUE(m_changes.empty());
    m_connectivity.setOnline(true);
    nextCheck();
    EXPECT_TRUE(wrapper->isOnline());
    EXPECT_FALSE(wrapper->banner()->isVisible());
    m_connectivity.setOnline(false);
    nextCheck();
    EXPECT_TRUE(wrapper->banner()->isVisible());
    EXPECT_EQ(m_changes, (std::vector<bool>{true, false}));
    // The first answer is announced too, and a repeated one is not.
    EXPECT_EQ(m_answers, (std::vector<bool>{false, true, false}));
}

TEST_F(ConnectivityWrapperTest, AnOnlineStartShowsNothingAndAHiddenPageStopsAsking)
{
    ConnectivityWrapper *wrapper = mount();
    EXPECT_TRUE(wrapper->isOnline());
    EXPECT_FALSE(wrapper->banner()->isVisible());
    wrapper->hide();
    m_connectivity.setOnline(false);
    nextCheck();
    nextCheck();
    EXPECT_TRUE(wrapper->isOnline());
    EXPECT_TRUE(m_changes.empty());
    // Shown again, it asks at once.
    wrapper->show();
    settle();
    EXPECT_FALSE(wrapper->isOnline());
    EXPECT_EQ(m_changes, std::vector<bool>{false});
}

}  // namespace
}  // namespace vorna::test
