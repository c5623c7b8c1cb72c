// The username, linked-accounts and contact cards with the e-mail and phone change pages,
// driven on the profile page over the real repository against the fake server.
#include "features/profile/presentation/contact_change_page.h"
#include "features/profile/presentation/profile_page.h"
#include "features/profile/presentation/widgets/contact_details_card.h"
#include "features/profile/presentation/widgets/edit_profile_bottom_sheet.h"
#include "features/profile/presentation/widgets/linked_accounts_card.h"
#include "features/profile/presentation/widgets/username_card.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "features/profile/presentation/widgets/identity_edit_button.h"
#include "features/profile/presentation/widgets/profile_identity_card.h"

#include "profile_root.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;
using Provider = LinkedAccountsCard::Provider;

// The starting account for the tests below: a username to edit, Google linked and Apple not, and
// an empty e-mail, which makes the contact card offer "Add" rather than "Change". Tests that
// expect an unchanged account compare with these values.
constexpr char kCardsMe[] = R"({"user":{"id":"u1","name":"Sita","phone":"9801234567","email":"",)"
                            R"("username":"sita","googleLinked":true,"appleLinked":false}})";

// Runs the cards on a real ProfilePage. Tests script the server's answers, move m_clock by hand to
// fire delays, and wait with waitUntil for replies that come through the event loop. A clock step
// alone therefore proves that a delay has ended, not that its request has been answered.
class ProfileCardsTest : public ProfileTest
{
protected:
    // Members are initialised before this body runs, so m_root already exists here; the answer
    // still comes in time because the page is not opened until a test calls open().
    ProfileCardsTest() { answer("GET", "/me", kCardsMe); }

    // Opens the page and returns it once the account document has arrived, since the tests read
    // page->me() and the cards without checking. The checks are EXPECT because a fatal ASSERT
    // cannot be used in a function that returns a value.
    ProfilePage *open()
    {
        m_root->root.open(QStringLiteral("/ProfilePage"));
        ProfilePage *page = m_root->page<ProfilePage>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([page] { return page->me().has_value(); }));
        return page;
    }
    // A left click at the widget's centre, followed by settling the app so that the caller sees
    // the result. The ASSERT leaves this helper only; the calling test goes on after it.
    static void press(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        AppRootStandIn::settle();
    }
    // Replaces the field's text key by key, so that the editor reacts as it does to a user.
    // Accepts the line edit itself or a widget that contains one, because the username field is a
    // QLineEdit and other editors may wrap theirs.
    static void typeInto(QWidget *editor, const QString &text)
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            line = editor->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        // Emptying the line first means that the old text is gone even when the new text is empty,
        // and that the first key is typed into an empty field.
        line->selectAll();
        line->del();
        QTest::keyClicks(line, text);
    }
    QString snack() const { return snackText(&m_root->root.window); }

    // Declared in the derived class, so it is destroyed before the inherited server and clock that
    // its pages use.
    std::unique_ptr<ProfileRoot> m_root = std::make_unique<ProfileRoot>();
};

TEST_F(ProfileCardsTest, TheUsernameIsCheckedOnTheDeviceBeforeAnyRequest)
{
    ProfilePage *page = open();
    UsernameCard *card = page->usernameCard();
    EXPECT_EQ(card->usernameText()->text(), u"@sita");
    card->editButton()->tap();
    // "ab" has two characters where three are needed, and "a-b-c" is long enough but contains
    // hyphens. " Sita " becomes "sita" once trimmed and lower-cased, which is the current name, so
    // it counts as no change and not as an error.
    const struct
    {
        const char *typed;
        UsernameCard::CheckState state;
        const char *error;
    } cases[] = {
        {"ab", UsernameCard::CheckState::invalid, "Username must be at least 3 characters."},
        {"a-b-c", UsernameCard::CheckState::invalid,
         "Usernames can only contain lowercase letters, numbers, and underscores."},
        {" Sita ", UsernameCard::CheckState::idle, ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        typeInto(card->field(), QString::fromUtf8(testCase.typed));
        EXPECT_EQ(card->checkState(), testCase.state);
        EXPECT_EQ(card->errorText(), QString::fromUtf8(testCase.error));
        // Save is expected to be off exactly in the rows that have an error text; an empty string
        // starts with the terminating zero.
        EXPECT_EQ(card->saveButton()->args().disabled, *testCase.error != 0);
        // A second is well past the 400 ms typing delay, so a check wrongly scheduled for this
        // entry would come due before the count below is read.
        m_clock.advance(1s);
    }
    EXPECT_EQ(count("GET", "/me/username-available"), 0);
    // Back at the current name, Save only closes the editor.
    press(card->saveButton());
    EXPECT_FALSE(card->isEditing());
    EXPECT_EQ(count("PATCH", "/me/username"), 0);
}

TEST_F(ProfileCardsTest, QuickTypingAsksOnce400MsAfterTheLastKeyAndSavesInLowerCase)
{
    answer("GET", "/me/username-available", R"({"available":true})");
    answer("PATCH", "/me/username");
    ProfilePage *page = open();
    UsernameCard *card = page->usernameCard();
    card->editButton()->tap();
    auto *line = qobject_cast<QLineEdit *>(card->field());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    line->del();
    // Six keys, each followed by 100 ms, so the last key is already 100 ms old when the loop ends.
    // A delay that did not restart with each key would run out during the typing or in the next
    // step.
    for (const QChar key : QStringLiteral("Sita_9")) {
        QTest::keyClicks(line, QString(key));
        m_clock.advance(100ms);
    }
    // The card shows that it is checking while the delay still runs, before a request exists.
    EXPECT_EQ(card->checkState(), UsernameCard::CheckState::checking);
    EXPECT_TRUE(card->checkFlame()->isVisibleTo(card));
    // 100 + 299 = 399 ms after the last key, one short of the delay: still no request. The single
    // millisecond further down completes the 400.
    m_clock.advance(299ms);
    AppRootStandIn::settle();
    EXPECT_EQ(count("GET", "/me/username-available"), 0);
    m_clock.advance(1ms);
    ASSERT_TRUE(
        waitUntil([card] { return card->checkState() == UsernameCard::CheckState::available; }));
    // One request for six keys: the earlier, partial names were not asked about.
    EXPECT_EQ(count("GET", "/me/username-available"), 1);
    EXPECT_EQ(m_server.requests().last().rawQuery, "username=sita_9");
    // The field keeps what was typed.
    EXPECT_EQ(line->text(), u"Sita_9");

    press(card->saveButton());
    ASSERT_TRUE(waitUntil([card] { return !card->isEditing(); }));
    EXPECT_EQ(lastBody("PATCH", "/me/username"), R"({"username":"sita_9"})");
    EXPECT_EQ(page->me()->username, u"sita_9");
    EXPECT_TRUE(card->showsSaved());
    // The saved mark lasts 2000 ms: it is still there at 1999 and goes with the next millisecond.
    m_clock.advance(1999ms);
    AppRootStandIn::settle();
    EXPECT_TRUE(card->showsSaved());
    m_clock.advance(1ms);
    ASSERT_TRUE(waitUntil([card] { return !card->showsSaved(); }));
}

TEST_F(ProfileCardsTest, ATakenNameAndAFailedSaveBothShowTheTakenMessage)
{
    // Answers are used in order: the first name typed is reported as taken, and the check of the
    // second name fails with a 500.
    m_server.onSequence("GET", "/v2/me/username-available",
                        {ScriptedResponse::json(200, R"({"available":false})"),
                         ScriptedResponse::json(500, R"({"error":{"code":"internal"}})")});
    answer("PATCH", "/me/username", R"({"error":{"code":"usernameTaken"}})", 409);
    ProfilePage *page = open();
    UsernameCard *card = page->usernameCard();
    card->editButton()->tap();
    typeInto(card->field(), QStringLiteral("gita"));
    m_clock.advance(400ms);
    ASSERT_TRUE(
        waitUntil([card] { return card->checkState() == UsernameCard::CheckState::taken; }));
    EXPECT_EQ(card->errorText(), u"That username is taken. Try another.");
    EXPECT_TRUE(card->saveButton()->args().disabled);

    // A failed check shows nothing and leaves Save on; the save is the test.
    typeInto(card->field(), QStringLiteral("gita2"));
    m_clock.advance(400ms);
    // Wait for the second request first, then for idle: the state returns to idle only once the
    // failed answer has been handled, and Save is pressed after that.
    ASSERT_TRUE(waitUntil([this] { return count("GET", "/me/username-available") == 2; }));
    ASSERT_TRUE(waitUntil([card] { return card->checkState() == UsernameCard::CheckState::idle; }));
    press(card->saveButton());
    // The 409 from the save leads to the same state as a check that says "taken". The editor stays
    // open and the page keeps the old name, so the user can try another one.
    ASSERT_TRUE(
        waitUntil([card] { return card->checkState() == UsernameCard::CheckState::taken; }));
    EXPECT_TRUE(card->isEditing());
    EXPECT_EQ(page->me()->username, u"sita");
}

TEST_F(ProfileCardsTest, ALateAnswerForAnOlderNameLeavesTheNewerNamesCheck)
{
    // The first answer is held back for 400 ms and says "taken", the second comes at once and says
    // "available". If the late one were applied to the newer name, both the state and the error
    // text would change.
    ScriptedResponse late = ScriptedResponse::json(200, R"({"available":false})");
    late.delay = 400ms;
    m_server.onSequence("GET", "/v2/me/username-available",
                        {late, ScriptedResponse::json(200, R"({"available":true})")});
    ProfilePage *page = open();
    UsernameCard *card = page->usernameCard();
    card->editButton()->tap();
    typeInto(card->field(), QStringLiteral("gita"));
    m_clock.advance(400ms);
    // The first request must have reached the server before the next name is typed. Otherwise the
    // new typing would cancel the pending check, and the delayed answer would go to the second
    // name.
    ASSERT_TRUE(waitUntil([this] { return count("GET", "/me/username-available") == 1; }));
    typeInto(card->field(), QStringLiteral("gita2"));
    m_clock.advance(400ms);
    ASSERT_TRUE(
        waitUntil([card] { return card->checkState() == UsernameCard::CheckState::available; }));
    // The first name's answer comes last and is dropped.
    QElapsedTimer waited;
    waited.start();
    // This is real time, not m_clock: 800 ms is twice the delay of the late answer. Events are
    // processed throughout so that the answer can arrive; waitUntil cannot show that nothing
    // happens.
    while (waited.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(card->checkState(), UsernameCard::CheckState::available);
    EXPECT_TRUE(card->errorText().isEmpty());
}

TEST_F(ProfileCardsTest, LinkingSaysComingSoonAndUnlinkingAsksFirst)
{
    answer("DELETE", "/me/link/google");
    ProfilePage *page = open();
    LinkedAccountsCard *card = page->linkedAccountsCard();
    EXPECT_EQ(card->status(Provider::google)->text(), u"Linked");
    EXPECT_EQ(card->button(Provider::google)->args().label, u"Unlink");
    EXPECT_EQ(card->button(Provider::apple)->args().label, u"Link");

    // The total number of requests is compared, not the count of one path, so a link attempt sent
    // to another path would be noticed too.
    const int before = int(m_server.requests().size());
    press(card->button(Provider::apple));
    ASSERT_TRUE(waitUntil([this] { return snack() == u"Coming soon"; }));
    EXPECT_EQ(int(m_server.requests().size()), before);
    EXPECT_FALSE(card->busyProvider());

    // The first round answers No and must send nothing; the second answers Yes. The sheet is
    // fetched again after each press because every tap on the button asks anew.
    press(card->button(Provider::google));
    ASSERT_NE(confirmSheet(), nullptr);
    EXPECT_EQ(confirmSheet()->args().title, u"Unlink Google?");
    EXPECT_FALSE(confirmSheet()->args().danger);
    press(confirmSheet()->noButton());
    EXPECT_EQ(count("DELETE", "/me/link/google"), 0);

    press(card->button(Provider::google));
    press(confirmSheet()->yesButton());
    // The request count and the labels are read after the document has changed, since the card
    // takes its status and button label from it.
    ASSERT_TRUE(waitUntil([page] { return !page->me()->googleLinked; }));
    EXPECT_EQ(count("DELETE", "/me/link/google"), 1);
    EXPECT_EQ(card->status(Provider::google)->text(), u"Not linked");
    EXPECT_EQ(card->button(Provider::google)->args().label, u"Link");
}

TEST_F(ProfileCardsTest, TheEmailIsSentTrimmedAndLowerCasedAndTheServersAnswerKept)
{
    answer("POST", "/me/email-change/otp");
    answer("POST", "/me/email-change/verify", R"({"email":"sita@server.np"})");
    ProfilePage *page = open();
    ContactDetailsCard *card = page->contactCard();
    card->emailButton()->tap();
    AppRootStandIn::settle();
    auto *change = m_root->page<ContactChangePage>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->appBar()->title(), u"Add email");

    // One fault in each: a domain without a dot, a space inside the address, and no @ sign. The
    // error is raised on Send, and the request count after the loop shows that the three attempts
    // stayed on the device.
    const char *refused[] = {"sita@mail", "si ta@mail.np", "sita.mail.np"};
    for (const char *typed : refused) {
        SCOPED_TRACE(typed);
        typeInto(change->valueField(), QString::fromUtf8(typed));
        press(change->sendButton());
        EXPECT_EQ(change->errorText(), u"Please enter a valid email address");
    }
    EXPECT_EQ(count("POST", "/me/email-change/otp"), 0);

    typeInto(change->valueField(), QStringLiteral("  Sita@Mail.NP "));
    // Typing clears the error.
    EXPECT_TRUE(change->errorText().isEmpty());
    press(change->sendButton());
    ASSERT_TRUE(
        waitUntil([change] { return change->step() == ContactChangePage::Step::enterCode; }));
    // The spaces are trimmed and the capitals lowered before sending, and the subtitle on the code
    // step shows that cleaned address, not the typed one.
    EXPECT_EQ(lastBody("POST", "/me/email-change/otp"), R"({"email":"sita@mail.np"})");
    EXPECT_TRUE(change->subtitle()->text().contains(u"sita@mail.np"));

    // Three digits: nothing at all.
    typeInto(change->codeField(), QStringLiteral("123"));
    press(change->confirmButton());
    EXPECT_EQ(count("POST", "/me/email-change/verify"), 0);
    EXPECT_TRUE(change->errorText().isEmpty());

    typeInto(change->codeField(), QStringLiteral("1234"));
    press(change->confirmButton());
    // The scripted answer names a different address from the one sent, which shows that the page
    // takes the server's value and not its own input.
    ASSERT_TRUE(waitUntil([page] { return page->me()->email == u"sita@server.np"; }));
    // The verify request repeats the address along with the code.
    EXPECT_EQ(lastBody("POST", "/me/email-change/verify"),
              R"({"email":"sita@mail.np","code":"1234"})");
    EXPECT_EQ(card->emailText()->text(), u"sita@server.np");
    EXPECT_EQ(card->emailButton()->label(), u"Change");
}

TEST_F(ProfileCardsTest, ThePhonePageChecksTheLengthAndKeepsARefusedCodeOnItsStep)
{
    answer("POST", "/me/phone-change/otp");
    // The same step is answered twice: the first code is refused with a 400, the second accepted.
    m_server.onSequence(
        "POST", "/v2/me/phone-change/verify",
        {ScriptedResponse::json(400, R"({"error":{"code":"phoneChangeCodeInvalid"}})"),
         ScriptedResponse::json(200, R"({"phone":"9812345678"})")});
    ProfilePage *page = open();
    page->contactCard()->phoneButton()->tap();
    AppRootStandIn::settle();
    auto *change = m_root->page<ContactChangePage>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->appBar()->title(), u"Change phone number");
    // Nine digits with a correct 98 prefix, so only the length is wrong.
    typeInto(change->valueField(), QStringLiteral("981234567"));
    press(change->sendButton());
    EXPECT_EQ(change->errorText(), u"Please enter a valid Nepal mobile number (10 digits, "
                                   u"starting with 97, 98 or 99).");
    EXPECT_EQ(count("POST", "/me/phone-change/otp"), 0);

    typeInto(change->valueField(), QStringLiteral(" 9812345678 "));
    press(change->sendButton());
    ASSERT_TRUE(
        waitUntil([change] { return change->step() == ContactChangePage::Step::enterCode; }));
    EXPECT_EQ(lastBody("POST", "/me/phone-change/otp"), R"({"phoneNumber":"9812345678"})");
    typeInto(change->codeField(), QStringLiteral("0000"));
    press(change->confirmButton());
    // The error text is what marks the refusal as handled. The step does not change, so the second
    // code can be typed without asking for a new one.
    ASSERT_TRUE(waitUntil([change] { return !change->errorText().isEmpty(); }));
    EXPECT_EQ(change->errorText(), u"That code is not correct.");
    EXPECT_EQ(change->step(), ContactChangePage::Step::enterCode);
    typeInto(change->codeField(), QStringLiteral("1234"));
    press(change->confirmButton());
    ASSERT_TRUE(waitUntil([page] { return page->me()->phone == u"9812345678"; }));
}

TEST_F(ProfileCardsTest, APhoneChangedFromTheEditSheetShowsThereAndGoesBackWithTheSave)
{
    answer("POST", "/me/phone-change/otp");
    answer("POST", "/me/phone-change/verify", R"({"phone":"9812345678"})");
    ProfilePage *page = open();
    press(page->identityCard()->editButton());
    EditProfileBottomSheet *sheet = nullptr;
    // The sheet's body is looked up among the application's widgets by type, since the page offers
    // no accessor for it here.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *body = qobject_cast<EditProfileBottomSheet *>(widget))
            sheet = body;
    ASSERT_NE(sheet, nullptr);
    sheet->phoneButton()->tap();
    AppRootStandIn::settle();
    auto *change = m_root->page<ContactChangePage>();
    ASSERT_NE(change, nullptr);
    // The change page is not under the sheet.
    EXPECT_FALSE(VornaSheet::enclosing(sheet)->isVisible());
    typeInto(change->valueField(), QStringLiteral("9812345678"));
    press(change->sendButton());
    ASSERT_TRUE(
        waitUntil([change] { return change->step() == ContactChangePage::Step::enterCode; }));
    typeInto(change->codeField(), QStringLiteral("1234"));
    press(change->confirmButton());
    // The confirmed number goes back to the sheet's own draft, and the sheet is shown again once
    // the change page is done.
    ASSERT_TRUE(waitUntil([sheet] { return sheet->phone() == u"9812345678"; }));
    EXPECT_TRUE(VornaSheet::enclosing(sheet)->isVisible());
    // The page keeps the old number until the sheet is saved.
    EXPECT_EQ(page->me()->phone, u"9801234567");
    // The name was not edited, so the sheet reaches its saved state without a PATCH, and none is
    // scripted. It closes 500 ms later and hands its document to the page, which takes the new
    // number then.
    press(sheet->saveButton());
    m_clock.advance(500ms);
    ASSERT_TRUE(waitUntil([page] { return page->me()->phone == u"9812345678"; }));
}

}  // namespace
}  // namespace vorna::test
