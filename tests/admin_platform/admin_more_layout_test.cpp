// The More tab's order: the editor over a catalogue of the shell's hook and the fake platform,
// moved by keyboard and by mouse, with the ids this catalogue lacks kept in place on Save.
#include "features/admin/api/admin_platform_routes.h"
#include "features/admin/domain/more_layout_keeping.h"
#include "features/admin/presentation/views/admin_more_layout_page.h"
#include "features/admin/presentation/views/admin_more_tile_order_page.h"
#include "features/admin/presentation/views/widget/more_order_list.h"
#include "features/setting/api/more_layout_order.h"

#include "core/bloc/provider.h"
#include "core/frame/vorna_icon_button.h"
#include "core/navigation/shell_hooks.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/lists/read_state_view.h"

#include "admin_platform_root.h"

#include <QMouseEvent>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Tests the ordering functions on plain lists first and then the editor that uses them. The
// catalogue built here says which groups and tiles exist, and the layout stored in m_config says
// in which order they stand; the editor shows the first sorted by the second. On Save the ids
// found only in the stored layout are put back beside their old neighbours, and the result goes
// out as a PATCH of its own. The catalogue has to be provided on the window before the page opens,
// which the fixture's constructor does.
MoreTileSpec tile(const char *id, std::optional<std::vector<UserType>> roles = std::nullopt)
{
    return {.id = QString::fromLatin1(id),
            .icon = {QStringLiteral("star")},
            .label = QString::fromLatin1(id).toUpper(),
            .action = {},
            .route = {},
            .visibleTo = std::move(roles)};
}

// The default order the tests count from: account, help, tools. Only about is limited to some
// roles.
std::vector<MoreGroupSpec> moreCatalogue()
{
    return {{QStringLiteral("account"), QStringLiteral("Account"), {tile("profile"), tile("language")}},
            {QStringLiteral("help"), QStringLiteral("Help"),
             {tile("faq"), tile("about", std::vector<UserType>{UserType::admin, UserType::business})}},
            {QStringLiteral("tools"), QStringLiteral("Tools"), {tile("calc")}}};
}

TEST(MoreLayoutOrderTest, OrdersByIdsAndKeepsUnlistedIdsInPlace)
{
    const auto id = [](const QString &text) { return text; };
    const std::vector<QString> items{"a", "b", "c", "d"};
    // The later place of a repeated id counts: c stands at 0 and 3 and a at 2, so a comes before
    // c. The unknown x is skipped, and b and d, which are not listed, follow in their own order.
    EXPECT_EQ(orderById(items, {"c", "x", "a", "c"}, id), (std::vector<QString>{"a", "c", "b", "d"}));
    EXPECT_EQ(orderById(items, {}, id), items);

    const MoreTileLayout layout{.groupOrder = {"tools"},
                                .tileOrder = {{"help", {"about"}}}};
    const std::vector<MoreGroupSpec> ordered = applyMoreLayout(moreCatalogue(), layout);
    // Only tools is listed, so it moves to the front, and account and help follow as before. That
    // puts help at index 2, where its own tile order has brought about forward.
    EXPECT_EQ(ordered[0].id, u"tools");
    EXPECT_EQ(ordered[2].tiles[0].id, u"about");

    struct Case
    {
        // An id missing from edited follows the id it stood behind in stored: new stood behind a,
        // so c, a, b becomes c, a, new, b. With nothing before it, it stays first. A run keeps
        // together, so x and y both follow b.
        QStringList stored, edited, kept;
    };
    for (const Case &c : {Case{{"a", "new", "b", "c"}, {"c", "a", "b"}, {"c", "a", "new", "b"}},
                          Case{{"new", "a", "b"}, {"b", "a"}, {"new", "b", "a"}},
                          Case{{"a", "b", "x", "y"}, {"b", "a"}, {"b", "x", "y", "a"}},
                          Case{{}, {"a"}, {"a"}}})
        EXPECT_EQ(keepUnlistedIds(c.stored, c.edited), c.kept) << c.stored.join(u',').toStdString();
}

class AdminMoreLayoutTest : public AdminPlatformTest
{
protected:
    // Provided here so that the page finds the catalogue as soon as it opens. The members are
    // already built when this body runs.
    AdminMoreLayoutTest() { ProviderScope::of(&m_root->window).provide(&m_catalogue); }

    AdminMoreLayoutPage *openLayout(ordered_json document)
    {
        serveConfig(std::move(document));
        AdminMoreLayoutPage *editor = open<AdminMoreLayoutPage>(kAdminMoreLayoutRoute.path());
        EXPECT_TRUE(editor);
        waitUntil([editor] { return !editor->stateView()->isLoading(); });
        AppRootStandIn::settle();
        return editor;
    }
    // The row needs the focus before the key, and the window settles after it, so that a test can
    // read the new order or page straight away.
    static void pressKey(QWidget *row, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        row->setFocus();
        QTest::keyClick(row, key, modifiers);
        AppRootStandIn::settle();
    }
    // Builds the mouse event by hand, because a drag needs moves with the left button held. A move
    // names no button of its own and reports the held one in buttons.
    static void send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(widget, &event);
    }

    // The hook ignores its arguments and gives each caller the same groups. No cacheLayout is set,
    // and a save works without it.
    ShellMoreCatalogue m_catalogue{
        .groups = [](QWidget *, bool, UserType) { return moreCatalogue(); }, .cacheLayout = {}};
};

TEST_F(AdminMoreLayoutTest, SavingKeepsTilesThisCatalogueLacksAndSendsTheLayoutAlone)
{
    AdminMoreLayoutPage *editor = openLayout(ordered_json::parse(R"({
        "billing": {"invoiceDay": 5},
        "moreTileLayout": {"groupOrder": ["help", "gone", "account"],
                           "tileOrder": {"help": ["future_tile", "about", "survey", "faq"],
                                         "gone": ["x"]}}})"));
    // gone is not in the catalogue and is not shown; tools is not in the stored order and comes
    // last.
    EXPECT_EQ(editor->groupOrder(), QStringList({"help", "account", "tools"}));
    EXPECT_TRUE(editor->saveButton()->args().disabled);

    // Help moves below Account with the keyboard.
    pressKey(editor->groups()->row(0), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(editor->groupOrder(), QStringList({"account", "help", "tools"}));
    ASSERT_FALSE(editor->saveButton()->args().disabled);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    // The editor stops being dirty once the save has succeeded, so this waits for the answer too.
    ASSERT_TRUE(waitUntil([editor] { return !editor->isDirty(); }));

    const std::vector<ordered_json> patches = bodies("PATCH", "/v2/admin/config");
    ASSERT_EQ(patches.size(), 1u);
    // gone stood behind help and follows it to its new place. In help, future_tile had nothing
    // before it and stays first, and survey stays behind about. The groups with no stored tile
    // order are written in the catalogue's order, and gone keeps its x.
    EXPECT_EQ(patches.front().dump(),
              R"({"moreTileLayout":{"groupOrder":["account","help","gone","tools"],)"
              R"("tileOrder":{"account":["profile","language"],)"
              R"("gone":["x"],"help":["future_tile","about","survey","faq"],"tools":["calc"]}}})");
    EXPECT_EQ(m_config["billing"]["invoiceDay"], 5);
}

TEST_F(AdminMoreLayoutTest, DraggingWithTheMouseMovesAGroup)
{
    AdminMoreLayoutPage *editor = openLayout(ordered_json::object());
    EXPECT_TRUE(editor->saveButton()->args().disabled);
    MoreOrderList *list = editor->groups();
    QWidget *first = list->row(0);
    const QPoint start = first->rect().center();
    // The events go to the first row, so the end point is turned from the list's coordinates into
    // that row's by taking off its position. It lies 5 pixels below the bottom of the last row.
    const QPoint end = list->row(2)->geometry().bottomLeft() + QPoint(10, 5) - first->pos();
    // The press, both moves and the release go to the same row, as Qt sends them to the widget
    // that was pressed until the button is let go.
    send(first, QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(first, QEvent::MouseMove, start + QPoint(0, 20), Qt::LeftButton);
    send(first, QEvent::MouseMove, end, Qt::LeftButton);
    send(first, QEvent::MouseButtonRelease, end, Qt::NoButton);
    AppRootStandIn::settle();
    EXPECT_EQ(editor->groupOrder(), QStringList({"help", "tools", "account"}));
    EXPECT_TRUE(editor->isDirty());
}

TEST_F(AdminMoreLayoutTest, AGroupsTilesComeBackOnlyWhenOneMoved)
{
    AdminMoreLayoutPage *editor = openLayout(ordered_json::object());
    // Return on the help row opens the page for the order of its tiles.
    pressKey(editor->groups()->row(1), Qt::Key_Return);
    auto *tiles = page<AdminMoreTileOrderPage>();
    ASSERT_TRUE(tiles);
    EXPECT_TRUE(tiles->list()->row(0)->accessibleName().startsWith(u"FAQ"));
    m_root->navigator->back();
    AppRootStandIn::settle();
    EXPECT_EQ(page<AdminMoreLayoutPage>(), editor);
    // Looking at the tiles and going back without a move must not enable Save.
    EXPECT_FALSE(editor->isDirty());

    pressKey(editor->groups()->row(1), Qt::Key_Return);
    tiles = page<AdminMoreTileOrderPage>();
    ASSERT_TRUE(tiles);
    // Moves about above faq. The new order reaches the editor when the tile page is left.
    pressKey(tiles->list()->row(1), Qt::Key_Up, Qt::ControlModifier);
    m_root->navigator->back();
    AppRootStandIn::settle();
    ASSERT_EQ(page<AdminMoreLayoutPage>(), editor);
    EXPECT_EQ(editor->tileOrder().at("help"), QStringList({"about", "faq"}));
    EXPECT_TRUE(editor->isDirty());

    // Reset goes back to the catalogue's order and still counts as a change.
    QTest::mouseClick(editor->resetButton(), Qt::LeftButton);
    // This is the order the editor opened with, so being dirty cannot rest on a comparison with
    // what was shown at first.
    EXPECT_EQ(editor->tileOrder().at("help"), QStringList({"faq", "about"}));
    EXPECT_TRUE(editor->isDirty());
}

TEST_F(AdminMoreLayoutTest, AFailedSaveKeepsTheOrderAndSaveEnabled)
{
    AdminMoreLayoutPage *editor = openLayout(ordered_json::object());
    // Set after openLayout(), because serveConfig() registers its own PATCH answer there and would
    // replace this one.
    m_server.on("PATCH", "/v2/admin/config", ScriptedResponse::json(403, R"({"code": "forbidden"})"));
    pressKey(editor->groups()->row(2), Qt::Key_Up, Qt::ControlModifier);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    // Waits for the button and not for isDirty(), which stays true after a failure and so cannot
    // mark the end of the save.
    ASSERT_TRUE(waitUntil([editor] { return !editor->saveButton()->args().busy; }));
    AppRootStandIn::settle();
    EXPECT_TRUE(editor->isDirty());
    EXPECT_FALSE(editor->saveButton()->args().disabled);
    EXPECT_EQ(editor->groupOrder(), QStringList({"account", "tools", "help"}));
}

}  // namespace
}  // namespace vorna::test
