// The platform configuration: the document's reading and PATCH body, and the page over the
// fake platform, which keeps another administrator's change made while the form was open.
#include "features/admin/data/model/admin_platform_config_model.h"
#include "features/admin/data/repository/admin_config_repository.h"
#include "features/admin/presentation/cubit/admin_config_cubit.h"
#include "features/admin/presentation/views/admin_config_page.h"
#include "features/admin/presentation/views/widget/admin_config_conflict_sheet.h"
#include "features/admin/api/admin_platform_routes.h"
#include "features/app_version/api/more_tile_layout.h"

#include "core/frame/kit_glyph.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "admin_platform_root.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Checks the configuration model on plain JSON, then drives the page with key presses and clicks
// and compares the recorded PATCH bodies. The page tests share m_config: serveConfig() fills it,
// the fake platform answers from it, and a test that changes it after the page has loaded plays
// the other administrator. So the document has to be served before the page opens. From there a
// save reads the platform again, merges the form into what it finds, and asks where both sides
// changed one value. The last test calls the repository without a page.
TEST(AdminPlatformConfigModelTest, ReadsLenientlyAndKeepsWhatItDoesNotKnow)
{
    const AdminPlatformConfigModel model(ordered_json::parse(R"({
        "loyalty": {"pointsPerOrder": 4.9},
        "maintenanceMode": "true",
        "socialLinks": {"facebook": "https://f", "x": null},
        "moreTileLayout": {"groupOrder": ["help"]}, "tracking": {"enabled": false},
        "support": {"phone": "1"}})"));
    // The document has no billing section, so the day reads as 0. The 4.9 points read as 4, cut
    // rather than rounded.
    EXPECT_EQ(model.invoiceDay(), 0);
    EXPECT_EQ(model.pointsPerOrder(), 4);
    // The flag has to be a JSON boolean: the text "true" reads as off, and so does the number 1
    // below.
    EXPECT_FALSE(model.maintenanceMode());
    EXPECT_FALSE(AdminPlatformConfigModel(ordered_json{{"maintenanceMode", 1}}).maintenanceMode());

    const ordered_json body = model.copy().toPatchBody();
    // Compared as text, so the key order counts too. The points go back as the 4.9 that came in,
    // not as the 4 that was read, and the null link is dropped. The layout, tracking and support
    // sections stay out of the body, while the missing survey goes with blank fields and the
    // missing billing as an empty object.
    EXPECT_EQ(body.dump(),
              R"({"billing":{},"loyalty":{"pointsPerOrder":4.9},"maintenanceMode":false,)"
              R"("socialLinks":{"facebook":"https://f"},"survey":{"url":"","title":""}})");
}

// A platform whose fields are the same after trimming stays out of the body, and one changed field
// brings its whole platform along.
TEST(AdminPlatformConfigModelTest, SendsOnlyTheVersionsOfChangedPlatforms)
{
    AdminPlatformConfigModel model = AdminPlatformConfigModel(ordered_json::parse(R"({
        "appVersion": {"windows": {"version": "2.0.7", "minVersion": "2.0.1"},
                       "android": {"version": "3.0.0"}}})"))
                                         .copy();
    // Without its spaces this is the 3.0.0 already held, so it does not count as a change.
    model.setAppVersionField(QStringLiteral("android"), QStringLiteral("version"),
                             QStringLiteral("  3.0.0 "));
    EXPECT_FALSE(model.toPatchBody().contains("appVersion"));
    model.setAppVersionField(QStringLiteral("windows"), QStringLiteral("minVersion"),
                             QStringLiteral("2.0.5"));
    // windows goes whole, with its untouched version and a blank storeUrl for the one the document
    // lacks. android has no change and is left out.
    EXPECT_EQ(model.toPatchBody()["appVersion"].dump(),
              R"({"windows":{"version":"2.0.7","minVersion":"2.0.5","storeUrl":""}})");
}

// Holds the steps the page tests share; the server, the root and m_config come from the base
// fixture.
class AdminConfigPageTest : public AdminPlatformTest
{
protected:
    AdminConfigPage *openConfig(ordered_json document)
    {
        // Served before the page opens, because opening starts the load.
        serveConfig(std::move(document));
        AdminConfigPage *config = open<AdminConfigPage>(kAdminConfigRoute.path());
        EXPECT_TRUE(config);
        waitUntil([config] { return !config->stateView()->isLoading(); });
        return config;
    }
    // Types through the inner line edit, so the form sees key presses as it would from a user. The
    // old text is cleared first, or the new one would be added to it.
    static void type(CusTextForm *field, const QString &text)
    {
        ASSERT_TRUE(field);
        field->setText(QString());
        QTest::keyClicks(field->findChild<QLineEdit *>(), text);
    }
    void save(AdminConfigPage *config)
    {
        QTest::mouseClick(config->saveButton(), Qt::LeftButton);
        // The click only starts the save. It is over when nothing is being saved and the phase is
        // idle again, which also holds when the form refused its values. A save that stops to ask
        // about a conflict needs an answer first, so that test clicks the button itself.
        waitUntil([config] {
            const AdminConfigState &state = config->cubit().state();
            return !state.saving && state.phase == WritePhase::idle;
        });
        AppRootStandIn::settle();
    }
    std::vector<ordered_json> patches() const { return bodies("PATCH", "/v2/admin/config"); }
};

TEST_F(AdminConfigPageTest, SavesOnlyWhatTheFormChanged)
{
    AdminConfigPage *config = openConfig(ordered_json::parse(R"({
        "appVersion": {"windows": {"version": "2.0.7", "minVersion": "2.0.1",
                                   "storeUrl": "https://store/w"}},
        "moreTileLayout": {"groupOrder": ["help"]}})"));
    // A day the server holds as 0 is the server's: it does not block the save.
    type(config->field(QStringLiteral("billing.invoiceDay")), QStringLiteral("5"));
    // One field of one platform is edited, so the body below has to carry the two untouched fields
    // of windows as well.
    type(config->field(QStringLiteral("appVersion.windows.minVersion")), QStringLiteral("2.0.5"));
    save(config);

    ASSERT_EQ(patches().size(), 1u);
    const ordered_json body = patches().front();
    // Only the day that was typed is sent; the other days, which the document lacks, are not
    // filled in with zeros.
    EXPECT_EQ(body["billing"].dump(), R"({"invoiceDay":5})");
    EXPECT_EQ(body["appVersion"].dump(),
              R"({"windows":{"version":"2.0.7","minVersion":"2.0.5","storeUrl":"https://store/w"}})");
    EXPECT_FALSE(body.contains("moreTileLayout"));
    EXPECT_TRUE(config->savedMark()->isVisible());
    EXPECT_FALSE(config->hasUnsavedChanges());
}

TEST_F(AdminConfigPageTest, WrongValuesShowTheirErrorsAndSendNothing)
{
    struct Case
    {
        const char *field;
        const char *text;
    };
    // Each case breaks one rule: not a number, below zero, past day 31, points that are negative
    // or not whole, a social link over http, a survey link that is ftp. The model reads 4.9 points
    // as 4, but the form refuses a typed 1.5.
    for (const Case &wrong : {Case{"billing.invoiceDay", "ab"}, Case{"billing.lockDay", "-3"},
                              Case{"billing.reminderDay", "32"},
                              Case{"loyalty.pointsPerOrder", "-1"},
                              Case{"loyalty.pointsPerOrder", "1.5"},
                              Case{"socialLinks.facebook", "http://f"},
                              Case{"survey.url", "ftp://s"}}) {
        SCOPED_TRACE(std::string(wrong.field) + " " + wrong.text);
        // Each case gets a new window, so no page with unsaved text is left from the case before.
        // The fixture added its routes only to the first root, so they are added again, and the
        // recorded requests are cleared to make the counts below this case's own.
        m_root = std::make_unique<AppRootStandIn>();
        addAdminPlatformRoutes(m_root->routes);
        m_server.clearRequests();
        AdminConfigPage *config = openConfig(ordered_json::parse(R"({"billing": {"invoiceDay": 1,
            "reminderDay": 2, "blockOrdersDay": 3, "lockDay": 4}})"));
        CusTextForm *field = config->field(QString::fromLatin1(wrong.field));
        type(field, QString::fromLatin1(wrong.text));
        save(config);
        EXPECT_TRUE(patches().empty());
        EXPECT_FALSE(field->errorText().isEmpty());
        // The one GET is the page's load. A save reads the configuration again before it writes,
        // so a second GET would mean the form let the wrong value through.
        EXPECT_EQ(m_server.requestCount("GET", "/v2/admin/config"), 1);
    }
}

TEST_F(AdminConfigPageTest, KeepsAChangeMadeMeanwhileAndAsksWhereBothChangedIt)
{
    AdminConfigPage *config = openConfig(ordered_json::parse(
        R"({"billing": {"invoiceDay": 1}, "loyalty": {"pointsPerOrder": 10}})"));
    // Changed behind the open form, which still shows 10.
    m_config["loyalty"]["pointsPerOrder"] = 15;
    type(config->field(QStringLiteral("billing.invoiceDay")), QStringLiteral("5"));
    save(config);
    ASSERT_EQ(patches().size(), 1u);
    // The form did not touch the points, so the body carries the platform's 15 and not the 10 the
    // page had loaded.
    EXPECT_EQ(patches().back()["loyalty"]["pointsPerOrder"], 15);
    EXPECT_EQ(patches().back()["billing"]["invoiceDay"], 5);
    // The form now shows the saved document, the other administrator's 15 included.
    EXPECT_EQ(config->field(QStringLiteral("loyalty.pointsPerOrder"))->text(), u"15");

    // Both change the same value: the page offers both, and keeps the one chosen.
    m_config["loyalty"]["pointsPerOrder"] = 20;
    // The form started from 15, the platform now holds 20 and the form 30. All three differ, so
    // neither side can be taken without asking.
    type(config->field(QStringLiteral("loyalty.pointsPerOrder")), QStringLiteral("30"));
    QTest::mouseClick(config->saveButton(), Qt::LeftButton);
    AdminConfigConflictSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&sheet] {
        // The sheet opens some time after the click, so the search is repeated until it is found;
        // sheet stays null if it never appears.
        for (QWidget *widget : QApplication::allWidgets()) {
            if ((sheet = qobject_cast<AdminConfigConflictSheet *>(widget)))
                return true;
        }
        return false;
    }));
    EXPECT_TRUE(sheet->mineChip(0)->label().contains(u"30"));
    EXPECT_TRUE(sheet->theirsChip(0)->label().contains(u"20"));
    QTest::mouseClick(sheet->theirsChip(0), Qt::LeftButton);
    // The first button in the sheet confirms the choice, and only then is the second PATCH sent.
    QTest::mouseClick(sheet->findChildren<CusButton *>().front(), Qt::LeftButton);
    waitUntil([this] { return patches().size() == 2; });
    ASSERT_EQ(patches().size(), 2u);
    EXPECT_EQ(patches().back()["loyalty"]["pointsPerOrder"], 20);
}

TEST_F(AdminConfigPageTest, LeavingWithUnsavedChangesAsksFirst)
{
    AdminConfigPage *config = openConfig(ordered_json::parse(R"({"billing": {"invoiceDay": 1}})"));
    // Nothing was typed, so going back leaves at once, without a question.
    m_root->navigator->back();
    AppRootStandIn::settle();
    EXPECT_FALSE(page<AdminConfigPage>());

    config = openConfig(ordered_json::parse(R"({"billing": {"invoiceDay": 1}})"));
    type(config->field(QStringLiteral("billing.invoiceDay")), QStringLiteral("7"));
    m_root->navigator->back();
    DailogueYesNoBottomSheet *ask = nullptr;
    ASSERT_TRUE(waitUntil([&ask] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if ((ask = qobject_cast<DailogueYesNoBottomSheet *>(widget)))
                return true;
        }
        return false;
    }));
    // The page stays the current one while the question is open; it goes only after the yes.
    EXPECT_EQ(page<AdminConfigPage>(), config);
    QTest::mouseClick(ask->yesButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([this] { return !page<AdminConfigPage>(); }));
    // Leaving this way drops the typed 7 and does not save it.
    EXPECT_TRUE(patches().empty());
}

TEST_F(AdminConfigPageTest, AFailedLoadShowsItsErrorAndRetries)
{
    m_server.on("GET", "/v2/admin/config", ScriptedResponse::json(500, R"({"code": "x"})"));
    AdminConfigPage *config = open<AdminConfigPage>(kAdminConfigRoute.path());
    ASSERT_TRUE(waitUntil([config] { return config->stateView()->error().has_value(); }));
    // Takes the place of the scripted 500, so the next load succeeds with an empty document.
    serveConfig(ordered_json::object());
    config->cubit().load();
    // Both parts are needed: an error that is gone while the load still runs does not yet show
    // that the load succeeded.
    EXPECT_TRUE(waitUntil([config] { return !config->stateView()->error().has_value() &&
                                            !config->stateView()->isLoading(); }));
}

TEST_F(AdminConfigPageTest, TheLayoutAloneGoesInItsOwnPatch)
{
    serveConfig(ordered_json::parse(R"({"billing": {"invoiceDay": 3}})"));
    runTask(AdminConfigRepository().updateMoreTileLayout(
        MoreTileLayout{.groupOrder = {QStringLiteral("help")},
                       .tileOrder = {{QStringLiteral("help"), {QStringLiteral("faq")}}}}));
    ASSERT_EQ(patches().size(), 1u);
    // The platform holds a billing section as well, but the body names only the layout, so a PATCH
    // that replaces the keys it names leaves billing alone.
    EXPECT_EQ(patches().front().dump(),
              R"({"moreTileLayout":{"groupOrder":["help"],"tileOrder":{"help":["faq"]}}})");
}

}  // namespace
}  // namespace vorna::test
