#pragma once

// The app root as the stock pages see it: the settings pages' stand-in with the staff
// identity of dealer d1, the brand catalogue and the stock routes, signed in.
#include "features/ordering/api/brand_cubit.h"
#include "features/stock/stock_routes.h"

#include "core/bloc/provider.h"
#include "core/user_type/staff_identity.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "run_task.h"
#include "test_jwt.h"

#include <QTest>

namespace vorna::test {

class StockPageTest : public AppFixture
{
protected:
    StockPageTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        ProviderScope &scope = ProviderScope::of(&m_root->window);
        scope.provide(&m_identity);
        scope.provide(&m_brands);
        addStockRoutes(m_root->routes);
        m_server.on("GET", "/v2/brands",
                    ScriptedResponse::json(200, R"([{"_id": "b1", "name": "Prima"},
                                                            {"_id": "b2", "name": "Nepal Gas"}])"));
        m_root->window.show();
    }
    ~StockPageTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    // Clicks the action of the snack bar shown over context.
    static bool pressSnackAction(const QWidget *context)
    {
        SnackPanel *snack = currentSnackBar(context);
        if (!snack || !snack->hasAction())
            return false;
        QTest::mouseClick(snack, Qt::LeftButton, {}, snack->actionRect().center());
        return true;
    }

    StaffIdentity m_identity{.dealerId = [] { return QStringLiteral("d1"); },
                             .userId = [] { return QStringLiteral("u1"); },
                             .name = [] { return QStringLiteral("Sita"); },
                             .can = [](const QString &) { return true; }};
    BrandCubit m_brands;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test
