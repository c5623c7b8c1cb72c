#include "preview_environment.h"

#include "core/config/dot_env.h"
#include "core/utils/connectivity_check.h"

#include "fake_connectivity.h"
#include "fake_secure_store.h"

#include <QCoreApplication>
#include <QTcpServer>

namespace vorna::render {

void usePreviewEnvironment()
{
    static const bool ready = [] {
        auto *silent = new QTcpServer(QCoreApplication::instance());
        silent->listen(QHostAddress::LocalHost);
        const QByteArray host = "http://127.0.0.1:" + QByteArray::number(silent->serverPort());
        DotEnv::loadFromText("VORNA_PROD_URL=" + host + "\nVORNA_DEV_URL=" + host +
                             "\nAPI_VERSION=v1\n");
        // No platform plugins run here: the credential store is the test suite's in-memory one.
        static test::FakeSecureStore store;
        return true;
    }();
    Q_UNUSED(ready);
    // Online, as a page is usually seen; a preview that sets another check puts it back.
    static test::FakeConnectivity online;
    if (!ConnectivityCheck::installed())
        ConnectivityCheck::install(&online);
}

}  // namespace vorna::render
