// The gas-buyers record: its documents, the ranges of the presets in both calendars, the
// date text, the holder's loads and exports, and the marks.
#include "features/noc_list/api/noc_list_range.h"
#include "features/noc_list/api/noc_list_repository.h"
#include "features/noc_list/presentation/noc_list_cubit.h"

#include "core/format/bikram_sambat.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// The second row leaves out its name and carries values of odd types on purpose. The amounts of
// the rows add up to 0 while the total says 3820.5, so a total worked out from the rows would be
// noticed.
constexpr char kRecord[] = R"({"from": "2025-03-07", "to": "2025-03-07", "heading": {},
    "rows": [{"serial": 1, "businessDate": "2025-03-07", "name": "Sita", "address": "Patan",
              "phone": "9800000000", "qty": 2, "rate": 1910.4, "amount": 250.5,
              "signed": true},
             {"serial": 2.7, "businessDate": "2025-03-07", "qty": 1, "amount": -250.5,
              "missingContact": true, "signed": "true"}],
    "totals": {"qty": 3, "amount": 3820.5}, "orderCount": 2, "hasStamp": true})";

class GasBuyersRecordTest : public AppFixture
{
protected:
    GasBuyersRecordTest()
    {
        // The token runs for an hour from the fixture's clock, not the real one, so it counts as
        // valid in every test.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    // Adds the /v2 prefix, so callers pass the path without it. Answering the same method and path
    // again replaces the earlier answer.
    void answer(const char *method, const char *path, const QByteArray &body, int status = 200)
    {
        m_server.on(method, QByteArray("/v2") + path, ScriptedResponse::json(status, body));
    }
    // Searches from the newest request back, so it gives the query of the last one for this path.
    // A path never asked for gives an empty text, the same as a request without a query.
    QByteArray lastQuery(const char *path) const
    {
        for (auto it = m_server.requests().rbegin(); it != m_server.requests().rend(); ++it) {
            if (it->path == QByteArray("/v2") + path)
                return it->rawQuery;
        }
        return {};
    }
    // Fixes the day the cubit takes for today. The lambda keeps the pointer and not the text, so
    // day must outlive it, as a string literal does.
    static NocListCubit::Today on(const char *day)
    {
        return [day] { return QString::fromLatin1(day); };
    }
};

TEST_F(GasBuyersRecordTest, TheRecordReadsItsRowsAndRoundsHalvesAwayFromZero)
{
    const NocList list = NocList::fromMap(ordered_json::parse(kRecord));
    ASSERT_EQ(list.rows.size(), 2u);
    // 250.5 becomes 251 and -250.5 becomes -251, while 1910.4 drops to 1910. Rounding halves to
    // the even number would give 250, and 3820 for the total.
    EXPECT_EQ(list.rows[0].amount, 251);
    EXPECT_EQ(list.rows[0].rate, 1910);
    EXPECT_TRUE(list.rows[0].signed_);
    EXPECT_EQ(list.rows[1].amount, -251);
    // The serial is cut and not rounded: 2.7 gives 2, where the rule for amounts would give 3.
    EXPECT_EQ(list.rows[1].serial, 2);
    // The text "true" is not the boolean, so the row counts as unsigned.
    EXPECT_FALSE(list.rows[1].signed_);
    EXPECT_TRUE(list.rows[1].missingContact);
    EXPECT_TRUE(list.rows[1].name.isEmpty());
    EXPECT_EQ(list.qty, 3);
    EXPECT_EQ(list.amount, 3821);
    EXPECT_EQ(list.orderCount, 2);
    EXPECT_TRUE(list.hasStamp);
    EXPECT_FALSE(list.hasSignature);
    EXPECT_FALSE(list.hasAddress);
    // What is absent reads as zero. What is present with the wrong type throws, as the cases below
    // show, so a malformed document is not taken for an empty one.
    const NocList bare = NocList::fromMap(ordered_json::object());
    EXPECT_EQ(bare.qty, 0);
    EXPECT_EQ(bare.amount, 0);
    for (const char *bad : {R"({"rows": [1]})", R"({"totals": []})",
                            R"({"totals": {"qty": "3"}})", R"({"rows": [{"amount": "5"}]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(NocList::fromMap(ordered_json::parse(bad)), ModelFormatError);
    }
}

TEST_F(GasBuyersRecordTest, PresetsCountCalendarDays)
{
    // Weeks begin on Sunday: 9 March 2025 is one, so its week is that single day, while Saturday
    // the 8th reaches back to the 2nd. Ranges end on today, except for yesterday, which here also
    // crosses into the year before. The custom preset starts out as today alone.
    const struct
    {
        NocRangePreset preset;
        const char *today;
        NocCalendar calendar;
        const char *from;
        const char *to;
    } cases[] = {
        {NocRangePreset::today, "2025-03-07", NocCalendar::bs, "2025-03-07", "2025-03-07"},
        {NocRangePreset::yesterday, "2025-01-01", NocCalendar::bs, "2024-12-31", "2024-12-31"},
        {NocRangePreset::week, "2025-03-09", NocCalendar::ad, "2025-03-09", "2025-03-09"},
        {NocRangePreset::week, "2025-03-08", NocCalendar::ad, "2025-03-02", "2025-03-08"},
        {NocRangePreset::month, "2025-03-01", NocCalendar::ad, "2025-03-01", "2025-03-01"},
        // 1 Falgun 2081 fell on 13 February 2025.
        {NocRangePreset::month, "2025-03-07", NocCalendar::bs, "2025-02-13", "2025-03-07"},
        {NocRangePreset::month, "2025-03-07", NocCalendar::ad, "2025-03-01", "2025-03-07"},
        {NocRangePreset::custom, "2025-03-07", NocCalendar::ad, "2025-03-07", "2025-03-07"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.today) + " " + std::to_string(int(row.preset)));
        const auto [from, to] =
            rangeForPreset(row.preset, QString::fromLatin1(row.today), row.calendar);
        EXPECT_EQ(from, QLatin1String(row.from));
        EXPECT_EQ(to, QLatin1String(row.to));
    }
    EXPECT_EQ(toBikramSambat(QDate(2025, 2, 13)), (BikramSambatDate{2081, 11, 1}));
    EXPECT_EQ(fromBikramSambat(BikramSambatDate{2081, 11, 1}), QDate(2025, 2, 13));
    // The year has twelve months, so month 13 gives no date instead of running over into the next
    // year.
    EXPECT_FALSE(fromBikramSambat(BikramSambatDate{2081, 13, 1}));
}

TEST_F(GasBuyersRecordTest, DatesShowInEitherCalendarAndScript)
{
    // 7 March is 22 days after 13 February, the first of month 11, hence 2081/11/23. Text that is
    // not a date of three numeric parts split by hyphens comes back unchanged: "2025-03" keeps its
    // hyphen and its digits even when Nepali is asked for.
    const struct
    {
        const char *date;
        NocCalendar calendar;
        bool nepali;
        const char16_t *shown;
    } cases[] = {{"2025-03-07", NocCalendar::ad, false, u"2025/03/07"},
                 {"2025-03-07", NocCalendar::ad, true, u"२०२५/०३/०७"},
                 {"2025-03-07", NocCalendar::bs, false, u"2081/11/23"},
                 {"2025-03-07", NocCalendar::bs, true, u"२०८१/११/२३"},
                 {"2025/03/07", NocCalendar::ad, false, u"2025/03/07"},
                 {"2025-03", NocCalendar::bs, true, u"2025-03"},
                 {"x-y-z", NocCalendar::bs, false, u"x-y-z"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.date);
        EXPECT_EQ(formatNocDate(QString::fromLatin1(row.date), row.calendar, row.nepali),
                  QString::fromUtf16(row.shown));
    }
    // The limit is on the distance between the ends: 92 days apart is allowed, which is 93 dates
    // counting both, and 93 apart is not.
    EXPECT_TRUE(nocCustomRangeAllowed(QDate(2025, 1, 1), QDate(2025, 1, 1).addDays(92)));
    EXPECT_FALSE(nocCustomRangeAllowed(QDate(2025, 1, 1), QDate(2025, 1, 1).addDays(93)));
}

TEST_F(GasBuyersRecordTest, TheCalendarSwitchReadsAgainOnlyForTheMonth)
{
    answer("GET", "/dealers/d1/noc-list", kRecord);
    NocListCubit cubit(QStringLiteral("d1"), {}, on("2025-03-07"));
    runTask(cubit.load());
    EXPECT_EQ(lastQuery("/dealers/d1/noc-list"), "from=2025-03-07&to=2025-03-07");
    ASSERT_TRUE(cubit.state().is<NocListLoaded>());
    // Today is the same day in both calendars, so the list is kept and the state takes the new
    // calendar without a request; the count stays at one.
    runTask(cubit.setCalendar(NocCalendar::ad));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/noc-list"), 1);
    EXPECT_EQ(nocListRangeOf(cubit.state()).calendar, NocCalendar::ad);
    runTask(cubit.selectPreset(NocRangePreset::month));
    EXPECT_EQ(lastQuery("/dealers/d1/noc-list"), "from=2025-03-01&to=2025-03-07");
    // The month begins on another day in the other calendar, 13 February instead of 1 March, so
    // this switch has to load again.
    runTask(cubit.setCalendar(NocCalendar::bs));
    EXPECT_EQ(lastQuery("/dealers/d1/noc-list"), "from=2025-02-13&to=2025-03-07");
    const NocListRange &range = nocListRangeOf(cubit.state());
    EXPECT_EQ(range.from, u"2025-02-13");
    EXPECT_EQ(range.calendar, NocCalendar::bs);
}

TEST_F(GasBuyersRecordTest, AnErrorIsReadAgainWhenTheCalendarChanges)
{
    answer("GET", "/dealers/d1/noc-list", R"({"error": {"code": "internalServerError"}})", 500);
    NocListCubit cubit(QStringLiteral("d1"), {}, on("2025-03-07"));
    runTask(cubit.load());
    const auto *error = cubit.state().as<NocListError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, u"internalServerError");
    // The new answer must be in place before the switch, because the switch itself sends the
    // request.
    answer("GET", "/dealers/d1/noc-list", kRecord);
    // The preset is still today, whose range does not change with the calendar, yet a second
    // request goes out: after an error there is no list to keep.
    runTask(cubit.setCalendar(NocCalendar::ad));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/noc-list"), 2);
    EXPECT_TRUE(cubit.state().is<NocListLoaded>());
}

TEST_F(GasBuyersRecordTest, TheLoadStartedLastWinsHoweverTheAnswersArrive)
{
    answer("GET", "/dealers/d1/noc-list", kRecord);
    m_server.hold("GET", "/v2/dealers/d1/noc-list");
    NocListCubit cubit(QStringLiteral("d1"), {}, on("2025-03-07"));
    // A QCoro task starts running when it is called, so the request is on its way before anything
    // awaits it. The task is kept so that its end can be awaited below.
    QCoro::Task<void> month = cubit.selectPreset(NocRangePreset::month);
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    m_server.releaseHeld();
    // The two loads get different answers, the month one row after another and today none, so the
    // list in the final state tells whose answer was kept.
    m_server.on("GET", "/v2/dealers/d1/noc-list", ScriptedResponse::json(200, R"({"rows": []})"));
    runTask(cubit.selectPreset(NocRangePreset::today));
    // Finishes the older load before the state is read, so that its answer has had its chance to
    // overwrite the newer one.
    runTask(std::move(month));
    const auto *loaded = cubit.state().as<NocListLoaded>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->range.preset, NocRangePreset::today);
    EXPECT_TRUE(loaded->list.rows.empty());
}

TEST_F(GasBuyersRecordTest, OneExportRunsAtATimeAndGivesTheServersBytes)
{
    answer("GET", "/dealers/d1/noc-list", kRecord);
    // Holds a zero byte and a byte that is not valid UTF-8, so handling the file as text anywhere
    // on the way would change it.
    static constexpr char kPdfBytes[] = "%PDF-1.7\n\x00\x01\xff binary";
    // The size is given because a QByteArray made from the pointer alone would stop at the zero
    // byte. One is taken off for the terminator of the literal.
    const QByteArray pdf(kPdfBytes, sizeof kPdfBytes - 1);
    ScriptedResponse file = ScriptedResponse::json(200, pdf);
    m_server.on("GET", "/v2/dealers/d1/noc-list/export", file);
    NocListCubit cubit(QStringLiteral("d1"), {}, on("2025-03-07"));
    // Nothing is loaded yet, so there is no list to export: the result is empty and no request is
    // sent, which the count at the end confirms.
    EXPECT_EQ(runTask(cubit.exportFile(QStringLiteral("pdf"))), std::nullopt);
    runTask(cubit.load());
    m_server.hold("GET", "/v2/dealers/d1/noc-list/export");
    // Runs up to its first wait within this call, so the state already names the format on the
    // next line, while the server holds the answer.
    QCoro::Task<std::optional<QByteArray>> first = cubit.exportFile(QStringLiteral("pdf"));
    EXPECT_EQ(cubit.state().as<NocListLoaded>()->exporting, u"pdf");
    // Refused because the pdf is still under way. It returns at once, without waiting for the
    // first export or taking its place.
    EXPECT_EQ(runTask(cubit.exportFile(QStringLiteral("xlsx"))), std::nullopt);
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    m_server.releaseHeld();
    EXPECT_EQ(runTask(std::move(first)), pdf);
    // The mark has to be cleared when an export ends, or every later one would be refused.
    EXPECT_FALSE(cubit.state().as<NocListLoaded>()->exporting);
    EXPECT_EQ(lastQuery("/dealers/d1/noc-list/export"),
              "from=2025-03-07&to=2025-03-07&format=pdf&calendar=bs");
    // Three calls to exportFile, one request: neither the early nor the overlapping one reached
    // the server.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/noc-list/export"), 1);
}

TEST_F(GasBuyersRecordTest, MarksAreTypedByTheirContent)
{
    answer("POST", "/dealers/d1/noc-marks/signature", "{}");
    const NocListRepository repository;
    // The eight bytes of the PNG signature and five more, 13 in all. The name given with them ends
    // in .jpg, so the type sent can come only from the content; the name itself is passed on as it
    // is.
    const QByteArray png("\x89PNG\r\n\x1A\n rest", 13);
    runTask(repository.uploadMark(QStringLiteral("d1"), NocMark::signature, png,
                                  QStringLiteral("sign.jpg")));
    const RecordedRequest &sent = m_server.requests().back();
    EXPECT_TRUE(sent.body.contains("Content-Type: image/png"));
    EXPECT_TRUE(sent.body.contains("filename=\"sign.jpg\""));
    try {
        // The reverse case: the name claims a PNG but the bytes are a GIF's. The refusal comes
        // before anything is sent, as the count of zero below shows.
        runTask(repository.uploadMark(QStringLiteral("d1"), NocMark::stamp, "GIF89a",
                                      QStringLiteral("stamp.png")));
        ADD_FAILURE() << "a GIF was sent";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"nocMarkInvalidType");
    }
    EXPECT_EQ(m_server.requestCount("POST", "/v2/dealers/d1/noc-marks/stamp"), 0);
}

TEST_F(GasBuyersRecordTest, TheCounterLookupTakesOnlyALiteralTrue)
{
    const NocListRepository repository;
    // False, absent, and the text "true". Each answer also carries a name, so a lookup that went
    // by the name would wrongly find a customer.
    for (const char *found : {R"({"found": false, "name": "A"})", R"({"name": "A"})",
                              R"({"found": "true", "name": "A"})"}) {
        SCOPED_TRACE(found);
        answer("GET", "/dealers/d1/customer-lookup", found);
        EXPECT_FALSE(runTask(repository.fresh().lookupCustomer(QStringLiteral("d1"),
                                                               QStringLiteral("9800000000"))));
    }
}

}  // namespace
}  // namespace vorna::test
