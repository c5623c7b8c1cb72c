// The map location picker, opened through the navigator and driven as a user would, with
// the place search, the geocoding and the service areas on the fake server and the
// position service on fake channels; and the address editor's map pick against it.
#include "features/map_picker/api/map_pick.h"
#include "features/map_picker/map_picker_routes.h"
#include "features/map_picker/presentation/map_page.h"
#include "features/map_picker/presentation/widgets/map_picker_header.h"
#include "features/map_picker/presentation/widgets/my_location_button.h"
#include "features/map_picker/presentation/widgets/picked_place_card.h"
#include "features/map_picker/presentation/widgets/place_suggestion_row.h"
#include "features/map_picker/presentation/widgets/place_suggestions_panel.h"
#include "features/setting/presentation/widgets/address_location_card.h"
#include "features/setting/presentation/your_address_page.h"

#include "core/bloc/owner.h"
#include "core/config/dot_env.h"
#include "core/frame/app_bar_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/fields/text_controller.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/map/vorna_map.h"

#include "../location/location_printing.h"
#include "../profile/profile_root.h"
#include "fake_platform_channel.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

// The paths as the fake server sees them. The same constants script an answer and, for the place
// search, count the requests, so both sides of a check agree on the path.
const QByteArray kAutocomplete = "/maps/api/place/autocomplete/json";
const QByteArray kDetails = "/maps/api/place/details/json";
const QByteArray kGeocode = "/maps/api/geocode/json";

// Reads one item of the recorded query in decoded form, so a point sent as "27.67%2C85.32"
// compares equal to "27.67,85.32". An item that is not in the query gives an empty string.
QString queryItem(const RecordedRequest &request, const QString &name)
{
    return QUrlQuery(QString::fromLatin1(request.rawQuery))
        .queryItemValue(name, QUrl::FullyDecoded);
}

// Builds a geocoding answer with one locality and the country Nepal, which the page joins to a
// label: "Lalitpur" here becomes "Lalitpur, Nepal" there. The locality goes into the JSON
// unescaped, so it must hold no quotes or backslashes.
QByteArray geocodeBody(const char *locality)
{
    return QStringLiteral(R"({"status":"OK","results":[{"address_components":[)"
                          R"({"long_name":"%1","types":["locality"]},)"
                          R"({"long_name":"Nepal","types":["country"]}]}]})")
        .arg(QString::fromUtf8(locality))
        .toUtf8();
}

// Pushes a location and keeps what it is popped with.
QCoro::Task<void> pushAndKeep(VornaNavigator *navigator, QString location, std::any extra,
                              std::optional<std::any> &result)
{
    // The assignment runs only once the pushed page is popped, so an engaged result means
    // "closed", even when the std::any inside it is empty. The location and the extra are
    // parameters by value because they must live in the coroutine across the wait; result is a
    // reference and has to outlive the coroutine.
    result = co_await navigator->push(std::move(location), std::move(extra));
}

// Sets up an app root with the picker's routes, a fake server behind both the app's own API and
// the maps API, and a push whose result is kept. Tests call open(), act on the page, and then wait
// for m_result before they compare result() with picked() or closedWithoutPick().
class MapPageTest : public ProfileTest
{
protected:
    MapPageTest()
    {
        // Both hosts in the configuration are the one fake server, told apart by path only:
        // /maps/api/... for Google Maps and /v2/... for the app's own API.
        const QByteArray server = m_server.baseUrl().toString().toUtf8();
        DotEnv::loadFromText("VORNA_PROD_URL=" + server + "/\nGOOGLE_MAPS_API_KEY=test-key" +
                             "\nGOOGLE_MAPS_HOST=" + server + "/\n");
        // The picker's routes join the table here, before a test pushes /MapPage or opens it from
        // the address editor.
        addMapPickerRoutes(m_root->root.routes);
    }
    ~MapPageTest() override
    {
        // The root goes first, while m_push and m_result still exist. Left to the members' own
        // order, m_result would be destroyed before the root although the coroutine behind m_push
        // still refers to it. Settling afterwards lets work left over from the teardown run while
        // the fixture is still whole.
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Puts the picker on top of /ProbePage, so that closing it has a page to return to. m_result
    // is not cleared here: a test that opens the picker again has to reset it first, or its next
    // wait for a result ends at once on the old one.
    MapPage *open(std::any extra = {})
    {
        m_root->root.open(QStringLiteral("/ProbePage"));
        // QCoro tasks start at once, so the push is under way when emplace returns; it then stays
        // suspended until the page closes. A second call replaces the task of the page before.
        m_push.emplace(pushAndKeep(m_root->root.navigator, QStringLiteral("/MapPage"),
                                   std::move(extra), m_result));
        AppRootStandIn::settle();
        return m_root->page<MapPage>();
    }
    // What the page was closed with: none while open, an empty pick for no result.
    std::optional<std::optional<MapPick>> result() const
    {
        if (!m_result)
            return std::nullopt;
        // The pointer form of any_cast gives null instead of throwing when the std::any is empty
        // or holds another type, which is how closing without a pick arrives here.
        const auto *pick = std::any_cast<MapPick>(&*m_result);
        // This expression is an optional MapPick, and the return wraps it in an engaged outer
        // optional. A page closed with nothing therefore stays distinct from a page still open,
        // which left above with an empty outer one.
        return pick ? std::optional(*pick) : std::nullopt;
    }
    // Takes the longitude first, the reverse of GeoPoint: picked(85.324, 27.7172, ...) is the pick
    // for GeoPoint(27.7172, 85.324).
    static std::optional<std::optional<MapPick>> picked(double longitude, double latitude,
                                                        QString text)
    {
        return std::optional<MapPick>(
            MapPick{.longitude = longitude, .latitude = latitude, .text = std::move(text)});
    }
    static std::optional<std::optional<MapPick>> closedWithoutPick()
    {
        // The in_place form engages the outer optional and leaves the inner one empty. A plain
        // nullopt would empty the outer one and so mean that the page is still open.
        return std::optional<std::optional<MapPick>>(std::in_place, std::nullopt);
    }
    static void typeInto(QLineEdit *line, const QString &text)
    {
        // Sends real key events, since QLineEdit reports setText() as a change but not as an edit
        // by the user. The old text is selected first, so the first key replaces it. An empty text
        // has no keys to send, so Backspace erases the selection instead.
        line->setFocus();
        line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Backspace);
        else
            QTest::keyClicks(line, text);
    }
    // The line inside the search view, not the header's field, which has an editor of its own.
    static QLineEdit *searchLine(MapPage *page) { return page->searchPanel()->input()->editor(); }
    int searches() const { return m_server.requestCount("GET", kAutocomplete); }
    // Scripts the next answers to the place search. The delay belongs to the response, so a test
    // can give one search a slow answer and then script a quick one for the search after it.
    void answerSearch(const QByteArray &body, std::chrono::milliseconds delay = 0ms)
    {
        ScriptedResponse response = ScriptedResponse::json(200, body);
        response.delay = delay;
        m_server.on("GET", kAutocomplete, std::move(response));
    }
    static QString snackText(const QWidget *context)
    {
        // No snack reads as an empty string, so a comparison with the expected message fails
        // instead of dereferencing null.
        const SnackPanel *bar = currentSnackBar(context);
        return bar ? bar->message() : QString();
    }
    // Lets every coroutine the page launched run to its end.
    static bool settled()
    {
        // Each poll settles first and counts afterwards, so work that was only waiting for its
        // turn is not taken for running. The result is false if the wait gives up, which is why
        // callers assert on it.
        return waitUntil([] {
            AppRootStandIn::settle();
            return launchedRunning() == 0;
        });
    }

    // Destroyed by hand in the destructor, ahead of the two members below.
    std::unique_ptr<ProfileRoot> m_root = std::make_unique<ProfileRoot>();
    std::optional<QCoro::Task<void>> m_push;
    // Empty while the picker is open; pushAndKeep writes to it by reference when the push ends.
    std::optional<std::any> m_result;
};

// Pins how the start arguments are read. A position counts only when both numbers are there, so a
// lone latitude of 27.0 is ignored and the default point is used with its label. Out of range
// values are corrected: the latitude 95 is cut to 90, and the longitude 190 wraps round to 190 -
// 360 = -170. A missing name gives an empty label, not the default one. The card shows four
// decimals whatever the input had.
TEST_F(MapPageTest, ConfirmingAtOnceReturnsTheStartPointLongitudeFirst)
{
    const struct
    {
        const char *name;
        std::any extra;
        double latitude;
        double longitude;
        const char *label;
        const char *coordinates;
    } cases[] = {
        {"no arguments", {}, 27.7172, 85.324, "Kathmandu, Nepal", "27.7172, 85.3240"},
        {"only a latitude", ordered_json{{"lat", 27.0}}, 27.7172, 85.324, "Kathmandu, Nepal",
         "27.7172, 85.3240"},
        {"out of range", ordered_json{{"lat", 95}, {"lng", 190}, {"name", "Far"}}, 90, -170, "Far",
         "90.0000, -170.0000"},
        {"no name", ordered_json{{"lat", 27.67}, {"lng", 85.43}}, 27.67, 85.43, "",
         "27.6700, 85.4300"},
        {"not a map", QStringLiteral("27.6,85.3"), 27.7172, 85.324, "Kathmandu, Nepal",
         "27.7172, 85.3240"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The cases share one root and one result; without the reset, the wait below would pass on
        // the pick of the previous case.
        m_result.reset();
        MapPage *page = open(testCase.extra);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->selectedPoint(), GeoPoint(testCase.latitude, testCase.longitude));
        // The whole list is compared, so a second marker would fail as well as a misplaced one.
        EXPECT_EQ(page->map()->markers(),
                  (QList<MapMarker>{{QStringLiteral("selectedLocation"), page->selectedPoint()}}));
        EXPECT_EQ(page->addressText(), QString::fromUtf8(testCase.label));
        EXPECT_EQ(page->placeCard()->title(), QString::fromUtf8(testCase.label));
        EXPECT_EQ(page->placeCard()->coordinates(), QString::fromUtf8(testCase.coordinates));
        EXPECT_TRUE(page->confirmButton()->isEnabled());
        QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
        // The click closes the page, but the pushing coroutine resumes later, so the result has to
        // be waited for.
        ASSERT_TRUE(waitUntil([this] { return m_result.has_value(); }));
        EXPECT_EQ(result(),
                  picked(testCase.longitude, testCase.latitude, QString::fromUtf8(testCase.label)));
    }
}

TEST_F(MapPageTest, BackReturnsNothingAndTheHeaderTextIsWhatConfirmReturns)
{
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->header()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return m_result.has_value(); }));
    EXPECT_EQ(result(), closedWithoutPick());

    // The first page has closed and its result is cleared, so the second half starts on a fresh
    // page and a fresh wait.
    m_result.reset();
    page = open();
    // Typing in the header edits the address text and opens the search view on it.
    typeInto(page->header()->field()->editor(), QStringLiteral("Tridevi Marg"));
    EXPECT_TRUE(page->isSearchOpen());
    // The text moves from the header to the search view, so the user goes on typing where the
    // suggestions are shown.
    EXPECT_EQ(page->searchController()->text(), u"Tridevi Marg");
    // Erased, the card falls back to the last label.
    typeInto(page->header()->field()->editor(), QString());
    // The address text and the card's title part here: the text is really empty, while the title
    // shows the last label in its place.
    EXPECT_EQ(page->addressText(), u"");
    EXPECT_EQ(page->placeCard()->title(), u"Kathmandu, Nepal");
    typeInto(page->header()->field()->editor(), QStringLiteral("Tridevi Marg"));
    // Escape closes only the search view. The page stays open with the typed text, so it can still
    // be confirmed.
    QTest::keyClick(searchLine(page), Qt::Key_Escape);
    EXPECT_FALSE(page->isSearchOpen());
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return m_result.has_value(); }));
    // The typed text replaces the label but moves nothing: the point is still the start point.
    EXPECT_EQ(result(), picked(85.324, 27.7172, QStringLiteral("Tridevi Marg")));
}

TEST_F(MapPageTest, ALanguageChangeRelabelsTheOpenPage)
{
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->header()->title()->text(), u"Pin your delivery spot");
    EXPECT_EQ(page->confirmButton()->args().label, u"Confirm this location");
    EXPECT_EQ(page->confirmButton()->args().tooltip,
              u"Change Location by tapping on map or search");
    EXPECT_EQ(page->header()->backButton()->toolTip(), u"Back");
    // The language changes while the page is open, and the same page object is read again below,
    // so its texts must follow without the page being reopened.
    m_root->root.language->changeLanguage(QLocale(QLocale::Nepali, QLocale::Nepal));
    AppRootStandIn::settle();
    EXPECT_EQ(page->header()->title()->text(), u"डेलिभरी गर्ने ठाउँमा पिन राख्नुहोस्");
    EXPECT_EQ(page->confirmButton()->args().label, u"यो स्थान पुष्टि गर्नुहोस्");
    // The start label is the same in every language.
    EXPECT_EQ(page->addressText(), u"Kathmandu, Nepal");
}

TEST_F(MapPageTest, TheSearchWaitsForThreeCharactersAnd400Milliseconds)
{
    // The second prediction has an empty place_id. It still gets a row, but one that cannot be
    // tapped, as there is nothing to ask the details for.
    answerSearch(R"({"status":"OK","predictions":[
        {"description":"Thamel, Kathmandu","place_id":"p1"},
        {"description":"Somewhere unnamed","place_id":""}]})");
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->header()->field()->editor(), Qt::LeftButton);
    ASSERT_TRUE(page->isSearchOpen());

    // The length is taken without the blanks at either end: " Th " has four characters but counts
    // as two and sends nothing, while the blank inside "T h" counts and makes three.
    for (const char *text : {"Th", " Th ", "T h"}) {
        SCOPED_TRACE(text);
        typeInto(searchLine(page), QString::fromUtf8(text));
        // A full second is well past the 400 ms wait, so a search that does not go out was held
        // back by its length and not by the timer.
        m_clock.advance(1s);
        AppRootStandIn::settle();
        // The one search that goes out reaches the server a moment later on a slow machine.
        if (QString::fromUtf8(text) == u"T h")
            EXPECT_TRUE(waitUntil([this] { return searches() == 1; }));
        else
            EXPECT_EQ(searches(), 0);
    }
    ASSERT_TRUE(settled());
    typeInto(searchLine(page), QStringLiteral("Th"));
    EXPECT_TRUE(page->suggestions().isEmpty());
    // Typed at the end of the line without selecting it, so "Th" becomes "Tha" and the wait starts
    // from this key.
    QTest::keyClicks(searchLine(page), QStringLiteral("a"));
    // One millisecond short of the wait: the count still holds only the search for "T h". The next
    // millisecond brings the second search.
    m_clock.advance(399ms);
    AppRootStandIn::settle();
    EXPECT_EQ(searches(), 1);
    m_clock.advance(1ms);
    ASSERT_TRUE(waitUntil([this] { return searches() == 2; }));
    ASSERT_TRUE(settled());
    const RecordedRequest &request = m_server.requests().last();
    EXPECT_EQ(queryItem(request, QStringLiteral("input")), u"Tha");
    EXPECT_EQ(queryItem(request, QStringLiteral("components")), u"country:np");
    // One session for the whole search: the current time in ms, "_" and a random number.
    ASSERT_TRUE(page->sessionToken().has_value());
    EXPECT_EQ(queryItem(request, QStringLiteral("sessiontoken")), *page->sessionToken());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+_\\d+$")).match(*page->sessionToken()).hasMatch());
    // The last request but one is the search for "T h". It carries the same token, so changing the
    // text does not start another session.
    EXPECT_EQ(queryItem(m_server.requests()[m_server.requests().size() - 2],
                        QStringLiteral("sessiontoken")),
              *page->sessionToken());

    ASSERT_EQ(page->searchPanel()->rows().size(), 2);
    EXPECT_EQ(page->searchPanel()->rows()[0]->suggestion().description, u"Thamel, Kathmandu");
    EXPECT_TRUE(page->searchPanel()->rows()[0]->isTapEnabled());
    EXPECT_FALSE(page->searchPanel()->rows()[1]->isTapEnabled());
    // Fewer than three characters again clears the list at once.
    QTest::keyClick(searchLine(page), Qt::Key_Backspace);
    EXPECT_TRUE(page->suggestions().isEmpty());
    EXPECT_TRUE(page->searchPanel()->rows().isEmpty());
}

TEST_F(MapPageTest, AnAnswerToAnOlderQueryIsDropped)
{
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->header()->field()->editor(), Qt::LeftButton);
    // Only the answer to "Pat" is slow, so it is still on its way when "Patan" is searched for.
    answerSearch(R"({"status":"OK","predictions":[{"description":"Old","place_id":"a"}]})", 300ms);
    typeInto(searchLine(page), QStringLiteral("Pat"));
    m_clock.advance(400ms);
    // The first search must have reached the server before the script changes below; otherwise it
    // would get the new answer and the test would prove nothing.
    ASSERT_TRUE(waitUntil([this] { return searches() == 1; }));
    answerSearch(R"({"status":"OK","predictions":[{"description":"New","place_id":"b"}]})");
    QTest::keyClicks(searchLine(page), QStringLiteral("an"));
    m_clock.advance(400ms);
    ASSERT_TRUE(settled());
    // Both searches were sent and no coroutine is left running, so the old answer had its chance
    // to replace the new list and did not.
    EXPECT_EQ(searches(), 2);
    EXPECT_EQ(page->suggestions(), (QList<PlaceSuggestion>{{"New", "b"}}));
}

TEST_F(MapPageTest, APickedSuggestionMovesThePointAndEndsTheSession)
{
    answerSearch(R"({"status":"OK","predictions":[
        {"description":"Patan Durbar Square","place_id":"p1"},
        {"description":"Nowhere","place_id":"p2"}]})");
    // Answers by place_id. The failure for p2 comes with HTTP status 200 and is told only by the
    // status in the body.
    m_server.onRequest("GET", kDetails, [](const RecordedRequest &request) {
        if (queryItem(request, QStringLiteral("place_id")) == u"p2")
            return ScriptedResponse::json(200, R"({"status":"NOT_FOUND"})");
        return ScriptedResponse::json(
            200,
            R"({"status":"OK","result":{"geometry":{"location":{"lat":27.6727,"lng":85.325}}}})");
    });
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->header()->field()->editor(), Qt::LeftButton);
    typeInto(searchLine(page), QStringLiteral("Patan"));
    m_clock.advance(400ms);
    ASSERT_TRUE(settled());
    ASSERT_EQ(page->searchPanel()->rows().size(), 2);
    // Kept before the tap, because picking a suggestion clears the token on the page.
    const QString token = page->sessionToken().value_or(QString());

    QTest::mouseClick(page->searchPanel()->rows()[0], Qt::LeftButton);
    // Read before anything settles: the loading state is set by the tap itself, not when the
    // request goes out or comes back.
    EXPECT_TRUE(page->isDetailsLoading());
    EXPECT_FALSE(page->searchPanel()->loader()->isHidden());
    ASSERT_TRUE(settled());
    EXPECT_FALSE(page->isDetailsLoading());
    // The details request carries the token of the searches before it, which ties them into one
    // session.
    EXPECT_EQ(queryItem(m_server.requests().last(), QStringLiteral("sessiontoken")), token);
    EXPECT_EQ(page->selectedPoint(), GeoPoint(27.6727, 85.325));
    EXPECT_EQ(page->addressText(), u"Patan Durbar Square");
    EXPECT_FALSE(page->isSearchOpen());
    EXPECT_EQ(page->searchController()->text(), u"Patan Durbar Square");
    EXPECT_FALSE(page->sessionToken().has_value());
    // Closing the view with the description is no new search.
    m_clock.advance(1s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(searches(), 1);

    // A place without a position leaves the point where it was.
    QTest::mouseClick(page->header()->field()->editor(), Qt::LeftButton);
    typeInto(searchLine(page), QStringLiteral("Nowh"));
    m_clock.advance(400ms);
    ASSERT_TRUE(settled());
    ASSERT_EQ(page->searchPanel()->rows().size(), 2);
    // The new search has a new token. With value_or(token), a missing token compares equal to the
    // old one and so fails the check too.
    EXPECT_NE(page->sessionToken().value_or(token), token);
    QTest::mouseClick(page->searchPanel()->rows()[1], Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->selectedPoint(), GeoPoint(27.6727, 85.325));
    // The text follows the tapped row even though its position could not be found, so the point
    // and the text no longer come from the same place.
    EXPECT_EQ(page->addressText(), u"Nowhere");
}

TEST_F(MapPageTest, SearchFailuresAndTheDailyLimitShowAnErrorSnack)
{
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->header()->field()->editor(), Qt::LeftButton);
    m_server.on("GET", kAutocomplete, ScriptedResponse::json(500, "{}"));
    typeInto(searchLine(page), QStringLiteral("Bhaktapur"));
    m_clock.advance(400ms);
    ASSERT_TRUE(settled());
    EXPECT_EQ(snackText(page), u"Something went wrong. Please try again.");
    EXPECT_TRUE(page->suggestions().isEmpty());

    // The day's allowance used up: nothing is sent and the snack names the allowance.
    m_storage.setItem(QStringLiteral("locationSearchCount"), LocationSearch::kDailySearchAllowance);
    // Taken as a baseline because the failed search above has already reached the server.
    const int before = searches();
    typeInto(searchLine(page), QStringLiteral("Bhaktapur Durbar"));
    m_clock.advance(400ms);
    ASSERT_TRUE(settled());
    EXPECT_EQ(searches(), before);
    EXPECT_EQ(snackText(page),
              QStringLiteral("Daily search limit reached (%1). Try again tomorrow.")
                  .arg(LocationSearch::kDailySearchAllowance));
    m_root->root.language->changeLanguage(QLocale(QLocale::Nepali, QLocale::Nepal));
    AppRootStandIn::settle();
    typeInto(searchLine(page), QStringLiteral("Bhaktapur"));
    m_clock.advance(400ms);
    ASSERT_TRUE(settled());
    // The Nepali text has the number written out in Devanagari digits, १५ for 15, while the
    // English check formats the constant. A change of kDailySearchAllowance therefore needs a
    // change here too.
    EXPECT_EQ(snackText(page), u"दैनिक खोज सीमा पुग्यो (१५)। भोली फेरि प्रयास गर्नुहोस्।");
}

TEST_F(MapPageTest, ATapMovesThePinAndOnlyItsOwnLabelNamesIt)
{
    m_server.onRequest("GET", kGeocode, [](const RecordedRequest &request) {
        const QString latlng = queryItem(request, QStringLiteral("latlng"));
        if (latlng.startsWith(u"27.67"))
            return ScriptedResponse::json(200, geocodeBody("Lalitpur"));
        // The first tap's answer comes late, after the second tap's.
        ScriptedResponse late = ScriptedResponse::json(200, geocodeBody("Bhaktapur"));
        late.delay = 300ms;
        return late;
    });
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    // The tap is given as a geographic point, so no pixel position on the map matters. The point
    // and its marker move at once; only the label waits for the geocoding answer.
    page->map()->handleTap(GeoPoint(27.67, 85.32));
    EXPECT_EQ(page->selectedPoint(), GeoPoint(27.67, 85.32));
    EXPECT_EQ(page->map()->markers().value(0).position, GeoPoint(27.67, 85.32));
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->addressText(), u"Lalitpur, Nepal");
    // The geocoding request takes the latitude first, without padding the decimals.
    EXPECT_EQ(queryItem(m_server.requests().last(), QStringLiteral("latlng")), u"27.67,85.32");

    // A slow label for the first tap must not name the second point.
    page->map()->handleTap(GeoPoint(27.6710, 85.4298));
    m_server.on("GET", kGeocode, ScriptedResponse::json(200, R"({"status":"ZERO_RESULTS"})"));
    page->map()->handleTap(GeoPoint(27.7000, 85.3000));
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->selectedPoint(), GeoPoint(27.7, 85.3));
    // No label for the last tap: the earlier text stays and is what confirm returns.
    EXPECT_EQ(page->addressText(), u"Lalitpur, Nepal");
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return m_result.has_value(); }));
    EXPECT_EQ(result(), picked(85.3, 27.7, QStringLiteral("Lalitpur, Nepal")));
}

TEST_F(MapPageTest, TheServiceAreasAreDrawnOnly)
{
    m_server.on("GET", "/v2/coverage/areas", ScriptedResponse::json(200, R"({"items":[
        {"businessName":"Everest Gas","polygon":{"type":"Polygon",
         "coordinates":[[[85.3,27.7],[85.4,27.7],[85.4,27.8]]]}}]})"));
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    // The areas come from a request, so the polygons can be read only after it has been answered.
    // The answer gives each corner with the longitude first, as GeoJSON does.
    ASSERT_TRUE(settled());
    ASSERT_EQ(page->map()->polygons().size(), 1);
    EXPECT_EQ(page->map()->polygons()[0].id, u"coverage_0");
    // An area without a tap handler is only a drawing.
    EXPECT_FALSE(page->map()->polygons()[0].onTap);
    // A point outside every area is still a point.
    page->map()->handleTap(GeoPoint(28.2, 83.98));
    EXPECT_EQ(page->selectedPoint(), GeoPoint(28.2, 83.98));
}

TEST_F(MapPageTest, MyLocationUsesThePositionServiceOnceAtATime)
{
    FakePlatformChannel permissions(QString::fromLatin1(channels::kPermissions));
    FakePlatformChannel geolocation(QString::fromLatin1(channels::kGeolocation));
    // The channel handlers capture this variable by reference, so assigning to it later changes
    // what the next permission request is told.
    std::string grant = "granted";
    permissions.on(QStringLiteral("request"), [&](const ordered_json &) { return grant; });
    permissions.on(QStringLiteral("status"), [&](const ordered_json &) { return grant; });
    permissions.on(QStringLiteral("serviceStatus"), [](const ordered_json &) { return "enabled"; });
    geolocation.on(QStringLiteral("isLocationServiceEnabled"),
                   [](const ordered_json &) { return true; });
    int positions = 0;
    geolocation.on(QStringLiteral("getCurrentPosition"), [&](const ordered_json &) {
        ++positions;
        return ordered_json{{"latitude", 27.6588}, {"longitude", 85.3247}, {"timestamp", 0}};
    });
    MapPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->myLocationButton()->accessibleName(), u"Go to my location");
    // The second tap comes before anything has settled, while the first is still locating. It is
    // ignored, which the single position request below shows.
    page->myLocationButton()->tap();
    EXPECT_TRUE(page->isLocating());
    EXPECT_TRUE(page->myLocationButton()->isBusy());
    page->myLocationButton()->tap();
    ASSERT_TRUE(settled());
    EXPECT_EQ(positions, 1);
    EXPECT_FALSE(page->isLocating());
    EXPECT_EQ(page->selectedPoint(), GeoPoint(27.6588, 85.3247));
    // The label is made from the coordinates, not looked up. It becomes the last label too, so the
    // card would fall back to it if the text were erased.
    EXPECT_EQ(page->addressText(), u"Lat: 27.6588, Lng: 85.3247");
    EXPECT_EQ(page->lastLabel(), u"Lat: 27.6588, Lng: 85.3247");

    // Both refusals show the same message, but only the permanent one offers an action on the
    // snack.
    const struct
    {
        const char *grant;
        bool settings;
    } cases[] = {{"denied", false}, {"permanentlyDenied", true}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.grant);
        grant = testCase.grant;
        page->myLocationButton()->tap();
        ASSERT_TRUE(settled());
        EXPECT_FALSE(page->isLocating());
        const SnackPanel *snack = currentSnackBar(page);
        ASSERT_NE(snack, nullptr);
        // The error's own text, without its "Exception: ".
        EXPECT_EQ(snack->message(),
                  u"Location permission not granted. Please grant location permission in "
                  u"settings.");
        EXPECT_EQ(snack->hasAction(), testCase.settings);
        // A refusal leaves the point where the earlier successful tap had put it.
        EXPECT_EQ(page->selectedPoint(), GeoPoint(27.6588, 85.3247));
    }
}

TEST_F(MapPageTest, TheAddressEditorTakesThePickedPointAndText)
{
    YourAddressPage *editor = nullptr;
    m_root->root.open(QStringLiteral("/YourAddressPage"), ordered_json{{"mode", "add"}});
    editor = m_root->page<YourAddressPage>();
    ASSERT_NE(editor, nullptr);
    // Without a position the picker starts at Kathmandu.
    QTest::mouseClick(editor->locationCard(), Qt::LeftButton);
    AppRootStandIn::settle();
    MapPage *page = m_root->page<MapPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedPoint(), GeoPoint(27.7172, 85.324));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return m_root->page<YourAddressPage>() != nullptr; }));
    // The editor takes the values over after the push has ended, which can be later than its page
    // showing again, so they get a wait of their own.
    ASSERT_TRUE(waitUntil([editor] { return !editor->latitude().isEmpty(); }));
    EXPECT_EQ(editor->latitude(), u"27.7172");
    // The editor keeps the number without padding, "85.324", where the picker's card shows
    // "85.3240".
    EXPECT_EQ(editor->longitude(), u"85.324");
    EXPECT_EQ(editor->place(), u"Kathmandu, Nepal");

    // With a position the picker opens on it with its name; a tap elsewhere comes back.
    m_server.on("GET", kGeocode, ScriptedResponse::json(200, geocodeBody("Lalitpur")));
    QTest::mouseClick(editor->locationCard(), Qt::LeftButton);
    AppRootStandIn::settle();
    page = m_root->page<MapPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedPoint(), GeoPoint(27.7172, 85.324));
    EXPECT_EQ(page->addressText(), u"Kathmandu, Nepal");
    page->map()->handleTap(GeoPoint(27.6644, 85.3188));
    // Confirm returns the text as it stands, so the label of the new point has to arrive first;
    // sooner, the new point would come back with the old name.
    ASSERT_TRUE(waitUntil([page] { return page->addressText() == u"Lalitpur, Nepal"; }));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    // The latitude is already filled from the first pick, so this waits for the new value and not
    // merely for some value.
    ASSERT_TRUE(waitUntil([editor] { return editor->latitude() == u"27.6644"; }));
    EXPECT_EQ(editor->longitude(), u"85.3188");
    EXPECT_EQ(editor->place(), u"Lalitpur, Nepal");

    // Back from the picker changes nothing.
    QTest::mouseClick(editor->locationCard(), Qt::LeftButton);
    AppRootStandIn::settle();
    page = m_root->page<MapPage>();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->header()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this, editor] { return m_root->page<YourAddressPage>() == editor; }));
    // Lets whatever the editor does after the picker closes finish first, so that a late change
    // would still be caught below.
    ASSERT_TRUE(settled());
    EXPECT_EQ(editor->latitude(), u"27.6644");
    EXPECT_EQ(editor->place(), u"Lalitpur, Nepal");
}

}  // namespace
}  // namespace vorna::test
