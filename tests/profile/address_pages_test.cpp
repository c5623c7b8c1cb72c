// The saved addresses page and the address editor, driven over the real holders and
// repository against the fake server.
#include "features/map_picker/api/map_picker_routes.h"
#include "features/setting/presentation/saved_addresses_page.h"
#include "features/setting/presentation/widgets/address_location_card.h"
#include "features/setting/presentation/widgets/building_photo_sheet.h"
#include "features/setting/presentation/widgets/building_photo_tile.h"
#include "features/setting/presentation/your_address_page.h"

#include "core/utils/app_permission.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/buttons/vorna_pill_switch.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "fake_platform_channel.h"
#include "profile_root.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// The id is used twice, so "a1" also gives the street "Street a1", which lets a test tell from the
// street which address was copied. The coordinates hold the longitude first.
QByteArray addressJson(const QString &id, bool isDefault = false, const char *text = "Thamel")
{
    // One arg call with all three values fills the markers in a single pass, so a percent sign
    // inside a value is not taken for a marker. The flag goes in unquoted, as a JSON boolean.
    return QStringLiteral(R"({"_id":"%1","text":"%2","point":{"coordinates":[85.324,27.7172]},)"
                          R"("street":"Street %1","building":"B","floor":"2","isDefault":%3})")
        .arg(id, QString::fromUtf8(text),
             isDefault ? QStringLiteral("true") : QStringLiteral("false"))
        .toUtf8();
}

// Builds entries a0, a1 and so on, with the one at index marked as the default. The preset -1
// matches no index and so marks none; listJson(2, 0) gives a default a0 and a plain a1.
QByteArray listJson(int count, int marked = -1)
{
    QByteArray body = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            body += ',';
        body += addressJson(QStringLiteral("a%1").arg(i), i == marked);
    }
    return body + "]";
}

// Each test scripts the server, opens a page through the router and then compares three things:
// what the page shows, what the holders in m_root keep, and which requests arrived.
class AddressPagesTest : public ProfileTest
{
protected:
    // The chooser is set through a free function, not on the root, so a test's lambda would
    // otherwise stay in place for the tests that follow.
    ~AddressPagesTest() override { setPictureChooser({}); }

    // Returns the page once its first read is over. The expectations here do not stop the test, so
    // a page that never opened comes back as null.
    SavedAddressesPage *openBook()
    {
        m_root->root.open(QStringLiteral("/SavedAddressesPage"));
        SavedAddressesPage *page = m_root->page<SavedAddressesPage>();
        EXPECT_NE(page, nullptr);
        // The request is awaited before the loading flag, because the flag can still be false
        // before the read has begun and the second wait would then pass too early.
        EXPECT_TRUE(waitUntil([this] { return count("GET", "/addresses") > 0; }));
        EXPECT_TRUE(waitUntil([this] { return !m_root->saved.state().isLoading; }));
        AppRootStandIn::settle();
        return page;
    }
    // Returns without settling and may return null, which is why callers check the pointer before
    // they use it. The argument decides the editor's mode.
    YourAddressPage *openEditor(const ordered_json &argument)
    {
        m_root->root.open(QStringLiteral("/YourAddressPage"), argument);
        return m_root->page<YourAddressPage>();
    }
    // A null widget is a fatal failure, but that only leaves this helper: the calling test runs on
    // to its next line.
    static void press(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }
    static void type(CusTextForm *field, const QString &text)
    {
        auto *line = field->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        // Selecting everything first makes the typed text replace the old one. With an empty text
        // no key is sent, so the old content would stay.
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // A map picker that answers with a place.
    void scriptMapPicker(MapPick answer)
    {
        m_root->root.routes.add(kMapRoute,
                                [this, answer](const std::optional<ordered_json> &,
                                               const RouteState &state, QWidget *parent) {
                                    m_mapArgument = state.extra;
                                    auto *page = new QWidget(parent);
                                    // The pop waits for the event loop, because the page has to be
                                    // returned and placed in the navigator before it can be
                                    // closed. With the page as context, the timer is dropped if
                                    // the page is destroyed first.
                                    QTimer::singleShot(0, page, [page, answer] {
                                        VornaNavigator::of(page)->pop(kMapRoute, answer);
                                    });
                                    return page;
                                });
    }

    // A member of the derived fixture, so it is destroyed before the server and clock that the
    // base fixture holds, and after the destructor above has reset the chooser.
    std::unique_ptr<ProfileRoot> m_root = std::make_unique<ProfileRoot>();
    // What the map route was last opened with. It stays empty both when the picker got no argument
    // and when it was never opened, so a test has to prove the opening by other means.
    std::any m_mapArgument;
};

TEST(SavedAddressSummaryTest, JoinsThePlaceAndTheStreetParts)
{
    // Empty parts are dropped before joining. In the first row " ,Thamel" becomes "Thamel" and the
    // missing building leaves "Tridevi, 2". In the second the location has no part left, so the
    // raw coordinates take its place. The dash appears only when there is text on both sides.
    const struct
    {
        const char *name;
        const char *location;
        const char *locationRaw;
        const char *street;
        const char *building;
        const char *floor;
        const char *summary;
    } cases[] = {
        {"place and street", " ,Thamel", "", "Tridevi", "", "2", "Thamel — Tridevi, 2"},
        {"commas for a place", ", ,", "27.7,85.3", "", "", "", "27.7,85.3"},
        {"street only", "", "", "", "Tower", "", "Tower"},
        {"nothing", "", "", "", "", "", ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SavedAddressModel address;
        address.location = QString::fromUtf8(testCase.location);
        address.locationRaw = QString::fromUtf8(testCase.locationRaw);
        address.addressStreet = QString::fromUtf8(testCase.street);
        address.addressBuilding = QString::fromUtf8(testCase.building);
        address.addressFloor = QString::fromUtf8(testCase.floor);
        EXPECT_EQ(savedAddressSummary(address), QString::fromUtf8(testCase.summary));
    }
}

TEST_F(AddressPagesTest, AnEmptyBookTakesOverACurrentAddressWithCoordinates)
{
    answer("GET", "/addresses", "[]");
    // This has to be set before the page opens, because the takeover happens when the read comes
    // back empty. The map names neither a label nor a default, yet the new row must have both.
    m_root->address.setFromMap(
        {{"location", "Patan"}, {"locationRaw", "27.67,85.32"}, {"addressStreet", "Mangal"}});
    SavedAddressesPage *page = openBook();
    ASSERT_EQ(page->rows().rowCount(), 1);
    EXPECT_TRUE(page->rows().at(0).isDefault);
    EXPECT_EQ(page->rows().at(0).address.label, u"home");
    EXPECT_EQ(page->rows().at(0).address.location, u"Patan");
    EXPECT_FALSE(page->list()->isHidden());
}

// The counterpart of the takeover: with no current address there is nothing to turn into a row, so
// the empty text has to show.
TEST_F(AddressPagesTest, AnEmptyBookWithoutCoordinatesSaysYourAddress)
{
    answer("GET", "/addresses", "[]");
    SavedAddressesPage *page = openBook();
    EXPECT_EQ(page->rows().rowCount(), 0);
    EXPECT_FALSE(page->emptyText()->isHidden());
    EXPECT_EQ(page->emptyText()->text(), u"Your address");
}

TEST_F(AddressPagesTest, ChoosingTheDefaultIsSentFirstThenCopiedToTheCurrentAddress)
{
    answer("GET", "/addresses", listJson(2, 0));
    answer("PATCH", "/addresses/a1", addressJson(QStringLiteral("a1"), true));
    SavedAddressesPage *page = openBook();
    ASSERT_EQ(page->rows().rowCount(), 2);
    EXPECT_TRUE(page->rows().at(0).isDefault);

    // Switching the default card off does nothing.
    page->act(0, SavedAddressDelegate::Part::setDefault);
    AppRootStandIn::settle();
    EXPECT_EQ(count("PATCH", "/addresses/a0"), 0);

    // The second card's switch, clicked where the delegate paints it.
    const QRect rect = page->list()->visualRect(page->rows().index(1));
    // The switch is painted by the delegate and is no widget of its own. Its place is therefore
    // worked out from the row's rectangle, and the click goes to the viewport, where a list view
    // receives its mouse events.
    const SavedAddressDelegate::Geometry geometry =
        page->delegate()->geometry(rect, page->rows().at(1), 1.0);
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, geometry.toggle.center());
    // The row changes only after the server has answered, so the flag is waited for. Once it is
    // set, the request body and the copied address can be checked without racing the answer.
    ASSERT_TRUE(waitUntil([page] { return page->rows().at(1).isDefault; }));
    EXPECT_EQ(lastBody("PATCH", "/addresses/a1"), R"({"isDefault":true})");
    EXPECT_FALSE(page->rows().at(0).isDefault);
    EXPECT_EQ(m_root->address.state().addressStreet, u"Street a1");
}

TEST_F(AddressPagesTest, TheCardsAnswerTheKeyboard)
{
    answer("GET", "/addresses", listJson(2, 0));
    answer("PATCH", "/addresses/a1", addressJson(QStringLiteral("a1"), true));
    SavedAddressesPage *page = openBook();
    QListView *list = page->list();
    // Focus arriving by Tab must give the list a current row by itself; without one the keys below
    // would have nothing to act on.
    list->setFocus(Qt::TabFocusReason);
    AppRootStandIn::settle();
    ASSERT_TRUE(list->currentIndex().isValid());
    // The model's text for a row is the label followed by the summary. The scripted address has no
    // label, and it reads "Home" here.
    EXPECT_EQ(list->model()->data(list->currentIndex()).toString(),
              u"Home, Thamel — Street a0, B, 2");
    // Down moves from row 0 to row 1, so Space has to do for a1 what a click on its switch does.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([page] { return page->rows().at(1).isDefault; }));
    // Delete only opens the question. Answering "No" keeps row 1, which the Return key below still
    // needs.
    QTest::keyClick(list, Qt::Key_Delete);
    AppRootStandIn::settle();
    ASSERT_NE(confirmSheet(), nullptr);
    press(confirmSheet()->noButton());
    // The click went to the sheet, so the list is given the focus again. Its current row must
    // still be the second, which the street "Street a1" in the editor proves.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Return);
    AppRootStandIn::settle();
    auto *editor = m_root->page<YourAddressPage>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->mode(), YourAddressPage::Mode::edit);
    EXPECT_EQ(editor->streetField()->text(), u"Street a1");
}

TEST_F(AddressPagesTest, AnUnreachableServerLeavesBothSwitchesAsTheyWere)
{
    answer("GET", "/addresses", listJson(2, 0));
    // The connection is cut without any HTTP answer, which is a different path from an error
    // status. The server is scripted directly here, so the path needs its /v2 prefix.
    m_server.on("PATCH", "/v2/addresses/a1", ScriptedResponse::dropped());
    SavedAddressesPage *page = openBook();
    page->act(1, SavedAddressDelegate::Part::setDefault);
    // The snack shows that the failure has been handled. Checked any earlier, the switches would
    // look right simply because nothing had come back yet.
    ASSERT_TRUE(waitUntil([page] { return !snackText(page).isEmpty(); }));
    EXPECT_EQ(snackText(page), u"Couldn't reach the server. Check your connection and try again.");
    EXPECT_TRUE(page->rows().at(0).isDefault);
    EXPECT_FALSE(page->rows().at(1).isDefault);
}

TEST_F(AddressPagesTest, RemovingTheCurrentAddressMovesTheCurrentAddressToTheNewDefault)
{
    answer("GET", "/addresses", listJson(2, 0));
    answer("DELETE", "/addresses/a0", "{}");
    answer("DELETE", "/addresses/a1", "{}");
    SavedAddressesPage *page = openBook();
    // Makes a0 the current address, so that its removal has something to replace. The assertion
    // after it matters: without it, "Street a1" further down would not prove a change.
    m_root->saved.setDefaultAddress(QStringLiteral("a0"), m_root->address);
    ASSERT_EQ(m_root->address.state().addressStreet, u"Street a0");

    // "No" sends nothing.
    page->act(0, SavedAddressDelegate::Part::remove);
    AppRootStandIn::settle();
    ASSERT_NE(confirmSheet(), nullptr);
    EXPECT_TRUE(confirmSheet()->args().danger);
    press(confirmSheet()->noButton());
    EXPECT_EQ(count("DELETE", "/addresses/a0"), 0);

    page->act(0, SavedAddressDelegate::Part::remove);
    AppRootStandIn::settle();
    press(confirmSheet()->yesButton());
    ASSERT_TRUE(waitUntil([page] { return page->rows().rowCount() == 1; }));
    // The list was scripted with a1 as a plain address, so the flag on the remaining row comes
    // from the removal and not from the server's first answer.
    EXPECT_TRUE(page->rows().at(0).isDefault);
    // The removed address is not left as the delivery address.
    EXPECT_EQ(m_root->address.state().addressStreet, u"Street a1");

    // Index 0 now stands for a1, since the rows moved up after the first removal.
    page->act(0, SavedAddressDelegate::Part::remove);
    AppRootStandIn::settle();
    press(confirmSheet()->yesButton());
    ASSERT_TRUE(waitUntil([page] { return page->rows().rowCount() == 0; }));
    EXPECT_FALSE(page->emptyText()->isHidden());
    // With no address left to move to, the current one goes back to its empty state instead of
    // keeping the removed street.
    EXPECT_EQ(m_root->address.state(), AddressState{});
}

TEST_F(AddressPagesTest, AFailedReloadOverAShownListGivesOneSnackPerNewCode)
{
    // The answers are used in order: opening the page takes the list, and the refresh below gets
    // the 500.
    m_server.onSequence("GET", "/v2/addresses",
                        {ScriptedResponse::json(200, listJson(1)),
                         ScriptedResponse::json(500, R"({"error":{"code":"internalError"}})")});
    SavedAddressesPage *page = openBook();
    ASSERT_EQ(page->rows().rowCount(), 1);
    runTask(page->stateView()->refreshIndicator()->refresh());
    AppRootStandIn::settle();
    EXPECT_FALSE(snackText(page).isEmpty());
    // Rows that are already shown outlive the failed read. The error goes to the snack, and the
    // card that would take the list's place must not exist.
    EXPECT_EQ(page->rows().rowCount(), 1);
    EXPECT_EQ(page->stateView()->errorCard(), nullptr);
}

TEST_F(AddressPagesTest, OfflineTheBookShowsTheBannerUntilTheConnectionIsBack)
{
    m_server.on("GET", "/v2/addresses", ScriptedResponse::json(200, listJson(1)));
    SavedAddressesPage *page = openBook();
    EXPECT_TRUE(page->connectivity()->isOnline());
    // Changing the connection alone is not noticed. The wrapper looks once in each check period on
    // the app's clock, so the test has to advance that clock by one period for either change.
    m_connectivity.setOnline(false);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([&] { return !page->connectivity()->isOnline(); }));
    EXPECT_TRUE(page->connectivity()->banner()->isVisible());
    EXPECT_EQ(page->connectivity()->banner()->text(), u"No Internet Connection");
    m_connectivity.setOnline(true);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([&] { return page->connectivity()->isOnline(); }));
    EXPECT_EQ(page->rows().rowCount(), 1);
}

TEST_F(AddressPagesTest, AddingAnAddressPostsItAndMakesItCurrent)
{
    answer(
        "POST", "/addresses",
        R"({"_id":"n1","text":"Thamel","point":{"coordinates":[85.324,27.7172]},)"
        R"("street":"Tridevi","building":"Tower","floor":"3","isDefault":false,"label":"work"})");
    scriptMapPicker({.longitude = 85.324, .latitude = 27.7172, .text = QStringLiteral("Thamel")});
    YourAddressPage *page = openEditor(ordered_json{{"mode", "add"}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mode(), YourAddressPage::Mode::add);
    // No position yet: the picker opens without an argument.
    press(page->locationCard());
    // The latitude stays empty until the picker has closed with its answer. That also proves the
    // picker was opened, which the empty m_mapArgument could not show by itself.
    ASSERT_TRUE(waitUntil([page] { return !page->latitude().isEmpty(); }));
    EXPECT_FALSE(m_mapArgument.has_value());
    EXPECT_EQ(page->latitude(), u"27.7172");
    EXPECT_EQ(page->longitude(), u"85.324");
    EXPECT_EQ(page->place(), u"Thamel");
    EXPECT_EQ(page->locationCard()->summaryText()->text(), u"Thamel");
    // The current address follows the pick at once.
    EXPECT_EQ(m_root->address.state().locationRaw, u"27.7172,85.324");

    type(page->streetField(), QStringLiteral("Tridevi"));
    type(page->buildingField(), QStringLiteral("Tower"));
    type(page->floorField(), QStringLiteral("3"));
    // The second chip stands for "work", the label that has to turn up in the request below.
    press(page->chip(1));
    EXPECT_EQ(page->label(), u"work");
    // The switch starts on in add mode, so one press turns it off and the request carries false.
    press(page->defaultSwitch());
    EXPECT_FALSE(page->isDefault());
    press(page->saveButton());
    ASSERT_TRUE(waitUntil([this] { return m_root->saved.state().addresses.size() == 1; }));
    // Two ordered_json objects are equal only if their keys come in the same order, so this also
    // fixes the order of the fields. The untouched details field is sent as an empty text, and the
    // point has its longitude first, unlike locationRaw.
    const ordered_json body = ordered_json::parse(lastBody("POST", "/addresses").toStdString());
    EXPECT_EQ(body, ordered_json::parse(
                        R"({"text":"Thamel","street":"Tridevi","building":"Tower","floor":"3",)"
                        R"("details":"","isDefault":false,"label":"work",)"
                        R"("point":{"coordinates":[85.324,27.7172]}})"));
    // The holder's default and the current address, whatever the switch said.
    EXPECT_EQ(m_root->saved.state().defaultAddressId, u"n1");
    EXPECT_EQ(m_root->address.state().addressStreet, u"Tridevi");
    // The editor closes itself after a save. Waiting for that ensures that the next lookup finds
    // the new page and not the old one.
    ASSERT_TRUE(waitUntil([this] { return m_root->page<YourAddressPage>() == nullptr; }));

    // With a position, the picker opens on it.
    YourAddressPage *again = openEditor({});
    // An empty argument is a JSON null, and the editor then works on the current address, whose
    // position was set by the pick above.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mode(), YourAddressPage::Mode::currentAddress);
    press(again->locationCard());
    ASSERT_TRUE(waitUntil([this] { return m_mapArgument.has_value(); }));
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a mismatch
    // fails the assertion below. The two coordinates must arrive as numbers, although the holder
    // keeps them as one text.
    const auto *argument = std::any_cast<ordered_json>(&m_mapArgument);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(*argument, ordered_json::parse(R"({"lat":27.7172,"lng":85.324,"name":"Thamel"})"));
}

TEST_F(AddressPagesTest, ACreateAnsweredWithoutAnObjectFailsAndKeepsTheInput)
{
    // The status is a success but the body is an array, so the create has no address to store and
    // must count as failed.
    answer("POST", "/addresses", "[]");
    YourAddressPage *page = openEditor(ordered_json{{"id", nullptr},
                                                    {"locationRaw", "27.7,85.3"},
                                                    {"addressStreet", "S"},
                                                    {"addressBuilding", "B"},
                                                    {"addressFloor", "1"}});
    ASSERT_NE(page, nullptr);
    // A null id is no address to edit: the current address becomes a new one.
    EXPECT_EQ(page->mode(), YourAddressPage::Mode::currentAddress);
    // Gives the holder a valid position, so the save below passes the coordinate check and really
    // reaches the server.
    m_root->address.updateAddress(QStringLiteral("Thamel"), QStringLiteral("27.7,85.3"));
    // Leaves the first editor before another one is opened. From here on the old pointer must not
    // be used, and it is replaced on the next line.
    m_root->root.navigator->go(QStringLiteral("/ProbePage"));
    page = openEditor({});
    type(page->streetField(), QStringLiteral("S"));
    type(page->buildingField(), QStringLiteral("B"));
    type(page->floorField(), QStringLiteral("1"));
    press(page->saveButton());
    // The request is awaited first, then the end of saving. On its own the second wait could
    // succeed before the save had even started.
    ASSERT_TRUE(waitUntil([this] { return count("POST", "/addresses") == 1; }));
    ASSERT_TRUE(waitUntil([page] { return !page->isSaving(); }));
    EXPECT_EQ(snackText(page), u"Something went wrong. Please try again.");
    // The same page object is still the open one, so the typed text was kept and not rebuilt.
    EXPECT_EQ(m_root->page<YourAddressPage>(), page);
    EXPECT_EQ(page->streetField()->text(), u"S");
    EXPECT_TRUE(m_root->saved.state().addresses.empty());
}

TEST_F(AddressPagesTest, SavingChecksTheFieldsAndTheCoordinatesInOrder)
{
    // The rows follow the order of the checks: required fields, then a complete position, then the
    // latitude, then the longitude. The first row has a good position and still gets no snack,
    // only the field's error. "27.7" alone is no position, because a pair is needed. Both ends of
    // the longitude range, -180 and 180, are allowed.
    const struct
    {
        const char *name;
        const char *locationRaw;
        const char *street;
        const char *snack;
        bool sent;
    } cases[] = {
        {"empty street", "27.7,85.3", "", "", false},
        {"no position", "", "S", "Pin your location on the map first", false},
        {"one number only", "27.7", "S", "Pin your location on the map first", false},
        {"latitude 91", "91,85.3", "S", "Enter a valid latitude (-90 to 90)", false},
        {"longitude 181", "27.7,181", "S", "Enter a valid longitude (-180 to 180)", false},
        {"longitude -180", "27.7,-180", "S", "Address saved", true},
        {"longitude 180", "27.7,180", "S", "Address saved", true},
    };
    answer("PATCH", "/addresses/e1", addressJson(QStringLiteral("e1")));
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clears the requests of the row before, so that the counts of 0 and 1 hold for this row
        // alone.
        m_server.clearRequests();
        YourAddressPage *page = openEditor(ordered_json{{"id", "e1"},
                                                        {"location", "Thamel"},
                                                        {"locationRaw", testCase.locationRaw},
                                                        {"addressStreet", testCase.street},
                                                        {"addressBuilding", "B"},
                                                        {"addressFloor", "2"},
                                                        {"label", "shop"}});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->mode(), YourAddressPage::Mode::edit);
        // A label of its own selects no chip.
        EXPECT_FALSE(page->chip(0)->value() || page->chip(1)->value() || page->chip(2)->value());
        press(page->saveButton());
        if (testCase.sent) {
            ASSERT_TRUE(waitUntil([this] { return count("PATCH", "/addresses/e1") == 1; }));
            const ordered_json body =
                ordered_json::parse(lastBody("PATCH", "/addresses/e1").toStdString());
            // The label is no chip's label, yet the save must send it unchanged and not swap it
            // for a preset one. The default flag was absent from the argument and goes out as
            // false.
            EXPECT_EQ(body.value("label", ""), "shop");
            EXPECT_EQ(body["isDefault"], false);
            // An edit leaves the current delivery address alone.
            EXPECT_EQ(m_root->address.state(), AddressState{});
        } else {
            EXPECT_EQ(count("PATCH", "/addresses/e1"), 0);
        }
        // Tests the first character, so this is true for an empty street. The problem is then told
        // at the field itself.
        if (!*testCase.street) {
            EXPECT_EQ(page->streetField()->errorText(), u"This field is required");
        }
        if (*testCase.snack) {
            // Searches the whole window and not the editor, so the check does not depend on the
            // page still being open after a save.
            ASSERT_TRUE(
                waitUntil([&] { return snackText(&m_root->root.window) == testCase.snack; }));
        }
        // Removes this row's editor, so that the next lookup cannot find it in place of the new
        // one.
        m_root->root.navigator->go(QStringLiteral("/ProbePage"));
        AppRootStandIn::settle();
    }
}

TEST_F(AddressPagesTest, APhotoPickedInAddModeIsOnlyForgottenOnRemoval)
{
    // The folder is deleted together with this object, so it has to live until the test ends: the
    // editor is only given the path of the picture.
    QTemporaryDir folder;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = folder.filePath(QStringLiteral("gate.jpg"));
    ASSERT_TRUE(picture.save(path));
    setPictureChooser([path](QWidget *) -> QCoro::Task<QString> { co_return path; });
    YourAddressPage *page = openEditor(ordered_json{{"mode", "add"}});
    press(page->photoTile());
    // The sheet is not reachable from the page, so it is looked up among all widgets. The cast on
    // the last return gives both returns the same type, which the lambda needs to deduce its own.
    auto *sheet = [] {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *body = qobject_cast<BuildingPhotoSheet *>(widget))
                return body;
        return static_cast<BuildingPhotoSheet *>(nullptr);
    }();
    ASSERT_NE(sheet, nullptr);
    // With no photo chosen or stored there is nothing to remove, so the tile must not be built at
    // all.
    EXPECT_EQ(sheet->removeTile(), nullptr);
    QTest::mouseClick(sheet->galleryTile()->inkWell(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([page] { return page->hasPickedPhoto(); }));
    EXPECT_EQ(page->photoTile()->shows(), BuildingPhotoTile::Shows::picked);
    // Requests sent up to here are set aside. The address does not exist on the server yet, so the
    // removal below may not add a single one.
    const int before = int(m_server.requests().size());
    page->photoTile()->tap();
    AppRootStandIn::settle();
    // The first sheet can still be among the widgets while it goes away. It is skipped by its
    // pointer, and the remove tile marks the sheet that was opened with a photo present.
    BuildingPhotoSheet *second = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *body = qobject_cast<BuildingPhotoSheet *>(widget);
        if (body && body != sheet && body->removeTile())
            second = body;
    }
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second->removeTile()->inkWell(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([page] { return !page->hasPickedPhoto(); }));
    EXPECT_EQ(int(m_server.requests().size()), before);
    EXPECT_EQ(page->photoTile()->shows(), BuildingPhotoTile::Shows::placeholder);
}

TEST_F(AddressPagesTest, AnAddedAddressTakesItsPhotoAfterItIsCreated)
{
    scriptMapPicker({.longitude = 85.324, .latitude = 27.7172, .text = QStringLiteral("Thamel")});
    answer("POST", "/addresses",
           R"({"_id":"n1","text":"Thamel","point":{"coordinates":[85.324,27.7172]},)"
           R"("street":"S","building":"B","floor":"1","isDefault":true})");
    QTemporaryDir folder;
    // Larger than what may be uploaded: the uploader must receive 1600 by 800, half of each side,
    // so the 2:1 shape is kept.
    QImage picture(3200, 1600, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = folder.filePath(QStringLiteral("gate.png"));
    ASSERT_TRUE(picture.save(path));
    setPictureChooser([path](QWidget *) -> QCoro::Task<QString> { co_return path; });
    const struct
    {
        const char *name;
        bool uploads;
        std::optional<QString> photo;
    } cases[] = {
        {"uploaded", true, QStringLiteral("https://127.0.0.1:9/gate.jpg")},
        {"upload refused", false, std::nullopt},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Belongs to one pass, so its count starts at zero each time. The route's lambda holds a
        // reference to it, which is why the editor has to be gone before the pass ends.
        std::vector<std::pair<QString, QSize>> uploads;
        const bool succeed = testCase.uploads;
        // Added again under the same path in each pass, because the lambda is tied to that pass's
        // list and outcome.
        m_root->root.routes.add(
            QStringLiteral("/UploadingEditor"),
            [&uploads, succeed](const RouteState &state, QWidget *parent) {
                return new YourAddressPage(
                    std::any_cast<ordered_json>(state.extra),
                    [&uploads, succeed](
                        QString id, PickedPicture picked) -> QCoro::Task<std::optional<QString>> {
                        // Recorded before the refusal is thrown, so a refused upload is counted as
                        // well and both passes expect exactly one.
                        uploads.emplace_back(id, QImage(picked.path()).size());
                        if (!succeed)
                            throw ApiException(413, QStringLiteral("addressPhotoTooLarge"), {});
                        co_return QStringLiteral("https://127.0.0.1:9/gate.jpg");
                    },
                    parent);
            });
        m_root->root.open(QStringLiteral("/UploadingEditor"), ordered_json{{"mode", "add"}});
        auto *page = m_root->page<YourAddressPage>();
        ASSERT_NE(page, nullptr);
        press(page->locationCard());
        ASSERT_TRUE(waitUntil([page] { return !page->latitude().isEmpty(); }));
        type(page->streetField(), QStringLiteral("S"));
        type(page->buildingField(), QStringLiteral("B"));
        type(page->floorField(), QStringLiteral("1"));
        page->photoTile()->tap();
        AppRootStandIn::settle();
        BuildingPhotoSheet *sheet = openSheet<BuildingPhotoSheet>();
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->galleryTile()->inkWell(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([page] { return page->hasPickedPhoto(); }));
        // Nothing is sent before the address exists.
        EXPECT_TRUE(uploads.empty());
        // The requests are not cleared between the passes, so the create is counted from here.
        const int posts = count("POST", "/addresses");
        press(page->saveButton());
        // The editor closes in both passes. A refused photo does not undo the address, which has
        // already been created by then.
        ASSERT_TRUE(waitUntil([this] { return m_root->page<YourAddressPage>() == nullptr; }));
        EXPECT_EQ(count("POST", "/addresses"), posts + 1);
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads.front().first, u"n1");
        EXPECT_EQ(uploads.front().second, QSize(1600, 800));
        ASSERT_FALSE(m_root->saved.state().addresses.empty());
        // The one difference between the passes: a refused upload leaves the address without a
        // photo, while its default mark and its copy to the current address stay the same.
        EXPECT_EQ(m_root->saved.state().addresses.back().photoUrl, testCase.photo);
        EXPECT_EQ(m_root->saved.state().defaultAddressId, u"n1");
        EXPECT_EQ(m_root->address.state().addressStreet, u"S");
    }
}

TEST_F(AddressPagesTest, AStoredAddressesPhotoIsUploadedOrRemovedAtOnce)
{
    answer("DELETE", "/addresses/e1/photo", "{}");
    QTemporaryDir folder;
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("gate.jpg"));
    ASSERT_TRUE(picture.save(path));
    setPictureChooser([path](QWidget *) -> QCoro::Task<QString> { co_return path; });
    // The uploader holds this by reference, so the same open editor can be refused first and
    // accepted later.
    bool refuse = true;
    m_root->root.routes.add(
        QStringLiteral("/PhotoEditor"), [&refuse](const RouteState &state, QWidget *parent) {
            return new YourAddressPage(
                std::any_cast<ordered_json>(state.extra),
                [&refuse](QString, PickedPicture) -> QCoro::Task<std::optional<QString>> {
                    if (refuse)
                        throw ApiException(400, QStringLiteral("addressPhotoInvalidType"), {});
                    co_return QStringLiteral("https://127.0.0.1:9/new.jpg");
                },
                parent);
        });
    // The id makes this a stored address, whose photo changes go to the server at once and do not
    // wait for a save.
    m_root->root.open(QStringLiteral("/PhotoEditor"),
                      ordered_json{{"id", "e1"}, {"photoUrl", "https://127.0.0.1:9/old.jpg"}});
    auto *page = m_root->page<YourAddressPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->photoTile()->shows(), BuildingPhotoTile::Shows::stored);
    // The remove tile is required for either choice, since each time the sheet is opened here the
    // address still has a photo. A failed assertion leaves only this lambda.
    const auto chooseInSheet = [](bool remove) {
        BuildingPhotoSheet *sheet = openSheet<BuildingPhotoSheet>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(sheet->removeTile(), nullptr);
        QTest::mouseClick(remove ? sheet->removeTile()->inkWell() : sheet->galleryTile()->inkWell(),
                          Qt::LeftButton);
    };

    // A refused upload keeps the old photo, says why and lifts the veil.
    page->photoTile()->tap();
    AppRootStandIn::settle();
    chooseInSheet(false);
    // The snack comes after the refusal, so once it shows, the old address of the photo and the
    // lifted veil can be checked.
    ASSERT_TRUE(
        waitUntil([&] { return snackText(page) == u"Please choose a JPG, PNG, or WEBP photo."; }));
    EXPECT_EQ(page->photoUrl(), u"https://127.0.0.1:9/old.jpg");
    EXPECT_FALSE(page->photoTile()->isBusy());

    refuse = false;
    page->photoTile()->tap();
    AppRootStandIn::settle();
    chooseInSheet(false);
    // The address returned by the uploader replaces the old one. No picked photo may remain, or
    // the editor would hold a local picture beside the stored one.
    ASSERT_TRUE(waitUntil([page] { return page->photoUrl() == u"https://127.0.0.1:9/new.jpg"; }));
    EXPECT_FALSE(page->hasPickedPhoto());

    page->photoTile()->tap();
    AppRootStandIn::settle();
    chooseInSheet(true);
    ASSERT_TRUE(waitUntil([page] { return !page->photoUrl().has_value(); }));
    // Unlike in add mode, removing the photo of a stored address costs a request, and exactly one.
    EXPECT_EQ(count("DELETE", "/addresses/e1/photo"), 1);
    EXPECT_EQ(page->photoTile()->shows(), BuildingPhotoTile::Shows::placeholder);
}

TEST_F(AddressPagesTest, PreciseLocationFillsThePositionAndSaysWhetherItIsPrecise)
{
    // The two fakes answer for the platform under the app's own channel names. They are local to
    // the test and so stay in place for all the cases.
    FakePlatformChannel permissions(QString::fromLatin1(channels::kPermissions));
    FakePlatformChannel geolocation(QString::fromLatin1(channels::kGeolocation));
    // The handlers below hold both variables by reference, so each case changes the platform's
    // answer by assigning to them and no handler has to be set again.
    std::string grant = "granted";
    std::optional<std::string> accuracy;
    permissions.on(QStringLiteral("request"), [&](const ordered_json &) { return grant; });
    permissions.on(QStringLiteral("serviceStatus"), [](const ordered_json &) { return "enabled"; });
    geolocation.on(QStringLiteral("isLocationServiceEnabled"),
                   [](const ordered_json &) { return true; });
    geolocation.on(QStringLiteral("getCurrentPosition"), [](const ordered_json &) {
        return ordered_json{{"latitude", 27.7172}, {"longitude", 85.324}, {"timestamp", 0}};
    });
    // Without a value the platform reports an error, as when the accuracy cannot be asked for. The
    // third case shows that this counts as precise and not as a refusal.
    geolocation.on(QStringLiteral("getLocationAccuracy"), [&](const ordered_json &) {
        if (!accuracy)
            throw engine::MethodFailure::error(QStringLiteral("unavailable"), QString());
        return ordered_json(*accuracy);
    });
    // The status joins two answers: the permission must be granted and the accuracy must not be
    // reduced. The last row has a precise accuracy but no permission, and still ends as denied.
    const struct
    {
        const char *name;
        const char *grant;
        std::optional<std::string> accuracy;
        YourAddressPage::PreciseStatus status;
        const char *note;
    } cases[] = {
        {"precise", "granted", "precise", YourAddressPage::PreciseStatus::granted,
         "Precise location captured. This pin will be used for delivery."},
        {"reduced", "granted", "reduced", YourAddressPage::PreciseStatus::denied,
         "Precise location is off. Drag the pin on the map so riders can find you."},
        {"the accuracy unknown", "granted", std::nullopt, YourAddressPage::PreciseStatus::granted,
         "Precise location captured. This pin will be used for delivery."},
        {"permission refused", "denied", "precise", YourAddressPage::PreciseStatus::denied,
         "Precise location is off. Drag the pin on the map so riders can find you."},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        grant = testCase.grant;
        accuracy = testCase.accuracy;
        YourAddressPage *page = openEditor(ordered_json{{"mode", "add"}});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->preciseStatus(), YourAddressPage::PreciseStatus::idle);
        press(page->preciseButton());
        ASSERT_TRUE(waitUntil(
            [page] { return page->preciseStatus() != YourAddressPage::PreciseStatus::locating; }));
        EXPECT_EQ(page->preciseStatus(), testCase.status);
        EXPECT_EQ(page->preciseNote()->text(), QString::fromUtf8(testCase.note));
        const bool located = std::string(testCase.grant) == "granted";
        // This depends on the permission and not on the status. The reduced case ends as denied,
        // yet its position is filled in, so the user has a pin to drag.
        EXPECT_EQ(page->latitude(), located ? u"27.7172" : u"");
        if (located) {
            // The shown text has four decimals, so 85.324 becomes 85.3240, while the stored pair
            // keeps the number as it came.
            EXPECT_EQ(page->place(), u"Lat: 27.7172, Lng: 85.3240");
            EXPECT_EQ(m_root->address.state().locationRaw, u"27.7172,85.324");
        }
        m_root->root.navigator->go(QStringLiteral("/ProbePage"));
        AppRootStandIn::settle();
    }
}

TEST_F(AddressPagesTest, ABookOfTwoHundredOpensAndScrollsWithinAQuarterFrame)
{
    answer("GET", "/addresses", listJson(200, 0));
    QElapsedTimer opening;
    // Started before the page is opened, so the figure covers the request, the filling of the rows
    // and the first painting.
    opening.start();
    SavedAddressesPage *page = openBook();
    ASSERT_EQ(page->rows().rowCount(), 200);
    QWidget *viewport = page->list()->viewport();
    // Grabbing paints the viewport into a picture at once, so the cost is inside the measured time
    // and not left to a later turn of the event loop.
    viewport->grab();
    const qint64 openedMs = opening.elapsed();
    QScrollBar *bar = page->list()->verticalScrollBar();
    // Without a range the bar would stay at 0, and the loop would time the same picture sixty
    // times.
    ASSERT_GT(bar->maximum(), 0);
    // Frame by frame down the whole book: layout and painting of each step.
    constexpr int kFrames = 60;
    QElapsedTimer scrolling;
    scrolling.start();
    for (int frame = 1; frame <= kFrames; ++frame) {
        // Multiplying before dividing keeps the whole-number steps even. With a maximum of 24000
        // the first frame goes to 400, and frame 60 lands exactly on the end.
        bar->setValue(bar->maximum() * frame / kFrames);
        viewport->grab();
    }
    // A mean over the 60 frames, not the slowest one: 240 ms in total would give 4.0, which is
    // already too much for the strict limit below.
    const double perFrameMs = double(scrolling.nsecsElapsed()) / 1e6 / kFrames;
    // Both figures are recorded before the skip and the limit, so they reach the report in either
    // case. The opening time is only recorded and has no limit.
    RecordProperty("scroll_frame_ms", QString::number(perFrameMs, 'f', 3).toStdString());
    RecordProperty("open_ms", QString::number(openedMs).toStdString());
#if defined(__SANITIZE_ADDRESS__)
    // The skip ends the test here, so a sanitizer build still checks the row count and the
    // scrolling range above, but not the time.
    GTEST_SKIP() << "the frame budget is measured in the normal tree, not under the sanitizers";
#endif
    // A quarter of a 16 ms frame.
    EXPECT_LT(perFrameMs, 4.0);
}

}  // namespace
}  // namespace vorna::test
