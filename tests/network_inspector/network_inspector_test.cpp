#include "../legacy_api/legacy_api_fixture.h"

#include "core/network/http_interceptor.h"
#include "core/network_inspector/http_inspector.h"
#include "core/network_inspector/network_inspector.h"
#include "core/network_inspector/network_inspector_page.h"

#include <QApplication>
#include <QListView>

#include <stdexcept>

namespace vorna::test {
namespace {

class NetworkInspectorTest : public LegacyApiTest
{
protected:
    NetworkInspectorTest() { NetworkInspector::resetForTesting(); }
    ~NetworkInspectorTest() override
    {
        ApiServices::setSharedClient(nullptr);
        NetworkInspector::resetForTesting();
    }

    // A new launch: the switch is read again.
    static void relaunch(Flavor flavor)
    {
        F::currentFlavor = flavor;
        NetworkInspector::resetForTesting();
    }

    static int inspectorWindows()
    {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<NetworkInspectorPage *>(widget) != nullptr;
        return count;
    }
};

TEST_F(NetworkInspectorTest, OffInProductionUntilOptedInAndRelaunched)
{
    EXPECT_FALSE(NetworkInspector::prodOptIn());
    EXPECT_FALSE(NetworkInspector::enabledAtLaunch());
    EXPECT_EQ(NetworkInspector::recorder(), nullptr);
    EXPECT_THROW(NetworkInspector::inspector(), std::logic_error);
    EXPECT_THROW(NetworkInspector::sharedLegacyClient(), std::logic_error);
    NetworkInspector::showInspector();
    EXPECT_EQ(inspectorWindows(), 0);

    NetworkInspector::setProdOptIn(true);
    EXPECT_TRUE(NetworkInspector::prodOptIn());
    EXPECT_FALSE(NetworkInspector::enabledAtLaunch());
    EXPECT_EQ(NetworkInspector::recorder(), nullptr);

    relaunch(Flavor::vornaProd);
    EXPECT_TRUE(NetworkInspector::enabledAtLaunch());
    EXPECT_NE(NetworkInspector::recorder(), nullptr);
    EXPECT_EQ(NetworkInspector::recorder(), NetworkInspector::recorder());

    // Signing out erases the opt-in: the launch after it is off again.
    m_storage.clear();
    relaunch(Flavor::vornaProd);
    EXPECT_FALSE(NetworkInspector::enabledAtLaunch());
}

TEST_F(NetworkInspectorTest, AlwaysOnInDevelopment)
{
    relaunch(Flavor::vornaDev);
    EXPECT_TRUE(NetworkInspector::enabledAtLaunch());
    EXPECT_NO_THROW(NetworkInspector::inspector());
    NetworkInspector::showInspector();
    NetworkInspector::showInspector();
    EXPECT_EQ(inspectorWindows(), 1);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<NetworkInspectorPage *>(widget))
            delete widget;
    }
    // The recorder that the main client's chain takes is the one of the legacy client.
    EXPECT_EQ(NetworkInspector::sharedLegacyClient(), NetworkInspector::sharedLegacyClient());
}

TEST_F(NetworkInspectorTest, LegacyCallsAreRecordedMasked)
{
    relaunch(Flavor::vornaDev);
    DotEnv::loadFromText("VORNA_DEV_URL=" + m_server.baseUrl().toString().toUtf8() + "\n");
    const QString oldRefresh = legacyJwt(m_clock, 3600);
    signIn(legacyJwt(m_clock, -1), oldRefresh);
    const QString newAccess = legacyJwt(m_clock, 600);
    const QString newRefresh = legacyJwt(m_clock, 7200);
    m_server.on("POST", route("jwtRefresh"),
                ScriptedResponse::json(200, QByteArray::fromStdString(nlohmann::ordered_json{
                                                {"authToken", newAccess.toStdString()},
                                                {"refToken", newRefresh.toStdString()}}
                                                                          .dump())));
    m_server.on("GET", route("getmemberdetails"),
                ScriptedResponse::json(200, R"({"name":"Sita","token":"tk-secret-1"})"));

    // As the start of the app wires it while the inspector is on.
    ApiServices::setSharedClient(NetworkInspector::sharedLegacyClient());
    const ApiServices::Answer answer = runTask(ApiServices().get(address("getmemberdetails")));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(m_server.requests().back().header("Authorization"), "Bearer " + newAccess.toUtf8());

    const auto &records = NetworkInspector::inspector().records();
    ASSERT_EQ(records.size(), 1u);
    const InspectorRecord &record = records.front();
    EXPECT_EQ(record.method, QStringLiteral("GET"));
    EXPECT_EQ(record.status, 200);
    EXPECT_TRUE(record.responseBody.contains(QLatin1String("Sita")));
    bool sawAuthorization = false;
    for (const auto &[name, value] : record.requestHeaders) {
        if (name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0) {
            sawAuthorization = true;
            EXPECT_EQ(value, QStringLiteral("***"));
        }
    }
    EXPECT_TRUE(sawAuthorization);
    for (const QString &secret :
         {newAccess, newRefresh, oldRefresh, QStringLiteral("tk-secret-1")}) {
        EXPECT_FALSE(record.responseBody.contains(secret));
        EXPECT_FALSE(record.url.contains(secret));
    }
}

TEST_F(NetworkInspectorTest, PageListsNewestFirstAndShowsTheChosenCall)
{
    HttpInspector inspector;
    inspector.log(QStringLiteral("started"));
    HttpRequest request;
    request.method = "GET";
    request.url = QUrl(QStringLiteral("https://api.vorna.test/v2/me"));
    request.headers.set("Authorization", "Bearer abcdefgh");
    HttpResponse answer;
    answer.status = 200;
    answer.body = R"({"name":"Sita"})";
    inspector.record(request, answer, 12);

    NetworkInspectorPage page(inspector);
    page.resize(800, 500);
    page.show();
    QAbstractItemModel *model = page.list()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(),
              QStringLiteral("GET 200 https://api.vorna.test/v2/me"));
    EXPECT_TRUE(page.detailText().isEmpty());
    page.list()->setCurrentIndex(model->index(0, 0));
    EXPECT_EQ(page.detailText(), QStringLiteral("GET https://api.vorna.test/v2/me\n"
                                                "Authorization: ***\n"
                                                "\n\u2190 200\n"
                                                "\n{\n  \"name\": \"Sita\"\n}\n"));
    page.list()->setCurrentIndex(model->index(1, 0));
    EXPECT_EQ(page.detailText(), QStringLiteral("started"));

    inspector.clear();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_TRUE(page.detailText().isEmpty());
}

}  // namespace
}  // namespace vorna::test
