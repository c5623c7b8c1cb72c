/*
 * Tests the floating button that opens the network inspector: its place, a click, a drag and what
 * a resize does to it. Each test starts with an 800 by 600 launcher in a shown host window, and
 * inspector pages are counted among the application's top-level windows.
 */
#include "legacy_api_fixture.h"

#include "core/frame/vorna_icon_button.h"
#include "core/network_inspector/network_inspector.h"
#include "core/network_inspector/network_inspector_launcher.h"
#include "core/network_inspector/network_inspector_page.h"
#include "flavors.h"
#include "l10n/localizations_scope.h"

#include <QApplication>
#include <QTest>

namespace vorna::test {
namespace {

class NetworkInspectorLauncherTest : public LegacyApiTest
{
protected:
    NetworkInspectorLauncherTest()
    {
        F::currentFlavor = Flavor::vornaDev;
        NetworkInspector::resetForTesting();
        applyLocale(&m_host, QLocale(QStringLiteral("en")));
        m_launcher = new NetworkInspectorLauncher(m_content, &m_host);
        m_launcher->resize(800, 600);
        m_host.show();
    }
    ~NetworkInspectorLauncherTest() override
    {
        // Pages opened by a click would be counted by the next test. The loop walks a list of its
        // own, so deleting a page does not disturb it.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<NetworkInspectorPage *>(widget))
                delete widget;
        }
        NetworkInspector::resetForTesting();
    }

    static int inspectorWindows()
    {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<NetworkInspectorPage *>(widget) != nullptr;
        return count;
    }

    QWidget m_host;
    QWidget *m_content = new QWidget;
    NetworkInspectorLauncher *m_launcher = nullptr;
};

TEST_F(NetworkInspectorLauncherTest, FloatsInTheCornerAndOpensTheInspectorOnAClick)
{
    VornaIconButton *button = m_launcher->button();
    EXPECT_EQ(m_content->geometry(), m_launcher->rect());
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Open network inspector"));
    const QRect before = button->geometry();
    EXPECT_GT(before.left(), 600);
    EXPECT_GT(before.top(), 400);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(inspectorWindows(), 1);
}

TEST_F(NetworkInspectorLauncherTest, ADragMovesItWithoutOpeningAndTheCornerGapSurvivesAResize)
{
    VornaIconButton *button = m_launcher->button();
    const QPoint grab = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, grab);
    QTest::mouseMove(button, grab - QPoint(300, 200));
    // The button has moved along with the drag, so the release point is worked out from the
    // cursor's place on the screen.
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->mapFromGlobal(QCursor::pos()));
    EXPECT_EQ(inspectorWindows(), 0);
    const QRect dragged = button->geometry();
    // The left edge began below 800, so a move of 300 brings it under 500.
    EXPECT_LT(dragged.left(), 500);

    m_launcher->resize(1000, 700);
    // The window grew by 200 and 100, and the button moves as much, keeping its distance from the
    // right and bottom edges.
    EXPECT_EQ(button->geometry().topLeft(), dragged.topLeft() + QPoint(200, 100));

    // Never off the window, however small it gets.
    m_launcher->resize(40, 40);
    // The gap no longer fits into 40 by 40, so the position stops at zero instead of going
    // negative.
    EXPECT_EQ(button->geometry().topLeft(), QPoint(0, 0));
}

}  // namespace
}  // namespace vorna::test
