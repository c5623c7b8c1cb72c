// The shared main of every test program: an offscreen QApplication, the network stack it
// links, then GoogleTest.
#include "core/network/stack/qt_network_stack.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep every path a test touches inside the test's own temporary folders.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tolvek"));
    QCoreApplication::setApplicationName(QStringLiteral("vorna-tests"));
    vorna::useLinkedNetworkStack();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
