/*
 * Sets up an app root with a fake role, a fake address book and scripted server answers, so that a
 * loyalty page can be opened by its route and inspected. The default address leads to a coverage
 * answer with dealer d1, whose leaderboard is empty until a test scripts another. Tests change the
 * role, the address or the answers first and then call open(), which waits for the page to settle.
 */
#pragma once

// The loyalty pages under what the root provides, on the fake server: the role, the saved
// addresses and the loyalty routes, opened above a plain page.
#include "features/loyalty/loyalty_routes.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/provider.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "fake_active_role.h"

#include <QTest>

namespace vorna::test {

// A saved address at a position text ("latitude,longitude").
inline SavedAddressModel addressAt(const QString &locationRaw)
{
    SavedAddressModel address;
    address.id = QStringLiteral("a1");
    address.locationRaw = locationRaw;
    return address;
}

// The saved addresses with only a default one, as the page reads them.
class DefaultAddressBook final : public AddressBook
{
public:
    // Tests set this directly. Left empty, it stands for a customer without a saved address, and
    // both the list and the default follow from it.
    std::optional<SavedAddressModel> address;

    AddressState currentAddress() const override { return {}; }
    std::vector<SavedAddressModel> savedAddresses() const override
    {
        return address ? std::vector{*address} : std::vector<SavedAddressModel>{};
    }
    std::optional<SavedAddressModel> defaultAddress() const override { return address; }
    bool isLoading() const override { return false; }
    // The empty subscription never calls back, so a change of address reaches a page only if it is
    // made before the page reads it.
    Subscription listenSaved(std::function<void()>) override { return {}; }
    void loadFromApi() override {}
    QCoro::Task<void> reloadSaved() override { co_return; }
    Subscription listenCurrent(std::function<void(const AddressState &)>) override { return {}; }
    void setCurrentAddress(const AddressState &) override {}
    void setDefaultAddress(const QString &) override {}
    QString labelText(const QWidget *, const QString &label) const override { return label; }
};

class LoyaltyPageTest : public AppFixture
{
protected:
    LoyaltyPageTest()
    {
        ProviderScope &scope = ProviderScope::of(&m_root->window);
        scope.provide<ActiveRole>(&m_role);
        scope.provide<AddressBook>(&m_book);
        addLoyaltyRoutes(m_root->routes);
        m_book.address = addressAt(QStringLiteral("27.7, 85.3"));
        m_server.on("GET", "/v2/coverage",
                    ScriptedResponse::json(200, R"({"available":true,"dealer":{"id":"d1"}})"));
        m_server.on("GET", "/v2/loyalty/leaderboard",
                    ScriptedResponse::json(200, R"({"leaderboard":[]})"));
    }
    ~LoyaltyPageTest() override
    {
        // The root is destroyed here by hand, so that what its teardown leaves pending can still
        // run while the role, the address book and the server exist.
        m_root.reset();
        AppRootStandIn::settle();
    }

    void serveSummary(const QByteArray &body, int status = 200)
    {
        m_server.on("GET", "/v2/me/loyalty", ScriptedResponse::json(status, body));
    }

    template <typename Page> Page *page() const
    {
        // Null when the current page is of another type.
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }

    // Opens location and waits until page says it has settled.
    template <typename Page>
    Page *open(const QString &location, std::any extra, const std::function<bool(Page *)> &settled)
    {
        m_root->open(location, std::move(extra));
        Page *shown = page<Page>();
        // EXPECT and not ASSERT, since gtest's ASSERT macros need a function returning void.
        // Callers therefore check the result for null themselves.
        EXPECT_NE(shown, nullptr);
        if (shown) {
            EXPECT_TRUE(QTest::qWaitFor([shown, &settled] { return settled(shown); }));
            AppRootStandIn::settle();
        }
        // Returned even when the wait timed out; the failure is already recorded by then.
        return shown;
    }

    FakeActiveRole m_role;
    DefaultAddressBook m_book;
    // Declared after the role and the address book because its provider scope holds pointers to
    // them.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test
