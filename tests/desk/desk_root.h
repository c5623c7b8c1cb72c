#pragma once

// The app root as the desk and the staff's pages see it: the order pages' stand-in with the
// process-wide members holder and the desk's routes (built here, not from the role pages'
// library), signed in as the dealer's owner, and
// a fake server holding the dealer's orders.
#include "features/desk/desk_members_feature.h"
#include "features/desk/desk_routes.h"
#include "features/desk/presentation/cubit/dealer_members_cubit.h"
#include "features/desk/presentation/views/desk_tab_body.h"

#include "core/navigation/deferred_page.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "fake_order_book.h"
#include "open_sheet.h"
#include "orders_root.h"

#include <QAccessible>

namespace vorna::test {

class DeskPageTest : public OrdersPageTest
{
protected:
    DeskPageTest()
    {
        ProviderScope::of(&m_root->window).provide(&m_members);
        addDeskRoutes(m_root->routes);
        addDeskMembersRoutes(m_root->routes);
        signInAs("owner");
        m_server.on("GET", "/v2/dealers/d1/members", ScriptedResponse::json(200, R"({"items": [
                        {"userId": "u7", "role": "delivery", "name": "Ram", "vehicle": "bicycle"},
                        {"userId": "u9", "role": "delivery", "name": "Gita", "state": "invited"}]})"));
        m_server.on("GET", "/v2/dealers/d1/cash/unsettled",
                    ScriptedResponse::json(200, R"({"items": []})"));
    }

    void addOrders(const char *status, int count,
                   nlohmann::ordered_json extra = nlohmann::ordered_json::object())
    {
        for (int n = 0; n < count; ++n) {
            const std::string id = std::string(status) + "-" + std::to_string(n);
            m_book.orders.push_back(orderJson(id.c_str(), status, extra));
        }
    }
    template <typename Sheet> Sheet *sheet() const { return openSheet<Sheet>(); }
    // The page on top; a role page through the DeferredPage of its route.
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(DeferredPage::shownPage(m_root->navigator->currentPage()));
    }
    int orderReads() const { return m_server.requestCount("GET", "/v2/orders"); }
    // The card of the order id in body's list as a screen reader finds it.
    static QAccessibleInterface *cardNode(DeskTabBody *body, const QString &id)
    {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(body->list());
        for (int row = 0; list && row < body->rows()->rowCount(); ++row) {
            if (body->rows()->at(row).id == id)
                return list->child(row);
        }
        return nullptr;
    }
    const RecordedRequest *lastPost(const QByteArray &path) const
    {
        const QList<RecordedRequest> &requests = m_server.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->method == "POST" && it->path == path)
                return &*it;
        }
        return nullptr;
    }

    FakeOrderBook m_book{m_server};
    DealerMembersCubit m_members;
};

}  // namespace vorna::test
