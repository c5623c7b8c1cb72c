#pragma once

// The app root as the customer's home parts see it: the settings stand-in (holders, theme,
// language, navigator) with a signed-in customer's phone, stand-ins for the pages these
// parts open, on the fake server.
#include "features/reminder/reminder_routes.h"

#include "core/bloc/provider.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "fake_active_role.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>
#include <QVariantList>

namespace vorna::test {

// A page that a part opens: it closes with answer when asked to.
class StandInPage final : public QWidget
{
public:
    explicit StandInPage(QString location, QWidget *parent)
        : QWidget(parent)
        , location(std::move(location))
    {}
    QString location;
};

class HomePartsTest : public AppFixture
{
protected:
    HomePartsTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
        for (const char *location :
             {"/MapPage", "/SupportPage", "/ProfilePage", "/SavedAddressesPage"}) {
            m_root->routes.add(QString::fromLatin1(location),
                               [location](const RouteState &, QWidget *parent) {
                                   return new StandInPage(QString::fromLatin1(location), parent);
                               });
        }
        // The reminder row opens the real settings page.
        addReminderRoutes(m_root->routes);
    }
    ~HomePartsTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    QString currentLocation() const
    {
        auto *standIn = dynamic_cast<StandInPage *>(m_root->navigator->currentPage());
        return standIn ? standIn->location : QString();
    }
    void answer(const QByteArray &method, const QByteArray &path,
                const nlohmann::ordered_json &body, int status = 200)
    {
        m_server.on(method, "/v2" + path,
                    ScriptedResponse::json(status, QByteArray::fromStdString(body.dump())));
    }
    void fail(const QByteArray &method, const QByteArray &path, const char *code, int status = 400)
    {
        answer(method, path, {{"error", {{"code", code}, {"message", code}}}}, status);
    }
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == "/v2" + path)
                found.push_back(request);
        }
        return found;
    }
    static void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }

    // The signed-in customer and phone as the identity holder gives them.
    FakeActiveRole m_role{{.phone = QStringLiteral("9800000000"), .userId = QStringLiteral("u1")}};
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test
