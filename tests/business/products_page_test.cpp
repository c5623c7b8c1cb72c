/*
 * Drives the products page with real clicks against the fake server: reading the list, switching
 * items on and off sale, and adding a new one. The fixture scripts the first list before a page is
 * opened, and open() waits until loading has ended, so the tests start from drawn tiles. After a
 * state change a test waits for the request or state it expects and then settles the window before
 * it reads widgets.
 */
#include "features/business/api/business_routes.h"
#include "features/business/presentation/products/new_item_sheet.h"
#include "features/business/presentation/products/product_tile.h"
#include "features/business/presentation/products/products_page.h"

#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "business_root.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using nlohmann::ordered_json;
using test::ScriptedResponse;

const QByteArray kProductsPath = "/v2/dealers/d1/products";

class ProductsPageTest : public test::AppFixture
{
protected:
    // Hose is incomplete on purpose: it has no price or stock, and its isOnSale is the number 1
    // and not a boolean.
    ProductsPageTest()
    {
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        m_server.on("GET", kProductsPath, ScriptedResponse::json(200, R"({"products": [
            {"id": "p1", "name": "Regulator", "category": "Parts", "price": 450.5, "stock": 3,
             "isOnSale": true},
            {"id": "p2", "name": "Hose", "isOnSale": 1}]})"));
    }

    // Uses EXPECT and not ASSERT because a function that returns a value cannot hold an ASSERT. A
    // null page is therefore returned, and each caller must check it before use.
    ProductsPage *open()
    {
        m_root.root.open(kProductsRoute.path());
        ProductsPage *page = m_root.top<ProductsPage>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(test::waitUntil([&] { return !page->cubit().state().loading; }));
        }
        test::AppRootStandIn::settle();
        return page;
    }

    // Declared in the derived fixture, so the window and its pages are destroyed before the
    // members of the base fixture.
    test::BusinessRoot m_root;
};

TEST_F(ProductsPageTest, ItemsReadLenientlyAndAnOddListShowsTheEmptyView)
{
    ProductsPage *page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->tiles().size(), 2u);
    EXPECT_TRUE(page->tiles()[0]->saleSwitch()->value());
    EXPECT_EQ(page->tiles()[0]->availabilityText()->text(), QStringLiteral("On sale"));
    // The number 1 does not count as on sale, and the missing price reads as 0. The odd item keeps
    // its tile and does not spoil the list.
    EXPECT_FALSE(page->tiles()[1]->saleSwitch()->value());
    EXPECT_EQ(page->tiles()[1]->product().price, 0);
    EXPECT_FALSE(page->emptyView()->isVisibleTo(page));

    // An object where the list belongs is read as no products, so the reload ends in the empty
    // view.
    m_server.on("GET", kProductsPath, ScriptedResponse::json(200, R"({"products": {}})"));
    test::runTask(page->cubit().load(true));
    test::AppRootStandIn::settle();
    EXPECT_TRUE(page->emptyView()->isVisibleTo(page));
}

TEST_F(ProductsPageTest, AFailedSwitchPutsBackOnlyItsItem)
{
    ProductsPage *page = open();
    ASSERT_NE(page, nullptr);
    // Holding the answer keeps p1 in flight, so the test can look at the page between the flip and
    // the failure.
    m_server.hold("PATCH", kProductsPath + "/p1");
    m_server.on("PATCH", kProductsPath + "/p1", ScriptedResponse::json(500, "{}"));
    m_server.on("PATCH", kProductsPath + "/p2",
                ScriptedResponse::json(200, R"({"id": "p2", "isOnSale": true})"));
    QTest::mouseClick(page->tiles()[0]->saleSwitch(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.heldCount() == 1; }));
    test::AppRootStandIn::settle();
    // The switch already shows off while the server has not answered: the change is drawn first
    // and undone on failure.
    EXPECT_FALSE(page->tiles()[0]->saleSwitch()->value());
    // One request per item: a second flip while it is sent does nothing.
    QTest::mouseClick(page->tiles()[0]->saleSwitch(), Qt::LeftButton);
    QTest::mouseClick(page->tiles()[1]->saleSwitch(), Qt::LeftButton);
    // p2 is sent and finished while p1 is still held, so exactly one item is left in switching.
    // Requests for different items do not wait for each other.
    ASSERT_TRUE(test::waitUntil([&] {
        return m_server.requestCount("PATCH", kProductsPath + "/p2") == 1 &&
               page->cubit().state().switching.size() == 1;
    }));
    m_server.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return page->cubit().state().switching.empty(); }));
    test::AppRootStandIn::settle();
    // A count of 1 shows that the second click on p1 sent nothing. The 500 then puts p1 back to
    // on, while p2 keeps its new value, so the undo must touch one item and not restore an older
    // copy of the list.
    EXPECT_EQ(m_server.requestCount("PATCH", kProductsPath + "/p1"), 1);
    EXPECT_TRUE(page->tiles()[0]->saleSwitch()->value());
    EXPECT_TRUE(page->tiles()[1]->saleSwitch()->value());
}

TEST_F(ProductsPageTest, TheNewItemSheetChecksItsFieldsAndReloadsOnceSaved)
{
    ProductsPage *page = open();
    ASSERT_NE(page, nullptr);
    m_server.on("POST", kProductsPath, ScriptedResponse::json(200, R"({"id": "p3"})"));
    // The task is started without waiting for it, since the test has to work in the sheet while it
    // is open.
    launch(page->openNewItem());
    test::AppRootStandIn::settle();
    auto *sheet = page->window()->findChild<NewItemSheet *>();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->nameField()->errorText(), QStringLiteral("This field is required"));
    EXPECT_EQ(sheet->priceField()->errorText(), QStringLiteral("Enter a valid amount"));
    // The spaces are there to be trimmed. A price of 0 is allowed, but a stock of 1.5 is not,
    // because stock must be a whole number.
    sheet->nameField()->setText(QStringLiteral("  Stove  "));
    sheet->priceField()->setText(QStringLiteral("0"));
    sheet->stockField()->setText(QStringLiteral("1.5"));
    EXPECT_FALSE(sheet->validItem().has_value());
    EXPECT_EQ(sheet->stockField()->errorText(), QStringLiteral("Enter a valid amount"));
    sheet->stockField()->setText(QStringLiteral("4"));
    // Empties the log so that the GET awaited below can only be the reload after the save, not the
    // load from opening the page.
    m_server.clearRequests();
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.requestCount("GET", kProductsPath) == 1; }));
    ASSERT_EQ(m_server.requestCount("POST", kProductsPath), 1);
    for (const test::RecordedRequest &request : m_server.requests()) {
        if (request.method == "POST") {
            EXPECT_EQ(request.body, R"({"name":"Stove","category":"","price":0,"stock":4})");
        }
    }
}

}  // namespace
}  // namespace vorna
