/*
 * Builds a signed-in customer's app root around a real home page and lets a test watch what the
 * home does. The fixture's constructor provides the holders on the window, registers the routes
 * and scripts default answers; a test then changes answers or the address, opens the home, clicks,
 * and reads the effects from the server's request list, the current page or the list of opened
 * paths. The holders are shared between the page and the test, so a change through one is seen by
 * the other. They must outlive the root, because pages under it use them until they are destroyed.
 */
#pragma once

// The app root as the customer's home sees it: the settings stand-in (theme, language,
// navigator) with the coverage, address, unread-count and alert holders, a granted
// notification permission, the home routes and stand-ins for the pages the home opens,
// each recording its location and extra, on the fake server.
#include "features/customer_home/home_routes.h"
#include "features/customer_home/presentation/views/customer_order_page.h"
#include "features/order/api/order_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"
#include "features/subscription/presentation/subscription_cubit.h"

#include "core/bloc/provider.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/noticount_cubit.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "core/navigation/core_routes.h"
#include "fake_active_role.h"
#include "fake_platform_channel.h"
#include "run_task.h"
#include "test_jwt.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <QTest>
#include <QUrl>

#include <any>

namespace vorna::test {

// A page the home opens, as the route table gave it.
class OpenedPage final : public QWidget
{
public:
    // Takes its values by copy and moves them in, so the page still has them after the route state
    // is gone. In the initializers the name inside the parentheses is the parameter.
    OpenedPage(QString path, QUrlQuery query, std::any extra, QWidget *parent)
        : QWidget(parent)
        , path(std::move(path))
        , query(std::move(query))
        , extra(std::move(extra))
    {}
    // Decodes percent escapes fully, so tests compare with the text the customer typed. A missing
    // key gives an empty string, the same as an empty value.
    QString queryValue(const char *key) const
    {
        return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    QString path;
    QUrlQuery query;
    std::any extra;
};

// A dealer that sells refills at refillPrice with refillDiscount per cent.
inline nlohmann::ordered_json homeCoverage(qint64 refillPrice = 1900, qint64 refillDiscount = 0,
                                           nlohmann::ordered_json extra = {})
{
    nlohmann::ordered_json dealer = {{"id", "d1"},
                                     {"displayName", "Everest Gas"},
                                     {"contactPhone", "9851000000"},
                                     {"offering",
                                      {{"sellsFullCylinder", true},
                                       {"sellsHalfCylinder", true},
                                       {"newCylinderPrice", 4500},
                                       {"refillPrice", refillPrice},
                                       {"halfCylinderPrice", 1000},
                                       {"refillDiscount", refillDiscount},
                                       {"deliveryCharge", 50}}}};
    // Left out, extra is a null value and is skipped. update() replaces whole top-level keys:
    // passing {"id", "d2"} changes the id alone, but passing an "offering" would drop all the
    // default prices.
    if (extra.is_object())
        dealer.update(extra);
    return {{"available", true}, {"dealer", dealer}};
}

class HomeTest : public AppFixture
{
protected:
    HomeTest()
    {
        // The token expires an hour after the fake clock's present time. Tests move that clock:
        // the longest run in the home tests takes six steps of six minutes, 36 of the 60.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        // Provided on the window, so that pages opened anywhere below it find the holders. This
        // has to happen before a page is opened.
        ProviderScope &scope = ProviderScope::of(&m_root->window);
        // The type is named where the home looks for an interface; without it the object would be
        // registered under its concrete class.
        scope.provide<ActiveRole>(&m_role);
        scope.provide(&m_orders);
        scope.provide<AddressBook>(&m_book);
        scope.provide(&m_noticount);
        scope.provide<AlertSubscriptions>(&m_alerts);
        m_root->routes.add(kCustomerOrderRoute.path(), [](const RouteState &, QWidget *parent) {
            return new CustomerOrderPage({.areaMap = false}, parent);
        });
        for (const char *path :
             {"/CustomerOrderbPage", "/EasyOrderPage", "/YourAddressPage", "/MerchantDetailPage",
              "/NotificationPage", "/PermissionPage", "/MyCreditAccountPage", "/ComingSoonPage"}) {
            m_root->routes.add(
                QString::fromLatin1(path), [this, path](const RouteState &state, QWidget *parent) {
                    // path points to a string literal and is captured by value, so it stays valid
                    // when the route is built long after this loop.
                    auto *page =
                        new OpenedPage(QString::fromLatin1(path), state.query, state.extra, parent);
                    // Keeps a record that outlasts the page: a path remains listed after its page
                    // is popped, while opened() sees just the current one.
                    m_opened.push_back(page->path);
                    return page;
                });
        }
        // The handlers read m_notification at the time of the call, so a test can change the
        // permission without registering them again.
        m_permissions.on(QStringLiteral("status"),
                         [this](const nlohmann::ordered_json &) { return m_notification; });
        m_permissions.on(QStringLiteral("request"),
                         [this](const nlohmann::ordered_json &) { return m_notification; });
        // Defaults for what the home asks in the background, so a test scripts just the answers it
        // cares about, calling answer() again to change one.
        answer("GET", "/notifications/unread-count", {{"count", 2}});
        answer("GET", "/me", {{"user", {{"id", "u1"}}}});
        answer("GET", "/me/credit", {{"items", nlohmann::ordered_json::array()}});
        answer("GET", "/partnership-leads/mine", nlohmann::ordered_json::object());
        answer("GET", "/subscriptions", {{"subscriptions", nlohmann::ordered_json::array()}});
        answer("GET", "/partnership-leads/demand", {{"waiting", 0}});
        answer("GET", "/addresses", nlohmann::ordered_json::array());
    }
    ~HomeTest() override
    {
        // Destroys the pages first and then lets pending work run, while the holders and fakes
        // they use still exist.
        m_root.reset();
        AppRootStandIn::settle();
    }

    void answer(const QByteArray &method, const QByteArray &path,
                const nlohmann::ordered_json &body, int status = 200)
    {
        m_server.on(method, "/v2" + path,
                    ScriptedResponse::json(status, QByteArray::fromStdString(body.dump())));
    }
    // Counts by exact path, whatever the method; the query is kept apart and does not matter.
    int requestsTo(const QByteArray &path) const
    {
        int count = 0;
        for (const RecordedRequest &request : m_server.requests())
            count += request.path == "/v2" + path ? 1 : 0;
        return count;
    }
    // Changes the live holder, so an open home reacts to it without being opened again.
    void setAddress(const char *label, const char *coordinates)
    {
        m_address.setFromMap({{"location", label}, {"locationRaw", coordinates}});
    }
    CustomerOrderPage *openHome()
    {
        m_root->open(kCustomerOrderRoute.path());
        AppRootStandIn::settle();
        return home();
    }
    CustomerOrderPage *home() const
    {
        // The body runs at most once: it returns the current page if that is the home and
        // otherwise leaves for the search below. A null current page skips it.
        for (QWidget *page = m_root->navigator->currentPage(); page;) {
            if (auto *found = qobject_cast<CustomerOrderPage *>(page))
                return found;
            break;
        }
        // Finds a home that lies under another page, or gives null when there is none.
        return m_root->navigator->findChild<CustomerOrderPage *>();
    }
    OpenedPage *opened() const
    {
        // dynamic_cast, because OpenedPage has no Q_OBJECT macro for qobject_cast to work with.
        return dynamic_cast<OpenedPage *>(m_root->navigator->currentPage());
    }
    // Lets the connectivity frames ask again.
    void nextConnectivityCheck()
    {
        m_clock.advance(std::chrono::milliseconds(3'100));
        AppRootStandIn::settle();
    }
    static void click(QWidget *widget)
    {
        // This ASSERT ends click() alone. The test is marked as failed but goes on after the call.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }

    FakeActiveRole m_role{{.phone = QStringLiteral("9800000000"),
                           .name = QStringLiteral("Sita Sharma"),
                           .userId = QStringLiteral("u1")}};
    OrderCubit m_orders{CoverageRepositoryV2(), &m_stateStore};
    AddressCubit m_address{nullptr, &m_stateStore};
    SavedAddressesCubit m_saved{SavedAddressesRepository(), &m_stateStore};
    // Holds on to the two holders above, so it must stay declared after them.
    SettingAddressBook m_book{m_address, m_saved};
    NoticountCubit m_noticount{NoticountRepository(), &m_connectivity, nullptr};
    SubscriptionCubit m_alerts;
    FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    std::string m_notification = "granted";
    QStringList m_opened;
    // Declared last, so it is created after the holders and destroyed before them.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test
