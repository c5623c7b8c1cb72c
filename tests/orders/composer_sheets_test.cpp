// The composer's pickers and the two address sheets, each opened over a page of the root.
#include "features/order/api/delivery_location_bottom_sheet.h"
#include "features/ordering/api/brand_picker_bottom_sheet.h"
#include "features/ordering/presentation/compose/cylinder_half_full_bottom_sheet.h"
#include "features/ordering/presentation/compose/order_for_someone_else_sheet.h"
#include "features/ordering/presentation/compose/saved_address_picker_bottom_sheet.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "composer_root.h"

#include <QLineEdit>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds one address in the shape the address endpoint answers with. The point is given as
// longitude, latitude, so the default pair 85.3, 27.7 comes out later as the location "27.7,85.3".
// Passing std::nullopt leaves the "point" key out altogether rather than writing a null.
ordered_json addressJson(const char *id, const char *text, bool isDefault,
                         std::optional<std::pair<double, double>> point = std::pair{85.3, 27.7})
{
    ordered_json address = {{"_id", id},
                            {"text", text},
                            {"isDefault", isDefault},
                            {"label", "home"},
                            {"street", "Lazimpat"}};
    if (point)
        address["point"] = {{"coordinates", {point->first, point->second}}};
    return address;
}

// Opens the probe page before each test, because a sheet needs a page of the root to open over.
// Tests start a sheet with show(), fetch it with waitForSheet() and run the returned task only
// after making the choice that ends it.
class ComposerSheetsTest : public ComposerPageTest
{
protected:
    ComposerSheetsTest() { m_root->open(QStringLiteral("/ProbePage")); }

    QWidget *probe() const { return m_root->navigator->currentPage(); }
    // Gives an empty string when no toast is up, so a missing toast fails as a text mismatch
    // instead of a null dereference.
    QString toast() const
    {
        SnackPanel *panel = currentToast();
        return panel ? panel->message() : QString();
    }
};

TEST_F(ComposerSheetsTest, TheTypeSheetOffersOnlyWhatTheDealerSells)
{
    // The two flags are full and half, in that order: with true, false the sheet has a full option
    // and its half option is null. The task yields the choice, so it is run after the press and
    // not before.
    auto task = CylinderHalfFullBottomSheet::show(probe(), true, false);
    auto *type = waitForSheet<CylinderHalfFullBottomSheet>();
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->fullOption());
    EXPECT_FALSE(type->halfOption());
    type->fullOption()->accessiblePress();
    EXPECT_EQ(runTask(std::move(task)), u"Full");
}

TEST_F(ComposerSheetsTest, TheBrandPickerSearchesNamesInAnyCase)
{
    auto task =
        BrandPickerBottomSheet::show(probe(), {CylinderBrandModel::named("b1", "Nepal Gas"),
                                               CylinderBrandModel::named("b2", "Everest Gas"),
                                               CylinderBrandModel::named("b3", "Himal")});
    auto *picker = waitForSheet<BrandPickerBottomSheet>();
    ASSERT_TRUE(picker);
    // The order of the cases matters. "zz" comes last because the check after the loop reads the
    // empty message that this query leaves behind. A query of spaces alone counts as no query and
    // lists every brand.
    const struct
    {
        const char *query;
        QStringList names;
    } cases[] = {
        {"GAS", {"Nepal Gas", "Everest Gas"}},
        {"ver", {"Everest Gas"}},
        {"   ", {"Nepal Gas", "Everest Gas", "Himal"}},
        {"zz", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        QLineEdit *editor = picker->search()->editor();
        // Selecting all and pressing Backspace removes the previous query through real key events;
        // without it "ver" would be typed after "GAS".
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QString::fromLatin1(c.query));
        m_clock.advance(std::chrono::milliseconds(1));
        AppRootStandIn::settle();
        EXPECT_EQ(picker->shownNames(), c.names);
    }
    // A search without a match has its own text, different from the one checked at the end for a
    // dealer with no brands.
    EXPECT_EQ(picker->emptyMessage(), l10n::noBrandsFoundLabel(picker));
    // Clearing the query brings all three brands back, so row 2 below counts in the full list:
    // Nepal Gas 0, Everest Gas 1, Himal 2, which is b3.
    picker->search()->editor()->selectAll();
    QTest::keyClick(picker->search()->editor(), Qt::Key_Backspace);
    AppRootStandIn::settle();
    picker->tapRow(2);
    EXPECT_EQ(runTask(std::move(task))->id, u"b3");

    auto empty = BrandPickerBottomSheet::show(probe(), {});
    auto *none = waitForSheet<BrandPickerBottomSheet>();
    EXPECT_EQ(none->emptyMessage(), l10n::noBrandsAvailableForThisDealer(none));
}

TEST_F(ComposerSheetsTest, TheDeliveryLocationSheetLoadsMarksAndSavesTheFirstChoice)
{
    ScriptedResponse slow = ScriptedResponse::json(
        200, QByteArray::fromStdString(ordered_json::array({addressJson("a1", "Home", false),
                                                            addressJson("a2", "", false)})
                                           .dump()));
    // The delay leaves time to see the loading state with no rows before the list arrives.
    slow.delay = std::chrono::milliseconds(100);
    m_server.on("GET", "/v2/addresses", slow);
    ScriptedResponse patched =
        ScriptedResponse::json(200, QByteArray::fromStdString(addressJson("a2", "", true).dump()));
    // The save takes 50 ms so that the second press below falls while the first one is still under
    // way.
    patched.delay = std::chrono::milliseconds(50);
    // This handler answers with a2 whatever id is patched, so the answer alone can't show which
    // address was saved. The request counts at the end do that.
    m_server.onPathPrefix("PATCH", "/v2/addresses/",
                          [patched](const RecordedRequest &) { return patched; });
    auto task = DeliveryLocationBottomSheet::show(probe());
    auto *location = waitForSheet<DeliveryLocationBottomSheet>();
    ASSERT_TRUE(location);
    EXPECT_TRUE(location->showsLoading());
    EXPECT_TRUE(location->rows().empty());
    ASSERT_TRUE(waitUntil([location] { return location->rows().size() == 2; }));
    // No default: the first one is marked.
    EXPECT_EQ(location->selectedRow(), 0);

    // Row 1 is a2 and starts the save. The press on row 0 comes while that save is pending and has
    // to be ignored, which shows as one PATCH for a2 and none for a1.
    location->rows()[1]->accessiblePress();
    location->rows()[0]->accessiblePress();
    runTask(std::move(task));
    EXPECT_EQ(m_server.requestCount("PATCH", "/v2/addresses/a2"), 1);
    EXPECT_EQ(m_server.requestCount("PATCH", "/v2/addresses/a1"), 0);
    EXPECT_EQ(m_saved.state().defaultAddressId, u"a2");
    // The stored location is latitude first, the reverse of the order in the point's coordinates.
    EXPECT_EQ(m_address.state().locationRaw, u"27.7,85.3");
}

TEST_F(ComposerSheetsTest, AFailedSaveKeepsTheSheetOpenWithTheServersMessage)
{
    m_server.on("GET", "/v2/addresses",
                ScriptedResponse::json(
                    200, QByteArray::fromStdString(
                             ordered_json::array({addressJson("a1", "Home", true)}).dump())));
    m_server.onPathPrefix("PATCH", "/v2/addresses/", [](const RecordedRequest &) {
        // The status is 500, yet the text expected below is chosen by the code in the body,
        // "networkError".
        return ScriptedResponse::json(500, R"({"error":{"code":"networkError"}})");
    });
    auto task = DeliveryLocationBottomSheet::show(probe());
    auto *location = waitForSheet<DeliveryLocationBottomSheet>();
    ASSERT_TRUE(waitUntil([location] { return location->rows().size() == 1; }));
    location->rows()[0]->accessiblePress();
    // The end of the busy state marks the failed save here. The task is not run, since it belongs
    // to a sheet that is still open and has no choice to return.
    ASSERT_TRUE(waitUntil([location] { return !location->isBusy(); }));
    EXPECT_EQ(toast(), l10n::networkError(location));
    EXPECT_FALSE(m_root->window.findChild<DeliveryLocationBottomSheet *>() == nullptr);
}

TEST_F(ComposerSheetsTest, LongAddressesAreCutAtTwoLinesInTheSheetAndOneInThePicker)
{
    // The phrase has 36 characters, so eight of them make 288, far more than fits on two lines at
    // the width of 240 measured below.
    const QString street = QStringLiteral("Tokha Road near the old water tank, ").repeated(8);
    ordered_json address = addressJson("a1", "Basundhara", true);
    address["street"] = street.toStdString();
    // The address goes straight into the holder, so the sheet is expected to have its row as soon
    // as it opens, without waiting for an answer from the server.
    m_saved.addSavedAddress(SavedAddressModel::fromApiMap(address));
    // The subtitle under the address's row: the text that holds the street.
    const auto subtitleIn = [&street](const QWidget *row) -> KitText * {
        for (KitText *text : row->parentWidget()->findChildren<KitText *>()) {
            // repeated(8) leaves a space at the end. Trimming it lets the match succeed whether or
            // not the shown text keeps that space.
            if (text->text().contains(street.trimmed()))
                return text;
        }
        return nullptr;
    };
    // Counts lines by dividing the height at width 240 by the height at width 100000, where the
    // whole text fits on one line. A text cut at two lines gives about 2, and the tolerance of
    // 0.05 absorbs rounding.
    const auto lines = [](const KitText *text) {
        return qreal(text->heightForWidth(240)) / text->heightForWidth(100000);
    };

    auto shown = DeliveryLocationBottomSheet::show(probe());
    auto *location = waitForSheet<DeliveryLocationBottomSheet>();
    ASSERT_TRUE(location);
    ASSERT_EQ(location->rows().size(), 1u);
    KitText *sheetSubtitle = subtitleIn(location->rows()[0]);
    ASSERT_TRUE(sheetSubtitle);
    EXPECT_NEAR(lines(sheetSubtitle), 2, 0.05);

    auto someoneTask = OrderForSomeoneElseSheet::show(probe());
    auto *someone = waitForSheet<OrderForSomeoneElseSheet>();
    ASSERT_TRUE(someone);
    // The picker opens on top of the sheet for someone else, which stays open beneath it.
    someone->addressRow()->accessiblePress();
    auto *picker = waitForSheet<SavedAddressPickerBottomSheet>();
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->tiles().size(), 1u);
    KitText *tileSubtitle = subtitleIn(picker->tiles()[0]);
    ASSERT_TRUE(tileSubtitle);
    EXPECT_NEAR(lines(tileSubtitle), 1, 0.05);
}

TEST_F(ComposerSheetsTest, TheRecipientsAddressMustBeServed)
{
    m_saved.addSavedAddress(
        SavedAddressModel::fromApiMap(addressJson("a1", "Far", false, std::nullopt)));
    m_saved.addSavedAddress(SavedAddressModel::fromApiMap(addressJson("a2", "Near", false)));
    m_server.on("GET", "/v2/coverage", ScriptedResponse::json(200, R"({"available":true})"));
    auto task = OrderForSomeoneElseSheet::show(probe());
    auto *someone = waitForSheet<OrderForSomeoneElseSheet>();
    ASSERT_TRUE(someone);

    // Picks the saved address at an index, counted in the order the addresses were added. The
    // sheet is busy from the moment the picker opens until the address has been accepted or
    // refused, so waiting for that to end covers the coverage request too.
    const auto pick = [this, someone](int index) {
        someone->addressRow()->accessiblePress();
        auto *picker = waitForSheet<SavedAddressPickerBottomSheet>();
        EXPECT_TRUE(someone->isBusy());
        picker->tiles()[std::size_t(index)]->accessiblePress();
        waitUntil([someone] { return !someone->isBusy(); });
        AppRootStandIn::settle();
    };
    // No coordinates: not served, and nothing is asked.
    pick(0);
    EXPECT_EQ(toast(), l10n::sorryServiceNotAvailableAtSavedAddress(someone));
    EXPECT_FALSE(someone->pickedAddress());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/coverage"), 0);

    pick(1);
    ASSERT_TRUE(someone->pickedAddress());
    EXPECT_EQ(someone->pickedAddress()->id, u"a2");
    // This one request belongs to a2; the count was still zero after a1.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/coverage"), 1);

    someone->nameField()->setText(QStringLiteral("Sita"));
    // Spaces, dashes and the leading zero are dropped: "0 98-1234-5678" becomes 09812345678 and
    // then 9812345678, as checked below.
    someone->phoneField()->setText(QStringLiteral("0 98-1234-5678"));
    someone->confirmButton()->accessiblePress();
    const std::optional<OrderForSomeoneElseResult> result = runTask(std::move(task));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->phone, u"9812345678");
    EXPECT_EQ(result->address->location, u"Near");
}

TEST_F(ComposerSheetsTest, AFailedCoverageCheckIsReportedAndTheAddressNotTaken)
{
    m_saved.addSavedAddress(SavedAddressModel::fromApiMap(addressJson("a2", "Near", false)));
    m_server.on("GET", "/v2/coverage", ScriptedResponse::json(500, "{}"));
    auto task = OrderForSomeoneElseSheet::show(probe());
    auto *someone = waitForSheet<OrderForSomeoneElseSheet>();
    someone->addressRow()->accessiblePress();
    auto *picker = waitForSheet<SavedAddressPickerBottomSheet>();
    picker->tiles()[0]->accessiblePress();
    ASSERT_TRUE(waitUntil([someone] { return !someone->isBusy(); }));
    AppRootStandIn::settle();
    // A check that fails has a different message from an address that is not served, though
    // neither address is taken.
    EXPECT_EQ(toast(), l10n::failedToFetchData(someone));
    EXPECT_FALSE(someone->pickedAddress());
}

}  // namespace
}  // namespace vorna::test
