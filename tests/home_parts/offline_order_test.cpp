// The SMS order: the message, the links and the card's fallbacks when no application takes
// "sms:" links.
#include "features/customer_home/domain/offline_order_message.h"
#include "features/customer_home/presentation/widgets/offline_order_widget.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "fake_platform_channel.h"
#include "home_parts_root.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Tests the SMS order from the text up to the tap. offlineOrderMessage builds the text from label,
// coordinates and address, smsLink packs it into a link, and the widget hands that link to a fake
// launcher channel. When the launcher answers false, the widget tries a link without the text and
// then ends with a snack and the text on the clipboard. The launcher's answers have to be scripted
// before the tap, one for each launch expected.
const QString kSite = QStringLiteral("https://maps.example.org");

TEST(OfflineOrderMessageTest, PositionLabelAndDetailsInTheirOrder)
{
    const AddressState none;
    // The empty building is left out without a stray comma. The details keep their own spaces,
    // which is why the expected text has two spaces before "blue gate".
    const AddressState detailed{.addressStreet = QStringLiteral("Sajha Marg"),
                                .addressBuilding = QString(),
                                .addressFloor = QStringLiteral("2"),
                                .addressDetails = QStringLiteral(" blue gate ")};
    const QString hello = QStringLiteral("Hello. I would like to order a Gas cylinder.");
    const QString bye = QStringLiteral("\n\nPlease call me for confirmation.");
    const QString map = QStringLiteral("\n\nMy location: https://maps.example.org/?q=27.7,85.3");
    // A label follows the map link in brackets only if it names a place: an empty one, a "Lat:
    // ..." text and the failed-fetch text are dropped. Coordinates that cannot be read, such as
    // "somewhere", give no map link, and the label stands alone.
    const struct
    {
        const char *label;
        const char *coordinates;
        // A reference to one of the two addresses above, which outlive the table.
        const AddressState &address;
        QString message;
    } cases[] = {
        {"", "", none, hello + bye},
        {"", "", detailed, hello + QStringLiteral("\n\nAddress: Sajha Marg, 2,  blue gate ") + bye},
        {"Baneshwor", "27.7,85.3", none, hello + map + QStringLiteral(" (Baneshwor)") + bye},
        {"Lat: 27.7, Lng: 85.3", "27.7,85.3", none, hello + map + bye},
        {"Failed To Fetch Location", "27.7,85.3", none, hello + map + bye},
        {"Baneshwor", "somewhere", none,
         hello + QStringLiteral("\n\nMy location: Baneshwor") + bye},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.label + std::string(" / ") + row.coordinates);
        EXPECT_EQ(offlineOrderMessage(QString::fromUtf8(row.label),
                                      QString::fromUtf8(row.coordinates), row.address, kSite),
                  row.message);
    }
    // A site address that already ends in a slash must give the same link, with no double slash
    // before the query.
    EXPECT_EQ(offlineOrderMessage({}, QStringLiteral("27.7,85.3"), none,
                                  QStringLiteral("https://maps.example.org/")),
              hello + map + bye);
}

TEST(OfflineOrderMessageTest, TheRecipientAddsNoQueryKeys)
{
    // Each of these marks would end or split the query if it went in raw, so they have to arrive
    // percent-encoded.
    const QString body = QStringLiteral("Hi & bye?\n#1");
    EXPECT_EQ(smsLink(QStringLiteral("9800000000"), &body),
              u"sms:9800000000?body=Hi%20%26%20bye%3F%0A%231");
    // Without a number the link is still valid and leaves the recipient open.
    EXPECT_EQ(smsLink({}, &body), u"sms:?body=Hi%20%26%20bye%3F%0A%231");
    // No body means no question mark of the link's own. The plus sign stays, while ?, =, & and #
    // inside the number are encoded.
    EXPECT_EQ(smsLink(QStringLiteral("+977 980?body=x&y=1#z")),
              u"sms:+977%20980%3Fbody%3Dx%26y%3D1%23z");
    // Reads the link back as a URL parser does: a number that carries its own "body=" must still
    // leave one single query pair, the real message.
    const QUrl link(smsLink(QStringLiteral("980?body=x&y=1"), &body));
    EXPECT_EQ(QUrlQuery(link).queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{QStringLiteral("body"), body}}));
}

class OfflineOrderWidgetTest : public HomePartsTest
{
protected:
    // The card is mounted on the current page and clicked there, so the page is opened and the
    // window shown first.
    OfflineOrderWidgetTest()
    {
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        AppRootStandIn::settle();
    }
    // The card's address callback reads m_address, so the card is deleted while that member is
    // still alive.
    ~OfflineOrderWidgetTest() override { delete m_card; }

    // Does not remove an earlier card: a test that mounts more than once deletes the old one
    // itself.
    OfflineOrderWidget *mount(QString phone)
    {
        QWidget *page = m_root->navigator->currentPage();
        m_card = new OfflineOrderWidget({.phone = std::move(phone),
                                         .locationLabel = QStringLiteral("Baneshwor"),
                                         .coordinateText = QStringLiteral("27.7,85.3"),
                                         .currentAddress = [this] { return m_address; }},
                                        page);
        page->layout()->addWidget(m_card);
        AppRootStandIn::settle();
        return m_card;
    }
    // Answers each launch with the next flag, or fails it.
    void answerLaunches(std::vector<std::optional<bool>> answers)
    {
        // The position is held through a shared pointer, so it moves on across calls and copies of
        // the handler. One launch more than scripted makes at() throw. A new call to this helper
        // starts again from the first answer.
        m_links.on(QStringLiteral("launch"),
                   [answers,
                    next = std::make_shared<std::size_t>(0)](const ordered_json &) -> ordered_json {
                       const std::optional<bool> answer = answers.at((*next)++);
                       if (!answer)
                           throw engine::MethodFailure::error(QStringLiteral("error"),
                                                              QStringLiteral("no launcher"));
                       return *answer;
                   });
    }
    // Empty when no snack is shown, which lets a test wait for one by waiting for text.
    QString snack() const
    {
        SnackPanel *panel = currentSnackBar(m_card);
        return panel ? panel->message() : QString();
    }

    FakePlatformChannel m_links{QString::fromLatin1(channels::kUrlLauncher)};
    AddressState m_address{.addressStreet = QStringLiteral("Sajha Marg")};
    QPointer<OfflineOrderWidget> m_card;
};

TEST_F(OfflineOrderWidgetTest, TheMessageGoesToTheDealersPhone)
{
    answerLaunches({true});
    OfflineOrderWidget *card = mount(QStringLiteral("9800000001"));
    // The address is read at the tap.
    m_address.addressFloor = QStringLiteral("3");
    click(card->sendButton());
    // The launch does not have to be finished when the click returns, so the recorded call is
    // waited for.
    ASSERT_TRUE(waitUntil([&] { return m_links.callCount(QStringLiteral("launch")) == 1; }));
    const QString url = QString::fromStdString(m_links.calls()[0].arguments["url"]);
    // The expected link is built from the card's own message: this checks how the text is packed
    // and addressed, and the line on the address checks its content.
    const QString sent = card->message();
    EXPECT_EQ(url, smsLink(QStringLiteral("9800000001"), &sent));
    EXPECT_TRUE(card->message().contains(QStringLiteral("Address: Sajha Marg, 3")));
    EXPECT_EQ(snack(), QString());
}

TEST_F(OfflineOrderWidgetTest, WithoutAMessagingAppTheMessageIsCopiedBesideTheNumberToCall)
{
    // Two refusals for each case: the first answers the link with the text, the second the bare
    // link. An empty number is a case of its own, where the bare link is just "sms:".
    const struct
    {
        const char *phone;
        std::vector<std::optional<bool>> launches;
        const char *bareLink;
    } cases[] = {
        {"9800000001", {false, false}, "sms:9800000001"},
        {"", {false, false}, "sms:"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.phone);
        // Without this, the text copied in the first case could make the second one pass.
        QGuiApplication::clipboard()->clear();
        answerLaunches(row.launches);
        // The channel keeps its calls across both cases, so they are counted from here.
        const std::size_t before = m_links.calls().size();
        OfflineOrderWidget *card = mount(QString::fromUtf8(row.phone));
        click(card->sendButton());
        ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }));
        ASSERT_EQ(m_links.calls().size(), before + 2);
        EXPECT_EQ(m_links.calls()[before + 1].arguments["url"], row.bareLink);
        EXPECT_EQ(snack(), u"Could not open SMS app. Please call: " + QString::fromUtf8(row.phone) +
                               u"\nThe order message is copied, so you can paste it into any "
                               u"messaging app.");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), card->message());
        // Makes room for the next case's card.
        delete m_card;
    }
}

TEST_F(OfflineOrderWidgetTest, ALauncherFailureSaysWhy)
{
    // An empty entry makes the launch fail with an error, which is different from answering false.
    answerLaunches({std::nullopt});
    OfflineOrderWidget *card = mount(QStringLiteral("9800000001"));
    click(card->sendButton());
    ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Error opening SMS: "))) << snack().toStdString();
    // After an error the bare link is not tried; that second launch belongs to a false answer.
    EXPECT_EQ(m_links.calls().size(), 1u);
}

}  // namespace
}  // namespace vorna::test
