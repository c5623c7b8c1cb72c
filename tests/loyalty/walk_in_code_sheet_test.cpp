// The walk-in code sheet on a page, against the fake server: the QR of the token as sent,
// its side bounded by the sheet's room, the error line, and the client's memory cache.
#include "features/loyalty/presentation/widgets/walk_in_code_sheet.h"

#include "core/frame/qr_code_view.h"
#include "core/network/api_service_v2.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "open_sheet.h"
#include "run_task.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace vorna::test {
namespace {

class WalkInCodeSheetTest : public AppFixture
{
protected:
    // The sheet needs a page to open from, and the probe page serves as that.
    WalkInCodeSheetTest() { m_root->open(QStringLiteral("/ProbePage")); }
    ~WalkInCodeSheetTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    WalkInCodeSheet *openSheet()
    {
        WalkInCodeSheet::open(m_root->probe());
        AppRootStandIn::settle();
        WalkInCodeSheet *sheet = test::openSheet<WalkInCodeSheet>();
        EXPECT_NE(sheet, nullptr);
        if (sheet) {
            // Either outcome ends the wait, the QR code or the error line, so the same helper
            // serves good and bad answers. The caller checks which one came.
            EXPECT_TRUE(QTest::qWaitFor(
                [sheet] { return sheet->qrCode() != nullptr || sheet->errorText() != nullptr; }));
        }
        return sheet;
    }

    void close(WalkInCodeSheet *sheet)
    {
        // The sheet may be gone once this has settled, so callers must not use their pointer
        // afterwards.
        VornaSheet::enclosing(sheet)->closeSheet();
        AppRootStandIn::settle();
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(WalkInCodeSheetTest, AWideShortWindowShowsTheWholeCodeWithinTheSheet)
{
    const QString token = QStringLiteral("h.eyJwdXJwb3NlIjoid2Fsa2luX2lkZW50aXR5In0.s");
    m_server.on("GET", "/v2/me/walk-in-code",
                ScriptedResponse::json(200, QByteArray(R"({"token":")") + token.toUtf8() + "\"}"));
    // In the wide, short window 55 % of the width would be 704, nearly the whole height of 720, so
    // there the height has to limit the code. The two narrow windows test the limit by width.
    for (const QSize window : {QSize(1280, 720), QSize(420, 900), QSize(360, 640)}) {
        SCOPED_TRACE(window.width());
        m_root->window.resize(window);
        AppRootStandIn::settle();
        WalkInCodeSheet *sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(sheet->qrCode(), nullptr);
        // Lets the layout finish after the code has appeared, so that the geometry read below is
        // final.
        AppRootStandIn::settle();
        EXPECT_EQ(sheet->token(), token);
        const QRect viewport = sheet->scrollArea()->viewport()->rect();
        const QRect qr(sheet->qrCode()->mapTo(sheet->scrollArea()->viewport(), QPoint()),
                       sheet->qrCode()->size());
        // The code must lie in the viewport without scrolling, as a scanner needs all of it at
        // once.
        EXPECT_TRUE(viewport.contains(qr)) << qr.height() << " in " << viewport.height();
        EXPECT_LE(sheet->qrCode()->side(), std::lround(window.width() * 0.55));
        close(sheet);
    }
    // Without the sheet's bound it would be 55 % of the width.
    EXPECT_EQ(WalkInCodeSheet::qrSide(1000, 10000), 550);
    // 55 % of 200 is 110, which is raised to the minimum of 160.
    EXPECT_EQ(WalkInCodeSheet::qrSide(200, 10000), 160);
    // 55 % of 1280 is 704, more than the height of 300 allows, so the side is that height less the
    // padding above and below.
    EXPECT_EQ(WalkInCodeSheet::qrSide(1280, 300), 300 - 2 * QrCodeView::kPadding);
}

TEST_F(WalkInCodeSheetTest, AnAnswerWithoutATextTokenShowsTheErrorLine)
{
    // All three answers have status 200, so the error line must come from reading the body: a
    // token that is a number, no token, and an array in place of the object.
    for (const char *body : {R"({"token": 7})", R"({})", R"([])"}) {
        SCOPED_TRACE(body);
        m_server.on("GET", "/v2/me/walk-in-code", ScriptedResponse::json(200, body));
        WalkInCodeSheet *sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->qrCode(), nullptr);
        ASSERT_NE(sheet->errorText(), nullptr);
        EXPECT_EQ(sheet->errorText()->text(), u"Something went wrong. Please try again.");
        close(sheet);
        // Makes the next sheet ask the server again instead of meeting the previous body in the
        // cache.
        ApiServiceV2::clearMemoryCache();
    }
}

TEST_F(WalkInCodeSheetTest, ReopenedItShowsTheCachedCodeUntilAWrite)
{
    m_server.on("GET", "/v2/me/walk-in-code", ScriptedResponse::json(200, R"({"token":"a.b.c"})"));
    m_server.on("POST", "/v2/me/referral/apply", ScriptedResponse::json(200, "{}"));
    close(openSheet());
    // The second opening is answered from memory, which is why the server has counted one request.
    close(openSheet());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me/walk-in-code"), 1);
    // The write has nothing to do with the walk-in code, yet it makes the next opening fetch
    // again: a successful POST drops the cached answer.
    runTask(ApiServiceV2().post(QStringLiteral("/me/referral/apply"), {{"code", "x"}}));
    close(openSheet());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me/walk-in-code"), 2);
}

}  // namespace
}  // namespace vorna::test
