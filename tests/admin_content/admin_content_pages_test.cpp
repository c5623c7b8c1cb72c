// The content hub, the entry list and the editor through the real routes, holders and
// repository over the fake platform.
#include "features/admin_content/api/admin_content_routes.h"
#include "features/admin_content/presentation/cubit/admin_content_cubits.h"
#include "features/admin_content/presentation/views/admin_content_edit_page.h"
#include "features/admin_content/presentation/views/admin_content_hub_page.h"
#include "features/admin_content/presentation/views/admin_content_list_page.h"
#include "features/admin_content/presentation/views/admin_legal_acceptances_page.h"

#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_table.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/table_card_delegate.h"
#include "core/widget/lists/vorna_table_view.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"

#include "admin_content_root.h"
#include "l10n_test_support.h"
#include "open_sheet.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Fixture for the tests in this file. settle() and answer() pace a test against work that finishes
// later, and openEditor() hands over an editor whose form is already showing.
class AdminContentPagesTest : public AdminContentTest
{
protected:
    void settle(const std::function<bool()> &until)
    {
        waitUntil(until);
        AppRootStandIn::settle();
    }
    // Waits for the question sheet before pressing, because it may come up only after a server
    // answer. A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on with
    // its next line.
    void answer(bool yes)
    {
        settle([] { return openSheet<DailogueYesNoBottomSheet>() != nullptr; });
        DailogueYesNoBottomSheet *sheet = openSheet<DailogueYesNoBottomSheet>();
        ASSERT_TRUE(sheet);
        QTest::mouseClick(yes ? sheet->yesButton() : sheet->noButton(), Qt::LeftButton);
        AppRootStandIn::settle();
    }
    AdminContentEditPage *openEditor(const char *type, const char *id)
    {
        m_root->open(kAdminContentEditRoute.path(),
                     AdminContentEntryRef{QString::fromUtf8(type), QString::fromUtf8(id)});
        // The editor being the current page is not enough, as its form may still be hidden. The
        // result is null when some other page is current, so callers check it before use.
        settle([this] {
            auto *editor = page<AdminContentEditPage>();
            return editor && editor->form()->isVisibleTo(editor);
        });
        return page<AdminContentEditPage>();
    }
};

TEST_F(AdminContentPagesTest, TheHubShowsEveryTypeWithItsCountsAndOpensItsEntries)
{
    // The counts name one type, faq. A type left out of them reads as zero, which the check on
    // tiles[0] shows.
    serve("GET", "/v2/admin/content", R"({"counts": {"faq": {"entries": 3, "drafts": 1}}})");
    serve("GET", "/v2/admin/content/faq", R"({"items": []})");
    auto *hub = open<AdminContentHubPage>(kAdminContentHubRoute.path());
    ASSERT_TRUE(hub);
    settle([hub] { return !hub->stateView()->isLoading(); });
    const QList<QWidget *> &tiles = hub->section()->tiles();
    ASSERT_EQ(tiles.size(), 11);
    const auto *faq = qobject_cast<VornaGroupedTile *>(tiles[1]);
    EXPECT_EQ(faq->args().title, u"FAQ / help");
    EXPECT_EQ(faq->args().subtitle, u"Entries: 3 · Drafts: 1");
    EXPECT_EQ(qobject_cast<VornaGroupedTile *>(tiles[0])->args().subtitle, u"Entries: 0 · Drafts: 0");
    EXPECT_TRUE(qobject_cast<VornaGroupedTile *>(tiles[10])->args().isLast);
    faq->args().onTap();
    settle([this] { return page<AdminContentListPage>() != nullptr; });
    EXPECT_EQ(page<AdminContentListPage>()->cubit().type(), u"faq");
}

QStringList columnHeadings(const QAbstractItemModel &rows)
{
    QStringList headings;
    for (int column = 0; column < rows.columnCount(); ++column)
        headings << rows.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return headings;
}

// Each console table heads its columns, as the table paints them, as the cards show them and
// as the accessibility tree reads them from the rows, and follows a change of language.
TEST_F(AdminContentPagesTest, TheConsoleTablesHeadTheirColumnsInTheLanguageShown)
{
    serve("GET", "/v2/admin/content/faq",
          R"({"items": [{"_id": "f1", "sortOrder": 1, "liveVersion": {"bodyEn": "Why?"}}]})");
    serve("GET", "/v2/admin/legal-acceptances",
          R"({"items": [{"contentType": "legal_tos", "role": "owner",
              "userId": {"name": "Sita", "phone": "98"}}]})");
    // headings holds catalogue keys in column order. The order counts, since whole lists are
    // compared.
    struct Case
    {
        const char *page;
        std::function<PagedTable *()> open;
        std::vector<std::string> headings;
    };
    const std::vector<Case> cases = {
        {"content entries",
         [this] {
             // open<Page>() takes a location and nothing else, so the list, which also needs its
             // type, is opened through the root and waited for by hand.
             m_root->open(kAdminContentListRoute.path(), QStringLiteral("faq"));
             settle([this] {
                 auto *list = page<AdminContentListPage>();
                 return list && list->rows().rowCount() == 1;
             });
             // Nothing has scrolled to the table here, yet the loop below requires one, so table()
             // has to give it without any scrolling.
             return page<AdminContentListPage>()->table();
         },
         {"adminContentBodyEnLbl", "adminContentSortOrderLbl", "adminRewardVideoActiveLbl",
          "status"}},
        {"legal acceptances",
         [this] {
             auto *legal = open<AdminLegalAcceptancesPage>(kAdminLegalAcceptancesRoute.path());
             settle([legal] { return legal->rows().rowCount() == 1; });
             return legal->table();
         },
         {"adminLegalUserLbl", "adminLegalDocumentLbl", "adminLegalRoleLbl",
          "adminLegalAcceptedAtLbl"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // The first round ends in Nepali, so English is set again here and both pages are opened
        // in the same language.
        m_root->language->changeLanguage(QLocale(QStringLiteral("en")));
        AppRootStandIn::settle();
        PagedTable *table = c.open();
        ASSERT_TRUE(table);
        // The page stays open while the language changes. The second pass therefore checks a table
        // that was already headed in English, not a newly built one.
        for (const std::string locale : {"en", "ne"}) {
            SCOPED_TRACE(locale);
            m_root->language->changeLanguage(QLocale(QString::fromStdString(locale)));
            AppRootStandIn::settle();
            QStringList expected;
            for (const std::string &key : c.headings)
                expected << catalogueText(locale, key);
            EXPECT_EQ(tableHeadings(table->table()->columns()), expected);
            EXPECT_EQ(tableHeadings(table->cardDelegate()->columns()), expected);
            EXPECT_EQ(columnHeadings(*table->table()->model()), expected);
        }
    }
}

// The entries stand below the form, out of the first frame: their table is made when the
// list is first scrolled to or reached with Tab, and shows the rows, in view, from then on.
TEST_F(AdminContentPagesTest, TheEntriesAreMadeWhenTheListIsScrolledToOrReachedWithTab)
{
    serve("GET", "/v2/admin/content/faq",
          R"({"items": [{"_id": "f1", "liveVersion": {"bodyEn": "Why?"}},
              {"_id": "f2", "draftVersion": {"bodyEn": "How?"}}]})");
    struct Case
    {
        const char *how;
        std::function<void(AdminContentListPage &)> reach;
        bool focused;
    };
    const std::vector<Case> cases = {
        {"scrolled to",
         [](AdminContentListPage &list) {
             QScrollBar *bar = list.findChild<QScrollArea *>()->verticalScrollBar();
             bar->setValue(bar->maximum());
         },
         false},
        {"reached with Tab",
         [](AdminContentListPage &list) {
             list.createButton()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(list.createButton(), Qt::Key_Tab);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Opens the list anew for each way of reaching it. A table made in the first round must
        // not count in the second, which the nullptr check below makes sure of.
        m_root->open(kAdminContentListRoute.path(), QStringLiteral("faq"));
        settle([this] {
            auto *list = page<AdminContentListPage>();
            return list && list->rows().rowCount() == 2;
        });
        auto *list = page<AdminContentListPage>();
        // Keyboard focus belongs to the active window. Without this, QApplication::focusWidget()
        // could be null and the Tab case would fail for the wrong reason.
        list->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list->window()));
        // Searches the children instead of calling table(), which gives a table without any
        // scrolling, as the heading test shows. The rows are loaded by now; what is still to come
        // is the widget.
        EXPECT_EQ(list->findChild<PagedTable *>(), nullptr);
        c.reach(*list);
        AppRootStandIn::settle();
        auto *table = list->findChild<PagedTable *>();
        ASSERT_TRUE(table);
        EXPECT_TRUE(table->isVisible());
        // isVisible() is also true for a widget scrolled out of sight. The visible region is
        // clipped by the parents, so a non-empty one means that part of the table is in view.
        EXPECT_FALSE(table->visibleRegion().isEmpty());
        EXPECT_EQ(table->table()->model()->rowCount(), 2);
        QWidget *focus = QApplication::focusWidget();
        // No focus at all counts as outside the table. isAncestorOf() is false for the table
        // itself, so the Tab case needs focus on a widget inside it, and the scroll case needs
        // focus to have stayed out.
        EXPECT_EQ(focus && table->isAncestorOf(focus), c.focused);
    }
}

TEST_F(AdminContentPagesTest, ALegalDocumentOffersItsFormOnlyOnceTheListIsKnownEmpty)
{
    // The answer is held back until releaseHeld(). Without this the loading state might be over
    // before the two checks below look at it.
    m_server.hold("GET", "/v2/admin/content/legal_tos");
    serve("GET", "/v2/admin/content/legal_tos", R"({"items": []})");
    m_root->open(kAdminContentListRoute.path(), QStringLiteral("legal_tos"));
    settle([this] { return page<AdminContentListPage>() != nullptr; });
    auto *list = page<AdminContentListPage>();
    // While loading (and after an error) neither the form nor the note.
    EXPECT_FALSE(list->form()->isVisibleTo(list));
    EXPECT_FALSE(list->singletonNote()->isVisibleTo(list));
    m_server.releaseHeld();
    settle([list] { return list->form()->isVisibleTo(list); });
    EXPECT_FALSE(list->singletonNote()->isVisibleTo(list));
    EXPECT_TRUE(list->payloadInputs().inputs.empty());

    // What the server holds after the create is put in place before the button is pressed. The
    // read that follows the POST has to find the new entry, and that swaps the form for the note.
    serve("GET", "/v2/admin/content/legal_tos",
          R"({"items": [{"_id": "t1", "liveVersion": {"bodyEn": "Terms"}}]})");
    serve("POST", "/v2/admin/content/legal_tos", R"({})");
    // Three kinds of untidy input: the text is trimmed to Terms, a sort order that is no number
    // becomes 0, and a blank role leaves roleTarget out of the body.
    list->bodyEnField()->setText(QStringLiteral("  Terms  "));
    list->sortOrderField()->setText(QStringLiteral("abc"));
    list->roleTargetField()->setText(QStringLiteral("   "));
    QTest::mouseClick(list->createButton(), Qt::LeftButton);
    settle([list] { return list->singletonNote()->isVisibleTo(list); });
    EXPECT_FALSE(list->form()->isVisibleTo(list));
    const auto sent = bodies("POST", "/v2/admin/content/legal_tos");
    ASSERT_EQ(sent.size(), 1u);
    // ordered_json keeps the keys in the order they were sent, so the dump pins that order as well
    // as the values.
    EXPECT_EQ(sent[0].dump(), R"({"bodyEn":"Terms","bodyNe":"","sortOrder":0,"payload":{}})");
    ASSERT_EQ(list->rows().rowCount(), 1);
    EXPECT_EQ(AdminContentListPage::statusText(list, list->rows().at(0)), u"Published");
}

TEST_F(AdminContentPagesTest, TheListFormSendsTheTypesFieldsAndAnEntryOpensTheEditor)
{
    serve("GET", "/v2/admin/content/notif",
          R"({"items": [{"_id": "n1", "sortOrder": 2, "active": false,
              "liveVersion": {"bodyEn": "Live"}, "draftVersion": {"bodyEn": "Draft"}}]})");
    serve("POST", "/v2/admin/content/notif", R"({})");
    m_root->open(kAdminContentListRoute.path(), QStringLiteral("notif"));
    settle([this] {
        auto *list = page<AdminContentListPage>();
        return list && list->rows().rowCount() == 1;
    });
    auto *list = page<AdminContentListPage>();
    // Guards the indexes used below: inputs[0] is the channel and inputs[3] the unit cost, the
    // same order in which the payload keys are sent.
    ASSERT_EQ(list->payloadInputs().inputs.size(), 4u);
    EXPECT_EQ(list->payloadInputs().inputs[3].second->label(), u"Unit cost (SMS only)");
    EXPECT_EQ(AdminContentListPage::statusText(list, list->rows().at(0)), u"Published + draft");

    // A blank English body sends nothing.
    list->bodyEnField()->setText(QStringLiteral("   "));
    QTest::mouseClick(list->createButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_TRUE(bodies("POST", "/v2/admin/content/notif").empty());
    list->bodyEnField()->setText(QStringLiteral("Your order {id} is on its way"));
    // The spaces round sms are trimmed. The three payload inputs left alone are still sent, as
    // empty strings, unlike a blank role, which is dropped.
    list->payloadInputs().inputs[0].second->setText(QStringLiteral(" sms "));
    list->sortOrderField()->setText(QStringLiteral("-3"));
    list->roleTargetField()->setText(QStringLiteral(" customer "));
    QTest::mouseClick(list->createButton(), Qt::LeftButton);
    settle([this] { return !bodies("POST", "/v2/admin/content/notif").empty(); });
    EXPECT_EQ(bodies("POST", "/v2/admin/content/notif")[0].dump(),
              R"({"bodyEn":"Your order {id} is on its way","bodyNe":"","sortOrder":-3,)"
              R"("roleTarget":"customer","payload":{"channel":"sms","triggerKey":"",)"
              R"("variables":"","unitCost":""}})");
    settle([list] { return list->bodyEnField()->text().isEmpty(); });
    EXPECT_EQ(list->sortOrderField()->text(), u"0");

    Q_EMIT list->table()->rowActivated(0);
    settle([this] { return page<AdminContentEditPage>() != nullptr; });
    auto *editor = page<AdminContentEditPage>();
    settle([editor] { return editor->form()->isVisibleTo(editor); });
    // The entry has both versions, Live and Draft, and the editor takes the draft.
    EXPECT_EQ(editor->bodyEnField()->text(), u"Draft");
    EXPECT_FALSE(editor->activeSwitch()->value());
}

TEST_F(AdminContentPagesTest, TheEditorSavesWhatItShowsAndOffersAChoiceAfterAnotherAdminsSave)
{
    // legacy is a payload key the form has no input for. It is there to show that a save sends it
    // back unchanged.
    serve("GET", "/v2/admin/content/faq", R"({"items": [{"_id": "e1", "draftVersion":
        {"bodyEn": "Old", "bodyNe": "पुरानो", "payload": {"question": "Q", "legacy": 7}}}]})");
    serve("PATCH", "/v2/admin/content/faq/e1", R"({})");
    AdminContentEditPage *editor = openEditor("faq", "e1");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->payloadInputs().inputs[0].second->text(), u"Q");
    EXPECT_FALSE(editor->missingNepaliWarning()->isVisibleTo(editor));
    editor->bodyNeField()->setText(QString());
    EXPECT_TRUE(editor->missingNepaliWarning()->isVisibleTo(editor));
    editor->bodyEnField()->setText(QStringLiteral("Mine"));

    // Another administrator saved after the page opened.
    serve("GET", "/v2/admin/content/faq", R"({"items": [{"_id": "e1", "draftVersion":
        {"bodyEn": "Theirs", "payload": {"question": "Q", "legacy": 7}}}]})");
    // Save has to read the entry again before it sends. That read brings Theirs where the page had
    // loaded Old, so the question comes up in place of a PATCH.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    answer(false);
    // Theirs is taken into the form; nothing was sent.
    EXPECT_EQ(editor->bodyEnField()->text(), u"Theirs");
    EXPECT_TRUE(bodies("PATCH", "/v2/admin/content/faq/e1").empty());

    // Once taken over, their version is what the next save is compared with. The server still
    // answers Theirs, so this save goes out without a question.
    editor->bodyEnField()->setText(QStringLiteral("Mine again"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    settle([this] { return !bodies("PATCH", "/v2/admin/content/faq/e1").empty(); });
    // Their version had no Nepali text, so bodyNe goes as null. The loaded payload keys come first
    // and legacy stays the number 7; the inputs without a value follow as empty strings. active is
    // true although the entry doesn't name it.
    EXPECT_EQ(bodies("PATCH", "/v2/admin/content/faq/e1")[0].dump(),
              R"({"bodyEn":"Mine again","bodyNe":null,"payload":{"question":"Q","legacy":7,)"
              R"("questionNe":"","category":"","categoryNe":""},"active":true})");

    // A blank English body is refused.
    settle([editor] {
        // Waits until the first save is over and the form is back. A click made during that save
        // could send nothing for a reason other than the blank text.
        return !editor->cubit().state().saving && editor->form()->isVisibleTo(editor);
    });
    editor->bodyEnField()->setText(QStringLiteral("  "));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(bodies("PATCH", "/v2/admin/content/faq/e1").size(), 1u);
    EXPECT_TRUE(editor->bodyEnField()->markedInvalid());
}

TEST_F(AdminContentPagesTest, PublishWithUnsavedTextOffersToSaveItFirst)
{
    serve("GET", "/v2/admin/content/faq",
          R"({"items": [{"_id": "e1", "draftVersion": {"bodyEn": "Draft"}}]})");
    serve("PATCH", "/v2/admin/content/faq/e1", R"({})");
    serve("POST", "/v2/admin/content/faq/e1/publish", R"({})");
    AdminContentEditPage *editor = openEditor("faq", "e1");
    ASSERT_TRUE(editor);
    editor->bodyEnField()->setText(QStringLiteral("Typed"));
    ASSERT_TRUE(editor->hasUnsavedEdits());
    QTest::mouseClick(editor->publishButton(), Qt::LeftButton);
    // No gives up the publish as a whole: neither the typed text nor the old draft goes out.
    answer(false);
    EXPECT_TRUE(m_server.requests().size() == 1);  // the editor's load only

    QTest::mouseClick(editor->publishButton(), Qt::LeftButton);
    answer(true);
    // The publish is the later of the two requests, so once it is recorded the PATCH must be there
    // already and needs no wait of its own.
    settle([this] { return !bodies("POST", "/v2/admin/content/faq/e1/publish").empty(); });
    ASSERT_EQ(bodies("PATCH", "/v2/admin/content/faq/e1").size(), 1u);
    EXPECT_EQ(bodies("PATCH", "/v2/admin/content/faq/e1")[0]["bodyEn"], "Typed");
    EXPECT_EQ(bodies("POST", "/v2/admin/content/faq/e1/publish")[0].dump(), "{}");

    // Leaving with unsaved text asks; staying keeps the page.
    settle([editor] { return !editor->cubit().state().publishing; });
    editor->bodyEnField()->setText(QStringLiteral("More"));
    m_root->navigator->back();
    answer(false);
    // Compares the pointer, so a page that was closed and opened again would not pass.
    EXPECT_EQ(page<AdminContentEditPage>(), editor);
    m_root->navigator->back();
    answer(true);
    settle([this] { return page<AdminContentEditPage>() == nullptr; });
}

}  // namespace
}  // namespace vorna::test
