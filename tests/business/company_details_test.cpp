// The company card: loading, checking and saving the details as typed, and the logo, on the
// fake server with the picture chooser replaced.
#include "features/business/api/business_routes.h"
#include "features/business/presentation/company/company_details_edit_page.h"
#include "features/business/presentation/company/company_details_page.h"
#include "features/business/presentation/company/merchant_company_card.h"

#include "core/bloc/provider.h"
#include "core/navigation/merchant_detail_views.h"
#include "core/openers/picture_picker.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "business_root.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using namespace std::chrono_literals;
using test::ScriptedResponse;

// The same path serves the GET that loads the card and the PATCH that saves it.
const QByteArray kCompanyProfilePath = "/v2/dealers/d1";
const QByteArray kCompanyLogoPath = "/v2/dealers/d1/logo";
// The website is empty and the address is nested, so loading has to cope with both. The logo
// address points at the local machine, which keeps the tests off the network.
const QByteArray kCompanyProfile = R"({"_id": "d1", "displayName": "Gas Pasal",
    "description": "Refills daily", "contactPhone": "9841000001", "email": "gas@pasal.np",
    "website": "", "address": {"text": "Kalimati"}, "inHouseRules": "Wear the uniform.",
    "logoUrl": "http://127.0.0.1:1/logo.png"})";

class CompanyDetailsTest : public test::AppFixture
{
protected:
    CompanyDetailsTest()
    {
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
        // Scripted before any page opens, because the card loads as soon as its page is shown. A
        // test that wants a failed load replaces this answer first.
        m_server.on("GET", kCompanyProfilePath, ScriptedResponse::json(200, kCompanyProfile));
    }
    // The chooser is global and the picture test's one refers to a local variable of that test, so
    // it must be taken away before the next test runs.
    ~CompanyDetailsTest() override { setPictureChooser({}); }

    MerchantCompanyCard *open()
    {
        m_root.root.open(kCompanyDetailsEditRoute.path());
        auto *page = m_root.top<CompanyDetailsEditPage>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // Waits for the load to end, not to succeed, so a test can also get hold of a card whose
        // load failed. Null means the page did not open.
        EXPECT_TRUE(test::waitUntil([&] { return !page->card()->loading(); }));
        test::AppRootStandIn::settle();
        return page->card();
    }
    QString snackText() const
    {
        // An empty text means that no snack is showing.
        SnackPanel *panel = currentSnackBar(&m_root.root.window);
        return panel ? panel->message() : QString();
    }
    // Waits with the clock running, so that the refusal cue's pauses pass.
    bool waitWithClock(const std::function<bool()> &done)
    {
        // The condition is asked before the clock moves, so the clock stops as soon as it holds.
        // Otherwise each poll gives the waiting code another 20 ms.
        return test::waitUntil([&] {
            if (done())
                return true;
            m_clock.advance(20ms);
            return false;
        });
    }
    // Opens the logo sheet and taps its row titled title.
    void chooseInLogoSheet(MerchantCompanyCard *card, const QString &title)
    {
        // A sheet from an earlier call may still be under the window, as widgets are often deleted
        // later from the event loop. The new sheet is therefore the one that is not in this list.
        const QList<VornaSheet *> before = m_root.root.window.findChildren<VornaSheet *>();
        // Kept in a member because the work goes on after this method returns: the tap only starts
        // the upload or removal, and the test then waits for m_picking to be ready.
        m_picking.emplace(card->pickLogo());
        VornaSheet *sheet = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            for (VornaSheet *shown : m_root.root.window.findChildren<VornaSheet *>()) {
                if (!before.contains(shown))
                    sheet = shown;
            }
            return sheet != nullptr;
        }));
        test::AppRootStandIn::settle();
        for (VornaGroupedTile *tile : sheet->findChildren<VornaGroupedTile *>()) {
            if (tile->args().title == title) {
                // Returns straight after the tap, since the tap may close the sheet whose tiles
                // are being walked.
                tile->args().onTap();
                return;
            }
        }
        // Ends only this helper, not the test that called it. m_picking is already set by then, so
        // the caller can still ask it whether it is ready.
        FAIL() << "no row " << title.toStdString();
    }

    // Members end in reverse order: the held task first, then the temporary files, then the app
    // root with its pages.
    test::BusinessRoot m_root;
    QTemporaryDir m_files;
    std::optional<QCoro::Task<void>> m_picking;
};

TEST_F(CompanyDetailsTest, AFailedLoadShowsRetryAndAllowsNoEditing)
{
    m_server.on("GET", kCompanyProfilePath, ScriptedResponse::json(500, "{}"));
    MerchantCompanyCard *card = open();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->loaded());
    EXPECT_TRUE(card->readState()->error().has_value());
    EXPECT_TRUE(card->editSwitch()->disabled());
    // Editing is refused until the details are there. Otherwise blank fields could be saved over
    // the dealer's stored details.
    card->setEditing(true);
    EXPECT_FALSE(card->editing());
    // save() is called directly, past the hidden button, to show that it checks for itself and
    // sends nothing.
    test::runTask(card->save());
    EXPECT_EQ(m_server.requestCount("PATCH", kCompanyProfilePath), 0);

    m_server.on("GET", kCompanyProfilePath, ScriptedResponse::json(200, kCompanyProfile));
    // The same card recovers by loading again; the page need not be reopened.
    test::runTask(card->load());
    test::AppRootStandIn::settle();
    EXPECT_TRUE(card->loaded());
    EXPECT_FALSE(card->readState()->error().has_value());
    EXPECT_EQ(card->field(MerchantCompanyCard::address)->text(), QStringLiteral("Kalimati"));
    EXPECT_FALSE(card->editSwitch()->disabled());
}

TEST_F(CompanyDetailsTest, SavingChecksTheFieldsThenSendsTheTextsAsTyped)
{
    MerchantCompanyCard *card = open();
    ASSERT_NE(card, nullptr);
    // Until editing is switched on the fields are locked and there is no save button.
    EXPECT_FALSE(card->field(MerchantCompanyCard::name)->isEnabled());
    EXPECT_FALSE(card->saveButton()->isVisibleTo(card));
    card->setEditing(true);
    EXPECT_TRUE(card->field(MerchantCompanyCard::name)->isEnabled());
    struct Case
    {
        MerchantCompanyCard::Field field;
        const char *text;
        const char *error;
    };
    // Each text is wrong in one way. The phone number has the right ten digits but starts with 96,
    // so checking the length alone would let it pass.
    const Case cases[] = {
        {MerchantCompanyCard::email, "", "Email is required"},
        {MerchantCompanyCard::name, "1 Gas", "Enter Letters only."},
        {MerchantCompanyCard::phone, "9612345678",
         "Please enter a valid Nepal mobile number (10 digits, starting with 97, 98 or 99)."},
        {MerchantCompanyCard::website, "not a site", "Enter example.com"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CusTextForm *field = card->field(c.field);
        // The good text is put back after each case, so only one field is wrong at a time and the
        // error belongs to that field.
        const QString before = field->text();
        field->setText(QString::fromUtf8(c.text));
        test::runTask(card->save());
        EXPECT_EQ(field->errorText(), QString::fromUtf8(c.error));
        field->setText(before);
    }
    // None of the four refusals may reach the server.
    EXPECT_EQ(m_server.requestCount("PATCH", kCompanyProfilePath), 0);

    // This answer leaves out the address on purpose, for the check on the address field after
    // saving.
    m_server.on("PATCH", kCompanyProfilePath, ScriptedResponse::json(200, R"({"_id": "d1",
        "displayName": "Gas Pasal Ltd", "contactPhone": "9841000001", "email": "gas@pasal.np"})"));
    card->field(MerchantCompanyCard::name)->setText(QStringLiteral("Gas Pasal Ltd"));
    card->field(MerchantCompanyCard::description)->setText(QStringLiteral("  Refills daily "));
    // A website of spaces counts as left out when checked, so it is not refused like "not a site",
    // yet it is sent as typed.
    card->field(MerchantCompanyCard::website)->setText(QStringLiteral("   "));
    test::runTask(card->save());
    ASSERT_EQ(m_server.requestCount("PATCH", kCompanyProfilePath), 1);
    // Compared as a whole, so the order of the keys counts too. The spaces around the description
    // are kept, the address goes back in its nested form, and the id and logo are not sent.
    EXPECT_EQ(m_server.requests().last().body,
              R"({"displayName":"Gas Pasal Ltd","description":"  Refills daily ",)"
              R"("contactPhone":"9841000001","email":"gas@pasal.np","website":"   ",)"
              R"("address":{"text":"Kalimati"},"inHouseRules":"Wear the uniform."})");
    EXPECT_FALSE(card->editing());
    EXPECT_FALSE(card->editSwitch()->value());
    EXPECT_FALSE(card->field(MerchantCompanyCard::name)->isEnabled());
    EXPECT_EQ(card->field(MerchantCompanyCard::name)->text(), QStringLiteral("Gas Pasal Ltd"));
    // The fields are filled again from the server's answer and not from what was typed: the answer
    // has no address, so the field is now empty.
    EXPECT_EQ(card->field(MerchantCompanyCard::address)->text(), QString());

    card->setEditing(true);
    m_server.on("PATCH", kCompanyProfilePath, ScriptedResponse::json(500, "{}"));
    card->field(MerchantCompanyCard::address)->setText(QStringLiteral("Teku"));
    // Not run with runTask(), because a failed save pauses on the test clock and ends only if the
    // clock is moved while waiting.
    QCoro::Task<void> failing = card->save();
    ASSERT_TRUE(waitWithClock([&] { return failing.isReady(); }));
    EXPECT_EQ(card->saveStatus(), SaveStatus::failed);
    // After a failure the typed text and the editing state stay, so the dealer can try again
    // without typing it all once more.
    EXPECT_EQ(card->field(MerchantCompanyCard::address)->text(), QStringLiteral("Teku"));
    EXPECT_TRUE(card->editing());
}

TEST_F(CompanyDetailsTest, APickedPictureGoesUpAsAFittedJpegAndOtherFilesAreRefused)
{
    MerchantCompanyCard *card = open();
    ASSERT_NE(card, nullptr);
    card->setEditing(true);
    const QString big = m_files.filePath(QStringLiteral("shop.png"));
    // Larger than the upload allows and not square, so the test sees both the shrinking and the
    // kept proportions.
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(big, "PNG"));
    // Named like a picture but holding plain words, so it can be refused only by looking at the
    // content.
    const QString text = m_files.filePath(QStringLiteral("notes.png"));
    {
        // The inner block closes the file, which writes its text out before anything reads it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some words");
    }
    QString chosen = big;
    // Refers to the variable instead of copying it, so assigning another path to chosen later
    // changes the next pick without setting a new chooser.
    setPictureChooser([&chosen](QWidget *) -> QCoro::Task<QString> {
        const QString path = chosen;
        co_return path;
    });
    m_server.on("POST", kCompanyLogoPath,
                ScriptedResponse::json(200, R"({"logoUrl": "http://127.0.0.1:1/new.jpg"})"));
    chooseInLogoSheet(card, QStringLiteral("Change photo"));
    ASSERT_TRUE(test::waitUntil([&] { return m_picking->isReady(); }));
    ASSERT_EQ(m_server.requestCount("POST", kCompanyLogoPath), 1);
    const QByteArray upload = m_server.requests().last().body;
    EXPECT_TRUE(upload.contains(R"(name="file"; filename="logo.jpg")"));
    // The file's bytes start after the blank line that ends the part's headers, hence the 4 for
    // its two line breaks. They end at the closing boundary, searched from the back because the
    // same bytes could turn up inside the picture.
    const qsizetype start = upload.indexOf("\r\n\r\n") + 4;
    const qsizetype end = upload.lastIndexOf("\r\n--");
    // Read strictly as JPEG: a PNG passed through unchanged would give an empty image with width
    // 0.
    const QImage sent = QImage::fromData(upload.mid(start, end - start), "JPEG");
    EXPECT_EQ(sent.width(), 1600);
    // 3000 x 2000 fitted to a width of 1600 gives 2000 * 1600 / 3000 = 1066.67. The tolerance of 1
    // leaves the rounding open.
    EXPECT_NEAR(sent.height(), 1067, 1);
    EXPECT_EQ(card->logoUrl(), QStringLiteral("http://127.0.0.1:1/new.jpg"));

    chosen = text;
    chooseInLogoSheet(card, QStringLiteral("Change photo"));
    ASSERT_TRUE(test::waitUntil([&] { return m_picking->isReady(); }));
    test::AppRootStandIn::settle();
    EXPECT_EQ(snackText(), QStringLiteral("Something went wrong. Please try again."));
    // Still the one upload from before: the text file was refused on the device, and the logo
    // already shown stays.
    EXPECT_EQ(m_server.requestCount("POST", kCompanyLogoPath), 1);
    EXPECT_EQ(card->logoUrl(), QStringLiteral("http://127.0.0.1:1/new.jpg"));

    m_server.on("DELETE", kCompanyLogoPath, ScriptedResponse::json(200, "{}"));
    chooseInLogoSheet(card, QStringLiteral("Remove photo"));
    ASSERT_TRUE(test::waitUntil([&] { return m_picking->isReady(); }));
    EXPECT_EQ(m_server.requestCount("DELETE", kCompanyLogoPath), 1);
    // Removing leaves no logo at all, which is not the same as an empty address.
    EXPECT_EQ(card->logoUrl(), std::nullopt);
}

// The order feature's card as the company page asks for it: a stand-in that shows the
// dealer's name and holds the title bar's extra buttons.
class MerchantCardStandIn final : public QWidget
{
public:
    MerchantCardStandIn(const DealerSummary &dealer, std::vector<QWidget *> actions,
                        std::function<QCoro::Task<void>()> refresh, QWidget *parent)
        : QWidget(parent)
        , name(dealer.displayName)
        , pull(std::move(refresh))
    {
        auto *row = new QVBoxLayout(this);
        for (QWidget *action : actions)
            row->addWidget(action);
    }

    // Copied out, so the card does not depend on the dealer object after the constructor.
    QString name;
    // Lets the test pull to refresh by calling it, without a real gesture.
    std::function<QCoro::Task<void>()> pull;
};

TEST_F(CompanyDetailsTest, TheReadOnlyDetailsReloadOnceTheEditorCloses)
{
    MerchantDetailViews views{.make = [](const DealerSummary &dealer, std::vector<QWidget *> actions,
                                         std::function<QCoro::Task<void>()> refresh,
                                         QWidget *parent) -> QWidget * {
        return new MerchantCardStandIn(dealer, std::move(actions), std::move(refresh), parent);
    }};
    // Provided before the route opens, so the page finds the maker when it builds its view.
    ProviderScope::of(&m_root.root.window).provide(&views);
    m_server.on("GET", kCompanyProfilePath, ScriptedResponse::json(500, "{}"));
    m_root.root.open(kCompanyDetailsRoute.path());
    auto *page = m_root.top<CompanyDetailsPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return page->errorCode().has_value(); }));
    // The edit button comes with the card, so after a failed first load there is none.
    EXPECT_EQ(page->editButton(), nullptr);

    m_server.on("GET", kCompanyProfilePath, ScriptedResponse::json(200, kCompanyProfile));
    test::runTask(page->load());
    test::AppRootStandIn::settle();
    auto *card = dynamic_cast<MerchantCardStandIn *>(page->view());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name, QStringLiteral("Gas Pasal"));

    // A failed pull keeps the details and says why.
    m_server.on("GET", kCompanyProfilePath, ScriptedResponse::json(500, "{}"));
    test::runTask(card->pull());
    test::AppRootStandIn::settle();
    // The very same widget, not an equal one: a failed refresh must not rebuild the card.
    EXPECT_EQ(page->view(), card);
    EXPECT_EQ(snackText(), QStringLiteral("Something went wrong. Please try again."));

    // Edit, save, come back: the details read again.
    m_server.on("GET", kCompanyProfilePath, ScriptedResponse::json(200, kCompanyProfile));
    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_root.top<CompanyDetailsEditPage>() != nullptr; }));
    MerchantCompanyCard *editor = m_root.top<CompanyDetailsEditPage>()->card();
    // Waits for loaded, since setEditing() has no effect before the details have arrived.
    ASSERT_TRUE(test::waitUntil([&] { return editor->loaded(); }));
    const QByteArray saved = R"({"_id": "d1", "displayName": "Gas Pasal Ltd"})";
    m_server.on("PATCH", kCompanyProfilePath, ScriptedResponse::json(200, saved));
    // The GET has to change as well: the details page reads the server again and does not take the
    // editor's answer.
    m_server.on("GET", kCompanyProfilePath, ScriptedResponse::json(200, saved));
    editor->setEditing(true);
    test::runTask(editor->save());
    // Nothing here calls load(); going back must be enough to make the page read again.
    m_root.root.navigator->pop();
    ASSERT_TRUE(test::waitUntil([&] {
        // Looked up anew on each poll, as the reload may replace the card and leave the earlier
        // pointer dangling.
        auto *shown = dynamic_cast<MerchantCardStandIn *>(page->view());
        return shown && shown->name == QStringLiteral("Gas Pasal Ltd");
    }));
}

}  // namespace
}  // namespace vorna
