// The invoice page: the receipt drawn from the order, and its picture handed to the share
// service.
#include "features/order/presentation/views/invoice_page.h"
#include "features/order/presentation/views/widget/invoice_receipt_card.h"

#include "core/frame/vorna_app_bar.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"

#include "fake_platform_channel.h"
#include "l10n_test_support.h"
#include "orders_root.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// A fake sharing channel answers in place of the platform, and the path it was given is kept, so a
// test can click a button and then open the very picture the page wrote.
class InvoicePageTest : public OrdersPageTest
{
protected:
    InvoicePageTest()
    {
        // The first entry of "paths" is recorded; at() throws if the page sends no such list or an
        // empty one. The success answer lets the page end its busy state, which the tests wait
        // for.
        m_sharing.on(QStringLiteral("shareFiles"), [this](const ordered_json &arguments) {
            m_shared.push_back(
                QString::fromStdString(arguments.at("paths").at(0).get<std::string>()));
            return ordered_json{{"status", "success"}};
        });
    }
    ~InvoicePageTest() override
    {
        // The pictures are real files in the temporary folder, so each recorded path is removed
        // once the test is over.
        for (const QString &file : m_shared)
            QFile::remove(file);
    }
    InvoicePage *open(const ordered_json &json)
    {
        m_root->open(QStringLiteral("/InvoicePage"), OrderV2Model::fromMap(json));
        return page<InvoicePage>();
    }
    static QStringList texts(const QWidget *widget)
    {
        // Kit texts are gathered first and plain labels after them, so the list does not follow
        // the order on screen. Look things up with contains(), not by index.
        QStringList all;
        for (const KitText *text : widget->findChildren<KitText *>())
            all << text->text();
        for (const QLabel *label : widget->findChildren<QLabel *>())
            all << label->text();
        return all;
    }

    FakePlatformChannel m_sharing{QString::fromLatin1(channels::kSharing)};
    std::vector<QString> m_shared;
};

TEST(InvoiceFileNameTest, OnlyLettersDigitsHyphensAndUnderscoresOfTheNumberAreKept)
{
    // Characters outside the kept set are dropped, with nothing put in their place: "../x" loses
    // both dots and the slash and leaves "x", and the space in "VOR_2603 001" closes up. An empty
    // number still gives a usable name, the bare prefix.
    const struct
    {
        const char *number;
        const char *file;
    } cases[] = {
        {"ORD-7", "vorna_invoice_ORD-7.png"},
        {"../x", "vorna_invoice_x.png"},
        {"a/b\\c:d*e", "vorna_invoice_abcde.png"},
        {"VOR_2603 001", "vorna_invoice_VOR_2603001.png"},
        {"", "vorna_invoice_.png"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(InvoicePage::invoiceFileName(QString::fromUtf8(testCase.number)),
                  QString::fromUtf8(testCase.file));
}

TEST_F(InvoicePageTest, GoodsRowsComeBeforeTheFeeRowsAndDiscountsCountAsGoods)
{
    // Fees stand between the goods here, so the two lists come out right only if each picks its
    // own kinds and keeps the order's sequence.
    const OrderV2Model order = OrderV2Model::fromMap(ordered_json::parse(R"({"lines": [
        {"kind": "refill_exchange", "qty": 1}, {"kind": "delivery_fee"},
        {"kind": "refill_exchange", "qty": 2}, {"kind": "exchange_fee"},
        {"kind": "discount", "qty": 1}]})"));
    std::vector<QString> goods;
    for (const OrderLineModel &line : InvoiceReceiptCard::goodsRows(order))
        goods.push_back(line.kind);
    // The two refill lines stay two rows; lines of one kind are not merged.
    EXPECT_EQ(goods, (std::vector<QString>{"refill_exchange", "refill_exchange", "discount"}));
    std::vector<QString> fees;
    for (const OrderLineModel &line : InvoiceReceiptCard::feeRows(order))
        fees.push_back(line.kind);
    EXPECT_EQ(fees, (std::vector<QString>{"delivery_fee", "exchange_fee"}));
}

TEST_F(InvoicePageTest, TheHeaderShowsTheDealersReachThatIsThere)
{
    InvoicePage *shown =
        open(orderJson("o1", "delivered",
                       {{"dealerContact", {{"phone", "9800000001"}}},
                        {"lines", {{{"kind", "discount"}, {"qty", 1}, {"lineTotal", -100}}}}}));
    ASSERT_NE(shown, nullptr);
    const QStringList shownTexts = texts(shown->card());
    EXPECT_TRUE(shownTexts.contains(u"9800000001"));
    EXPECT_TRUE(shownTexts.contains(u"Discount x1"));
    EXPECT_TRUE(shownTexts.contains(u"DESCRIPTION"));
    // The first invoice is left before the second opens, so the two are not stacked.
    m_root->navigator->pop();
    // A null placedAt must not keep the page from being built.
    InvoicePage *bare = open(orderJson("o2", "delivered", {{"placedAt", nullptr}}));
    EXPECT_TRUE(texts(bare->card()).contains(u"Everest Gas"));
    EXPECT_FALSE(texts(bare->card()).contains(u"9800000001"));
}

TEST_F(InvoicePageTest, TheButtonsSitSideBySideOnlyWhileBothLabelsFitOnOneLine)
{
    InvoicePage *shown = open(orderJson("o1", "delivered"));
    ASSERT_TRUE(shown);
    // Which layout a width leads to depends on the font and the labels, so the test does not fix
    // it; it checks that the layout found agrees with the room there is.
    for (const int width : {420, 1280}) {
        SCOPED_TRACE(width);
        m_root->window.resize(width, 860);
        AppRootStandIn::settle();
        const QRect share = shown->shareButton()->geometry();
        const QRect download = shown->downloadButton()->geometry();
        // This is half the row only when the buttons share one. Stacked, it is the button's own
        // full width, so the fit is judged in the side by side branch alone.
        const int half = share.width();
        const bool fit = shown->shareButton()->sizeHint().width() <= half &&
                         shown->downloadButton()->sizeHint().width() <= half;
        if (download.top() == share.top()) {
            EXPECT_TRUE(fit) << "side by side, a label wraps";
        } else {
            // QRect::bottom() is the last row inside the rectangle: a share button with top 0 and
            // height 48 has bottom 47, so a download button starting at 48 passes.
            EXPECT_GT(download.top(), share.bottom());
            EXPECT_FALSE(QRect(share).intersects(download));
        }
        // Each label gets the one line it asks for, or the whole width.
        EXPECT_EQ(shown->shareButton()->height(),
                  shown->shareButton()->heightForWidth(share.width()));
    }
}

TEST_F(InvoicePageTest, ALanguageChangeRelabelsTheTitleAndTheButtons)
{
    InvoicePage *shown = open(orderJson("o1", "delivered"));
    ASSERT_TRUE(shown);
    // The page is already open at this point, so the new texts must reach existing widgets, not
    // just ones built later.
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_EQ(shown->appBar()->title(), catalogueText("ne", "reportTabInvoice"));
    EXPECT_EQ(shown->shareButton()->args().label, catalogueText("ne", "shareReceipt"));
    EXPECT_EQ(shown->downloadButton()->args().label, catalogueText("ne", "downloadReceipt"));
}

TEST_F(InvoicePageTest, SharingWritesTheCardAtTwoAndAHalfTimesIntoTheTemporaryFolder)
{
    InvoicePage *shown = open(orderJson("o1", "delivered", {{"orderNumber", "ORD-7"}}));
    ASSERT_NE(shown, nullptr);
    // Both buttons end in the same share call with the same file, so one set of checks serves for
    // both.
    for (CusButton *button : {shown->shareButton(), shown->downloadButton()}) {
        // Emptied so that the size check below counts this click's share alone. The second click
        // writes the same path again, so the clean-up still finds the file.
        m_shared.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        // The card as it was shared; the page may lay it out again once the share returns.
        const QSize shared = shown->card()->size();
        ASSERT_TRUE(waitUntil([&] { return !shown->isBusy(); }));
        ASSERT_EQ(m_shared.size(), 1u);
        EXPECT_EQ(m_shared[0], QDir(QDir::tempPath()).filePath("vorna_invoice_ORD-7.png"));
        const QImage picture(m_shared[0]);
        // QSize rounds each side to the nearest whole number when scaled: at 2.5, a card of 400 x
        // 601 gives a picture of 1000 x 1503.
        EXPECT_EQ(picture.size(), shared * InvoicePage::kPixelRatio);
        // A point in the middle, 30 picture rows (12 card rows at 2.5) above the lower edge, must
        // be painted white and not left transparent.
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 30), Qt::white);
    }
    m_root->navigator->pop();
    // Put into the path unchanged, this number would bring a folder separator and a step upwards
    // with it. The folder and the file name are therefore checked apart.
    InvoicePage *climbing = open(orderJson("o2", "delivered", {{"orderNumber", "../x"}}));
    QTest::mouseClick(climbing->shareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !climbing->isBusy(); }));
    ASSERT_FALSE(m_shared.empty());
    // back() is this share's path; the list still holds the one from the loop's last click.
    EXPECT_EQ(QFileInfo(m_shared.back()).absolutePath(),
              QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(m_shared.back()).fileName(), u"vorna_invoice_x.png");
}

TEST_F(InvoicePageTest, AFailedShareShowsSomethingWentWrongAndTheButtonsReturn)
{
    // This handler throws instead of answering, so the page meets a failed platform call and
    // nothing is added to m_shared.
    m_sharing.on(QStringLiteral("shareFiles"), [](const ordered_json &) -> ordered_json {
        throw engine::MethodFailure::error(QStringLiteral("unavailable"),
                                           QStringLiteral("no sheet"));
    });
    InvoicePage *shown = open(orderJson("o1", "delivered"));
    QTest::mouseClick(shown->shareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !shown->isBusy(); }));
    AppRootStandIn::settle();
    SnackPanel *snack = currentSnackBar(shown);
    ASSERT_NE(snack, nullptr);
    // The user gets the general sentence; the platform's own "no sheet" is not shown.
    EXPECT_EQ(snack->message(), u"Something went wrong. Please try again.");
    // The button must be usable again after the failure, or the user could not retry.
    EXPECT_FALSE(shown->shareButton()->args().disabled);
}

}  // namespace
}  // namespace vorna::test
