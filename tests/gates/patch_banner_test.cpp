/*
 * Checks the version label and the banner that follows a patch update. The label tests compare its
 * text and count mouse taps against a fake clock to reach the developer page. The banner tests set
 * the updater's state by hand and look at the card the banner shows, then minimise and restore the
 * window to count update checks. That state is static and outlives a fixture, so it is put back to
 * idle after each banner test.
 */
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/patch/patch_updater_service.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/patch/app_version_label.h"
#include "core/widget/patch/patch_card.h"
#include "core/widget/patch/patch_update_banner.h"
#include "l10n/localizations_scope.h"

#include "fake_clock.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using namespace std::chrono_literals;

TEST(AppVersionLabelText, Table)
{
    // Carries the locale; the text is looked up through it without building a label.
    QWidget context;
    applyLocale(&context, QLocale(QStringLiteral("en")));
    const AppPackageInfo info{QStringLiteral("2.1.0"), QStringLiteral("14")};
    struct Case
    {
        AppPackageInfo info;
        // Compact drops the build number and the patch, so a patch of 3 makes no difference to it.
        bool compact;
        std::optional<int> patch;
        QString text;
    };
    const Case cases[] = {
        {info, false, 3, QStringLiteral("Version 2.1.0 (14) · Patch 3")},
        {info, false, std::nullopt, QStringLiteral("Version 2.1.0 (14)")},
        {info, true, std::nullopt, QStringLiteral("v2.1.0")},
        {info, true, 3, QStringLiteral("v2.1.0")},
        {{}, false, 3, QString()},  // no package information: nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppVersionLabel::text(&context, c.info, c.compact, c.patch), c.text);
}

class VersionLabelTapsTest : public testing::Test
{
protected:
    VersionLabelTapsTest()
        : m_versionBefore(QCoreApplication::applicationVersion())
    {
        // The version is process-wide, so the old one is kept and restored. It is set before the
        // page builds its label, whose text is checked against it.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0"));
        applyLocale(&m_window, QLocale(QStringLiteral("en")));
        m_routes.add(QStringLiteral("/Settings"), [](const RouteState &, QWidget *parent) {
            auto *page = new QWidget(parent);
            (new QVBoxLayout(page))->addWidget(new AppVersionLabel({}, page));
            return page;
        });
        m_navigator = new VornaNavigator(m_routes, &m_window);
        (new QVBoxLayout(&m_window))->addWidget(m_navigator);
        m_window.resize(400, 700);
        m_navigator->go(QStringLiteral("/Settings"));
        m_window.show();
        QApplication::processEvents();
        m_label = m_navigator->currentPage()->findChild<AppVersionLabel *>();
    }
    ~VersionLabelTapsTest() override
    {
        // m_window would delete the navigator itself, but only after m_routes, with which it was
        // built, had gone.
        delete m_navigator;
        QCoreApplication::setApplicationVersion(m_versionBefore);
    }

    void taps(int count, std::chrono::milliseconds apart)
    {
        for (int i = 0; i < count; ++i) {
            QTest::mouseClick(m_label, Qt::LeftButton);
            // The clock also moves after the last tap: taps(6, 1900ms) returns 1900 ms after the
            // sixth.
            m_clock.advance(apart);
        }
    }

    QString m_versionBefore;
    test::FakeClock m_clock;
    QWidget m_window;
    RouteTable m_routes;
    VornaNavigator *m_navigator;
    AppVersionLabel *m_label = nullptr;
};

TEST_F(VersionLabelTapsTest, SixTapsAndAPauseDoNothingSevenQuickOnesOpenTheDeveloperPage)
{
    ASSERT_TRUE(m_label);
    EXPECT_TRUE(m_label->text().startsWith(QStringLiteral("Version 2.1.0 (")));
    taps(6, 1900ms);
    m_clock.advance(2100ms);
    // 4000 ms have gone since the sixth tap, so the count starts again and this tap is the first
    // of a new run, not the seventh.
    taps(1, 10ms);
    EXPECT_EQ(m_navigator->depth(), 1);
    taps(6, 1900ms);  // seven in a row now, each within 2 s
    QApplication::processEvents();
    ASSERT_EQ(m_navigator->depth(), 2);
    EXPECT_EQ(m_navigator->locations().last(), QStringLiteral("/DeveloperPage"));
    SnackPanel *snack = currentSnackBar(m_navigator);
    ASSERT_TRUE(snack);
    EXPECT_EQ(snack->message(), QStringLiteral("Developer options unlocked"));
}

class PatchBannerTest : public testing::Test
{
protected:
    PatchBannerTest()
    {
        applyLocale(&m_window, QLocale(QStringLiteral("en")));
        m_banner = new PatchUpdateBanner(new QWidget, &m_window);
        (new QVBoxLayout(&m_window))->addWidget(m_banner);
        m_window.resize(400, 700);
        m_window.show();
        QApplication::processEvents();
    }
    ~PatchBannerTest() override { state().setValue(PatchUpdateState::idle); }

    static ValueNotifier<PatchUpdateState> &state()
    {
        return PatchUpdaterService::patchUpdateState();
    }

    QWidget m_window;
    PatchUpdateBanner *m_banner;
};

TEST_F(PatchBannerTest, FollowsTheUpdaterState)
{
    EXPECT_FALSE(m_banner->card());  // the inert updater stays idle

    state().setValue(PatchUpdateState::downloading);
    ASSERT_TRUE(m_banner->card());
    EXPECT_TRUE(m_banner->card()->showsProgress());
    EXPECT_FALSE(m_banner->card()->dismissButton());
    EXPECT_EQ(m_banner->card()->title(), QStringLiteral("Downloading an update"));

    state().setValue(PatchUpdateState::ready);
    ASSERT_TRUE(m_banner->card());
    EXPECT_FALSE(m_banner->card()->showsProgress());
    ASSERT_TRUE(m_banner->card()->dismissButton());
    // QRect::bottom() is top + height − 1, so a further 1 is taken off below to get the true
    // margin of 12.
    const QRect card = m_banner->card()->geometry();
    EXPECT_EQ(card.left(), 16);
    EXPECT_EQ(m_banner->height() - card.bottom() - 1, 12);
    m_banner->card()->dismissButton()->tap();
    EXPECT_FALSE(m_banner->card());
    // Dismissing removes the card at once, while the updater's state is still ready.
    EXPECT_TRUE(m_banner->isDismissed());

    state().setValue(PatchUpdateState::idle);
    EXPECT_FALSE(m_banner->card());
}

TEST_F(PatchBannerTest, EachResumeAsksForACheck)
{
    EXPECT_EQ(m_banner->checksStarted(), 0);
    for (int round = 1; round <= 2; ++round) {
        // Minimising and restoring together count as one resume, so the number of checks equals
        // the round.
        m_window.setWindowState(Qt::WindowMinimized);
        m_window.setWindowState(Qt::WindowNoState);
        EXPECT_EQ(m_banner->checksStarted(), round);
    }
    // Losing the focus alone is not a resume: the count stays at 2.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&m_window, &deactivate);
    EXPECT_EQ(m_banner->checksStarted(), 2);
    EXPECT_EQ(state().value(), PatchUpdateState::idle);
}

}  // namespace
}  // namespace vorna
