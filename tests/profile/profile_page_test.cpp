// The profile page and its identity, full-name and contact cards, driven as a user drives
// them over the real page and repository against the fake server.
#include "features/auth/api/me_repository.h"
#include "features/loyalty/loyalty_routes.h"
#include "features/loyalty/presentation/loyalty_page.h"
#include "features/profile/domain/profile_initials.h"
#include "features/profile/presentation/profile_page.h"
#include "features/profile/presentation/widgets/avatar_picker_sheet.h"
#include "features/profile/presentation/widgets/contact_details_card.h"
#include "features/profile/presentation/widgets/edit_profile_bottom_sheet.h"
#include "features/profile/presentation/widgets/full_name_card.h"
#include "features/profile/presentation/widgets/identity_edit_button.h"
#include "features/profile/presentation/widgets/profile_avatar.h"
#include "features/profile/presentation/widgets/profile_identity_card.h"
#include "features/profile/presentation/widgets/profile_placeholder_card.h"
#include "features/profile/presentation/widgets/role_pill.h"

#include "core/widget/buttons/vorna_ink_well.h"

#include "core/navigation/nav_bottom.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/offline_snack.h"

#include "core/frame/vorna_text_button.h"
#include "core/openers/picture_picker.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "../settings/tab_shell.h"
#include "l10n/l10n.h"
#include "profile_root.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace vorna::test {
namespace {

// Three words in the name, so that initials from the first and last word differ from those of the
// first two. The e-mail is empty, and there is no avatar, so the picker starts without a remove
// tile.
constexpr char kMe[] =
    R"({"user":{"id":"u1","name":"sita ram devi","phone":"9801234567","email":""},)"
    R"("memberships":[],"onboarding":{}})";

// Drives the profile page with a scripted server and a hand-moved clock. open() also returns when
// loading has failed, so tests of the error card and of the good case share it; a test that needs
// the document has to check page->me() itself.
class ProfilePageTest : public ProfileTest
{
protected:
    ProfilePageTest() { answer("GET", "/me", kMe); }
    // The chooser is set through a free function and so is not part of the fixture. Clearing it
    // keeps one test's lambda from answering the gallery tile in the next.
    ~ProfilePageTest() override { setPictureChooser({}); }

    // Waits for the end of loading, not for a document: after a 500 the page is no longer loading
    // but me() is empty, and waiting for me() would not end.
    ProfilePage *open()
    {
        m_root->root.open(QStringLiteral("/ProfilePage"));
        ProfilePage *page = m_root->page<ProfilePage>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([page] { return !page->isLoading(); }));
        return page;
    }
    // Selects the old text so that the first key replaces it. With an empty text no key is sent
    // and the old content would stay, so callers pass at least one character.
    static void type(CusTextForm *field, const QString &text)
    {
        auto *line = field->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // Clicks the widget's centre and settles the app, so that sheets opened or closed by the click
    // are in place for the caller.
    static void press(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }
    // Returns the message now shown, looking for a toast first and then for the snack bar that
    // belongs to the context. An empty string means that neither is up, which the callers use as
    // their wait condition.
    static QString snackText(const QWidget *context)
    {
        const SnackPanel *toast = currentToast();
        if (toast)
            return toast->message();
        const SnackPanel *bar = currentSnackBar(context);
        return bar ? bar->message() : QString();
    }

    // Built before the constructor body scripts the first answer and destroyed before the
    // inherited server and clock, which its pages depend on.
    std::unique_ptr<ProfileRoot> m_root = std::make_unique<ProfileRoot>();
};

TEST(ProfileInitialsTest, FollowsTheNameElseThePhone)
{
    // In the Devanagari row the vowel signs after the first letters are left out: the result is
    // one base letter for each of the two words. The phone is used only when the name has no word
    // in it; the row with both empty falls through to "?".
    const struct
    {
        const char *name;
        const char *phone;
        const char *initials;
    } cases[] = {
        {"sita ram devi", "98", "SD"},  // first and last word
        {"  sita  ", "98", "S"},        // one word
        {"", "9801234567", "9"},        // the phone's first digit
        {"   ", "", "?"},               // neither
        {"sita\tdevi", "", "SD"},       // any white space
        {"सीता देवी", "", "सद"},         // letters that have no capitals
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The rows are UTF-8 bytes, so both sides are decoded the same way; a Latin-1 reading
        // would break the last row.
        EXPECT_EQ(
            profileInitials(QString::fromUtf8(testCase.name), QString::fromUtf8(testCase.phone)),
            QString::fromUtf8(testCase.initials));
    }
}

TEST_F(ProfilePageTest, ShowsTheAccountInItsCards)
{
    ProfilePage *page = open();
    // The document is checked with ASSERT before the cards are read, since open() also returns
    // after a failed load.
    ASSERT_TRUE(page->me());
    ASSERT_NE(page->identityCard(), nullptr);
    EXPECT_FALSE(page->placeholder()->isVisible());
    EXPECT_EQ(page->identityCard()->nameText()->text(), u"sita ram devi");
    EXPECT_EQ(page->identityCard()->avatar()->initials(), u"SD");
    EXPECT_EQ(page->identityCard()->rolePill()->text(), u"Customer");
    EXPECT_EQ(page->fullNameCard()->nameText()->text(), u"sita ram devi");
    EXPECT_EQ(page->contactCard()->phoneText()->text(), u"9801234567");
    // No address: "Not added" with "Add".
    EXPECT_EQ(page->contactCard()->emailText()->text(), u"Not added");
    EXPECT_EQ(page->contactCard()->emailButton()->label(), u"Add");
    EXPECT_EQ(page->signatureTile()->args().title, u"My signature");
}

TEST_F(ProfilePageTest, TheLoyaltyTeaserShowsThePointsStillMissingOrThatTheyCanBeRedeemed)
{
    // The line shows what is missing: 500 - 120 = 380. A balance equal to the requirement already
    // counts as enough. The last answer is an array where an object is expected; it leaves the
    // subtitle empty and the tile in place.
    const struct
    {
        const char *name;
        const char *summary;
        const char *line;
    } cases[] = {
        {"below", R"({"balance":120,"pointsRequiredForRedemption":500})",
         "120 points · 380 to next redemption"},
        {"equal", R"({"balance":500,"pointsRequiredForRedemption":500})",
         "You can redeem your points now"},
        {"failed", "[]", ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        answer("GET", "/me/loyalty", testCase.summary);
        // Past the memory cache of the last case's answer.
        m_clock.advance(std::chrono::seconds(301));
        // Forgets the requests of the previous round, so that the wait below for a count of 1
        // means this round's request.
        m_server.clearRequests();
        ProfilePage *page = open();
        // Waits for the request first; the settling that follows gives the tile its new subtitle.
        ASSERT_TRUE(waitUntil([this] { return count("GET", "/me/loyalty") == 1; }));
        AppRootStandIn::settle();
        EXPECT_EQ(m_server.requests().last().rawQuery.contains("limit=1"), true);
        EXPECT_EQ(page->loyaltyTile()->args().title, u"Loyalty");
        EXPECT_EQ(page->loyaltyTile()->args().subtitle, QString::fromUtf8(testCase.line));
        // Leaves the profile page, so that the next round opens it afresh and reads the summary
        // again.
        m_root->root.navigator->go(QStringLiteral("/ProbePage"));
        AppRootStandIn::settle();
    }
}

TEST_F(ProfilePageTest, TheLoyaltyTileOpensTheLoyaltyPage)
{
    // The loyalty route must be known before the tile is tapped, as the tap navigates to it by way
    // of the root's routes.
    addLoyaltyRoutes(m_root->root.routes);
    answer("GET", "/me/loyalty", R"({"balance":120,"pointsRequiredForRedemption":500})");
    ProfilePage *page = open();
    ASSERT_TRUE(waitUntil([page] { return page->loyaltyTile() != nullptr; }));
    // Calls the tile's handler directly, so the test does not depend on where the tile lies in the
    // scrolled page.
    page->loyaltyTile()->args().onTap();
    ASSERT_TRUE(waitUntil([this] {
        return qobject_cast<LoyaltyPage *>(m_root->root.navigator->currentPage()) != nullptr;
    }));
}

TEST_F(ProfilePageTest, ALanguageChangeRelabelsTheOpenPageAndKeepsTheEditor)
{
    ProfilePage *page = open();
    FullNameCard *card = page->fullNameCard();
    card->editButton()->tap();
    // Text that is typed but not saved: if the language change rebuilt the card from the document,
    // this would be lost.
    type(card->field(), QStringLiteral("Gita"));
    m_root->root.language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    // Comparing with the l10n lookup alone would also pass if both sides were still English, so
    // the text is first shown to differ from the English label.
    EXPECT_NE(card->titleText()->text(), u"Full name");
    EXPECT_EQ(card->titleText()->text(), l10n::profNameLbl(card));
    EXPECT_EQ(page->identityCard()->rolePill()->text(), l10n::newConversationCustomer(card));
    EXPECT_EQ(page->signatureTile()->args().title, l10n::mySignatureTitle(card));
    auto *line = card->field()->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    // The placeholder belongs to the line edit inside the field and has to be renewed separately
    // from the card's title, hence the same pair of checks.
    EXPECT_NE(line->placeholderText(), u"Full name");
    EXPECT_EQ(line->placeholderText(), l10n::profNameLbl(card));
    // What was typed stays.
    EXPECT_TRUE(card->isEditing());
    EXPECT_EQ(card->field()->text(), u"Gita");
}

TEST_F(ProfilePageTest, OfflineTheBannerShowsAndAFailedPullKeepsTheDocument)
{
    ProfilePage *page = open();
    ASSERT_TRUE(page->me().has_value());
    EXPECT_FALSE(page->connectivity()->banner()->isVisible());
    m_connectivity.setOnline(false);
    // The wrapper looks at the connection once per period, so the change above has no effect until
    // the clock has moved that far.
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([page] { return !page->connectivity()->isOnline(); }));
    AppRootStandIn::settle();
    EXPECT_TRUE(page->connectivity()->banner()->isVisible());
    EXPECT_EQ(page->connectivity()->banner()->text(), u"No Internet Connection");

    answer("GET", "/me", R"({"error":{"code":"networkError"}})", 500);
    // Runs the pull to its end, so the checks below see the state after the failure and not during
    // the request.
    runTask(page->refresh());
    EXPECT_EQ(page->me()->name, u"sita ram devi");
    // The error card belongs to a page that has nothing to show. Here a document is present, so
    // the failed pull changes neither the name nor the cards.
    EXPECT_EQ(page->errorCard(), nullptr);
    EXPECT_TRUE(page->fullNameCard()->isVisible());

    m_connectivity.setOnline(true);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([page] { return page->connectivity()->isOnline(); }));
}

// The profile page as the customer's Profile tab (index 2) of a mounted shell.
TEST_F(ProfilePageTest, SelectingTheProfileTabLoadsAgainAndOtherTabsDoNot)
{
    // The first load fails on purpose, leaving the page without a document; selecting the tab
    // again must then repeat the request, which gets the second answer.
    m_server.onSequence("GET", "/v2/me",
                        {ScriptedResponse::json(500, R"({"error":{"code":"networkError"}})"),
                         ScriptedResponse::json(200, kMe)});
    answer("GET", "/me/loyalty", R"({"balance":120,"pointsRequiredForRedemption":500})");
    TabShell tabs(m_root->root);
    NavBottom *shell = tabs.shell();
    ASSERT_NE(shell, nullptr);
    NavBottom::showTab(2);
    AppRootStandIn::settle();
    ASSERT_EQ(shell->selectedIndex(), 2);
    // The tab keeps its page while other tabs are shown, so this pointer is used for the rest of
    // the test.
    auto *page = qobject_cast<ProfilePage *>(shell->tabNavigator(2)->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    ASSERT_FALSE(page->me().has_value());
    // The teaser is read even though the account failed to load: the two requests do not depend on
    // each other.
    ASSERT_TRUE(waitUntil([this] { return count("GET", "/me/loyalty") == 1; }));

    // Past the memory cache of the first answers.
    m_clock.advance(std::chrono::seconds(301));
    NavBottom::showTab(3);
    AppRootStandIn::settle();
    // Another tab was selected and both counts stay at one. The count for /me does not include
    // /me/loyalty, or it would already be 2 here.
    EXPECT_EQ(count("GET", "/me"), 1);
    EXPECT_EQ(count("GET", "/me/loyalty"), 1);

    NavBottom::showTab(2);
    AppRootStandIn::settle();
    // Returning to the tab fills the page from the second answer, and the error card goes with it.
    ASSERT_TRUE(waitUntil([page] { return page->me().has_value(); }));
    EXPECT_EQ(count("GET", "/me"), 2);
    ASSERT_TRUE(waitUntil([this] { return count("GET", "/me/loyalty") == 2; }));
    EXPECT_EQ(page->errorCard(), nullptr);

    // With the document shown, only the teaser is read again.
    m_clock.advance(std::chrono::seconds(301));
    NavBottom::showTab(3);
    AppRootStandIn::settle();
    NavBottom::showTab(2);
    AppRootStandIn::settle();
    // The third teaser read shows that the tab selection was handled; only then does an unchanged
    // count for /me mean that the document was not asked for again.
    ASSERT_TRUE(waitUntil([this] { return count("GET", "/me/loyalty") == 3; }));
    EXPECT_EQ(count("GET", "/me"), 2);
}

TEST_F(ProfilePageTest, ALongNamePutsItsEditButtonUnderItAndAShortOneBesideIt)
{
    ProfilePage *page = open();
    FullNameCard *card = page->fullNameCard();
    // Settles first because geometry is out of date until the layout has run. Counts as "under"
    // when the button's top edge is at or below the bottom edge of the name; beside each other,
    // the two overlap in height.
    const auto editUnderName = [card] {
        AppRootStandIn::settle();
        return card->editButton()->geometry().top() >= card->nameText()->geometry().bottom();
    };
    EXPECT_FALSE(editUnderName());
    // The card is given a changed copy directly, so no request is needed and the page's own
    // document keeps the old name.
    card->setMe(page->me()->copyWith(
        {.name = QStringLiteral("Sita Kumari Sharma Adhikari Bhattarai Chhetri")}));
    EXPECT_TRUE(editUnderName());
    // Once the button has moved down, the name gets the full width of the row instead of sharing
    // it.
    EXPECT_EQ(card->nameText()->width(), card->editButton()->parentWidget()->width());
    // Going back to a short name shows that the arrangement is chosen anew for each name and does
    // not stick.
    card->setMe(page->me()->copyWith({.name = QStringLiteral("Sita")}));
    EXPECT_FALSE(editUnderName());
}

TEST_F(ProfilePageTest, AFailedFirstLoadShowsTheErrorCardAndRetryLoads)
{
    // One failure followed by a success: open() uses up the first answer and the retry gets the
    // second.
    m_server.onSequence("GET", "/v2/me",
                        {ScriptedResponse::json(500, R"({"error":{"code":"networkError"}})"),
                         ScriptedResponse::json(200, kMe)});
    ProfilePage *page = open();
    EXPECT_FALSE(page->me());
    ASSERT_NE(page->errorCard(), nullptr);
    ASSERT_NE(page->errorCard()->actionButton(), nullptr);
    press(page->errorCard()->actionButton());
    // The error card is checked only after the document has arrived, since it stays until there is
    // something to show in its place.
    ASSERT_TRUE(waitUntil([page] { return page->me().has_value(); }));
    EXPECT_EQ(page->errorCard(), nullptr);
    EXPECT_EQ(count("GET", "/me"), 2);
}

TEST_F(ProfilePageTest, TheFullNameIsSavedTrimmedAndRefusedWhenBlank)
{
    answer("PATCH", "/me/profile");
    ProfilePage *page = open();
    FullNameCard *card = page->fullNameCard();
    card->editButton()->tap();
    ASSERT_TRUE(card->isEditing());

    // Three spaces are text to the editor but empty once trimmed, so the card refuses them without
    // asking the server.
    type(card->field(), QStringLiteral("   "));
    press(card->saveButton());
    EXPECT_EQ(card->errorText(), u"Enter your full name.");
    EXPECT_EQ(count("PATCH", "/me/profile"), 0);

    type(card->field(), QStringLiteral("  Gita Sharma "));
    press(card->saveButton());
    // The editor closes when the save succeeds, which makes this the signal that the new name has
    // been applied.
    ASSERT_TRUE(waitUntil([card] { return !card->isEditing(); }));
    // The outer spaces are gone and the inner one is kept. From this one save the page's document,
    // the card and the avatar's initials (Gita Sharma gives GS) all follow.
    EXPECT_EQ(lastBody("PATCH", "/me/profile"), R"({"name":"Gita Sharma"})");
    EXPECT_EQ(page->me()->name, u"Gita Sharma");
    EXPECT_EQ(card->nameText()->text(), u"Gita Sharma");
    EXPECT_EQ(page->identityCard()->avatar()->initials(), u"GS");
    // The identity holder is not told.
    EXPECT_EQ(m_root->profile.name(), QString());
}

TEST_F(ProfilePageTest, AFailedNameSaveKeepsTheEditorOpenWithTheFailureLine)
{
    answer("PATCH", "/me/profile", R"({"error":{"code":"internal"}})", 500);
    ProfilePage *page = open();
    FullNameCard *card = page->fullNameCard();
    card->editButton()->tap();
    // The unchanged name is sent again.
    press(card->saveButton());
    // Waits for the end of saving, as the editor is meant to stay open and so gives no signal of
    // its own.
    ASSERT_TRUE(waitUntil([card] { return !card->isSaving(); }));
    EXPECT_TRUE(card->isEditing());
    EXPECT_EQ(card->errorText(), u"Could not save. Nothing was changed.");
    EXPECT_EQ(count("PATCH", "/me/profile"), 1);
}

TEST_F(ProfilePageTest, TheEditSheetClosesWithTheDocumentHalfASecondAfterSaved)
{
    answer("PATCH", "/me/profile");
    ProfilePage *page = open();
    press(page->identityCard()->editButton());
    AppRootStandIn::settle();
    // The pointer is good for this opening of the sheet only; after it closes, the test looks up
    // the next one.
    EditProfileBottomSheet *sheet = openSheet<EditProfileBottomSheet>();
    ASSERT_NE(sheet, nullptr);

    // Unchanged: no request, "Saved", then the sheet closes.
    press(sheet->saveButton());
    EXPECT_EQ(sheet->saveState(), EditProfileBottomSheet::SaveState::saved);
    EXPECT_EQ(sheet->saveButton()->args().label, u"Saved");
    EXPECT_EQ(count("PATCH", "/me/profile"), 0);
    // 499 ms after "Saved" the sheet is still open, and one more millisecond closes it. The
    // closing itself is awaited, since it need not be finished when the clock call returns.
    m_clock.advance(std::chrono::milliseconds(499));
    EXPECT_NE(openSheet<EditProfileBottomSheet>(), nullptr);
    m_clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitUntil([] { return openSheet<EditProfileBottomSheet>() == nullptr; }));
    EXPECT_EQ(page->me()->name, u"sita ram devi");

    // Blank: the failure line, "Try again", nothing sent; typing returns to idle.
    press(page->identityCard()->editButton());
    AppRootStandIn::settle();
    sheet = openSheet<EditProfileBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    // Two spaces count as a blank name. Unlike the unchanged name, this ends in the failed state,
    // yet it sends no request either.
    type(sheet->nameField(), QStringLiteral("  "));
    press(sheet->saveButton());
    EXPECT_EQ(sheet->saveState(), EditProfileBottomSheet::SaveState::failed);
    EXPECT_EQ(sheet->saveButton()->args().label, u"Try again");
    // isHidden reads the label's own flag and so does not depend on whether its parents are on
    // screen.
    EXPECT_FALSE(sheet->failureText()->isHidden());
    type(sheet->nameField(), QStringLiteral("Hari"));
    EXPECT_EQ(sheet->saveState(), EditProfileBottomSheet::SaveState::idle);
    press(sheet->saveButton());
    // The half second begins with the saved state, so the clock may move only after the server's
    // answer has been handled; advancing earlier would start the delay too late for the last wait.
    ASSERT_TRUE(waitUntil(
        [sheet] { return sheet->saveState() == EditProfileBottomSheet::SaveState::saved; }));
    EXPECT_EQ(lastBody("PATCH", "/me/profile"), R"({"name":"Hari"})");
    m_clock.advance(std::chrono::milliseconds(500));
    // The page takes the new name when the sheet closes and returns its document, not when the
    // PATCH is answered.
    ASSERT_TRUE(waitUntil([page] { return page->me()->name == u"Hari"; }));
}

TEST_F(ProfilePageTest, ASampleIsSelectedAndTheAvatarRemoved)
{
    answer("POST", "/me/avatar/sample");
    answer("DELETE", "/me/avatar");
    ProfilePage *page = open();
    // The same avatar widget is used through the whole test: choosing and removing update it in
    // place.
    ProfileAvatar *avatar = page->identityCard()->avatar();

    avatar->tap();
    AppRootStandIn::settle();
    AvatarPickerSheet *sheet = openSheet<AvatarPickerSheet>();
    ASSERT_NE(sheet, nullptr);
    // Without an avatar there is no remove tile.
    EXPECT_EQ(sheet->removeTile(), nullptr);
    EXPECT_EQ(sheet->sample(3)->accessibleName(), u"Avatar 3");
    // The cast gives access to tap(); the picker's samples are avatar widgets themselves.
    static_cast<ProfileAvatar *>(sheet->sample(3))->tap();
    // The choice is sent at once, without a separate save step, and the page's document changes
    // when the answer is in.
    ASSERT_TRUE(waitUntil([page] { return page->me()->avatarSampleId == 3; }));
    EXPECT_EQ(lastBody("POST", "/me/avatar/sample"), R"({"sampleId":3})");
    EXPECT_EQ(avatar->pictureSource(), avatarSampleAsset(3));
    EXPECT_FALSE(avatar->isBusy());

    // The selected sample is marked; choosing it again still sends.
    avatar->tap();
    AppRootStandIn::settle();
    // Tapping the avatar opens a new picker, so the earlier pointer must not be used again.
    sheet = openSheet<AvatarPickerSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(static_cast<ProfileAvatar *>(sheet->sample(3))->accessibleChecked(), true);
    // A neighbouring sample is checked as well, to show that the mark follows the chosen number
    // and is not set on each sample.
    EXPECT_EQ(static_cast<ProfileAvatar *>(sheet->sample(2))->accessibleChecked(), false);
    ASSERT_NE(sheet->removeTile(), nullptr);
    // The click goes to the ink well inside the tile, which is the part that reacts to it.
    press(sheet->removeTile()->inkWell());
    ASSERT_TRUE(waitUntil([page] { return !page->me()->avatarSampleId; }));
    EXPECT_EQ(count("DELETE", "/me/avatar"), 1);
    // With neither a sample nor a picture left, the source is empty again, as it was before the
    // first choice.
    EXPECT_TRUE(avatar->pictureSource().isEmpty());
}

TEST_F(ProfilePageTest, AFailedSampleChoiceShowsTheServersMessageAndKeepsTheAvatar)
{
    answer("POST", "/me/avatar/sample", R"({"error":{"code":"avatarNotFound"}})", 404);
    ProfilePage *page = open();
    page->identityCard()->avatar()->tap();
    AppRootStandIn::settle();
    static_cast<ProfileAvatar *>(openSheet<AvatarPickerSheet>()->sample(1))->tap();
    // Waits for some message rather than a fixed text. Once it is up the failure has been handled,
    // so the unchanged document below is a final state.
    ASSERT_TRUE(waitUntil([page] { return !snackText(page).isEmpty(); }));
    EXPECT_FALSE(page->me()->avatarSampleId);
}

TEST_F(ProfilePageTest, APictureFromTheGalleryIsScaledEncodedAndUploadedOrRefused)
{
    QTemporaryDir folder;
    QImage big(2000, 1000, QImage::Format_ARGB32);
    big.fill(Qt::red);
    const QString png = folder.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(big.save(png));
    // The name ends in .png but the content is plain text, so the refusal must come from reading
    // the file and not from its suffix.
    const QString text = folder.filePath(QStringLiteral("notes.png"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    // Closing writes out what is still buffered; the file is read by another object while this one
    // is in scope.
    notes.close();
    const QString huge = folder.filePath(QStringLiteral("huge.jpg"));
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    // One byte over the limit. The content is no picture either, so the expected message also
    // shows that the size is checked before the content.
    hugeFile.write(QByteArray(kPictureMaxBytes + 1, '\xff'));
    hugeFile.close();

    // What the upload received: the prepared file's picture.
    std::vector<QImage> uploaded;
    // A route of its own lets the test pass its own upload function to the page, while the account
    // still comes from the repository and the scripted answer.
    m_root->root.routes.add(
        QStringLiteral("/ProfileUploadPage"), [&uploaded](const RouteState &, QWidget *parent) {
            const auto fetch = [](bool) { return MeRepository().getMe(); };
            return new ProfilePage({.fetchMe = fetch,
                                    .uploadAvatar = [&uploaded](PickedPicture picture)
                                        -> QCoro::Task<std::optional<QString>> {
                                        // The picture is opened inside the upload, where the
                                        // prepared file is at hand, and its pixels are kept in
                                        // memory for the checks at the end. The original was a
                                        // PNG, so the format shows that it was encoded again.
                                        QImageReader reader(picture.path());
                                        EXPECT_EQ(reader.format(), "jpeg");
                                        uploaded.push_back(reader.read());
                                        co_return QStringLiteral("https://127.0.0.1:9/a.jpg");
                                    }},
                                   parent);
        });
    m_root->root.open(QStringLiteral("/ProfileUploadPage"));
    ProfilePage *page = m_root->page<ProfilePage>();
    ASSERT_TRUE(waitUntil([page] { return page->me().has_value(); }));

    // The two refused files come first and the good one last, so that the list of uploads must
    // still be empty when either refusal is checked.
    const struct
    {
        const char *name;
        QString path;
        const char *snack;
    } cases[] = {
        {"not an image", text, "Please choose a JPG, PNG, or WEBP photo."},
        {"over 5 MB", huge, "That photo is too large. Try one under 5MB."},
        {"a picture", png, ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString path = testCase.path;
        // Stands in for the file dialog: the gallery tile gets this path as if the user had picked
        // it. The path is captured by value, so the chooser does not depend on the row.
        setPictureChooser([path](QWidget *) -> QCoro::Task<QString> { co_return path; });
        page->identityCard()->avatar()->tap();
        AppRootStandIn::settle();
        AvatarPickerSheet *sheet = openSheet<AvatarPickerSheet>();
        ASSERT_NE(sheet, nullptr);
        press(sheet->galleryTile()->inkWell());
        AppRootStandIn::settle();
        // A row with an empty message is the accepted picture; its result is awaited after the
        // loop.
        if (*testCase.snack) {
            ASSERT_TRUE(waitUntil([&] { return snackText(page) == testCase.snack; }));
            EXPECT_TRUE(uploaded.empty());
        }
    }
    // The address is set once the upload has returned, so the list is complete when it is counted.
    ASSERT_TRUE(waitUntil([page] { return page->me()->avatarUrl.has_value(); }));
    ASSERT_EQ(uploaded.size(), 1u);
    // 2000x1000 fitted to a longer side of 1024 gives 1024x512, the same result as in the test of
    // preparePicture.
    EXPECT_EQ(uploaded.front().size(), QSize(1024, 512));
    EXPECT_EQ(*page->me()->avatarUrl, u"https://127.0.0.1:9/a.jpg");
    // An uploaded picture and a sample exclude each other here: the document holds the returned
    // address and no sample number.
    EXPECT_FALSE(page->me()->avatarSampleId);
    EXPECT_EQ(page->identityCard()->avatar()->pictureSource(), u"https://127.0.0.1:9/a.jpg");
}

}  // namespace
}  // namespace vorna::test
