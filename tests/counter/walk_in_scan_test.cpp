// The walk-in code: which platform code a scanned text is, and the scan page with its
// error view on a build without a camera, the phone entry and a decoded code's handling.
#include "features/order/domain/scanned_code_kind.h"
#include "features/order/presentation/views/counter_sale/counter_sale_page.h"
#include "features/order/presentation/views/walk_in/walk_in_scan_page.h"

#include "core/frame/new_sale_card.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "counter_root.h"
#include "fake_platform_channel.h"

#include <vorna/channel_names.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

QString payload(const QByteArray &json, QByteArray::Base64Options options)
{
    return QString::fromLatin1(json.toBase64(options));
}

QString token(const QByteArray &json)
{
    return "eyJhbGciOiJIUzI1NiJ9." +
           payload(json, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + ".sig";
}

TEST(ScannedCodeKindTest, OnlyThePurposeOfAThreePartCodeDecides)
{
    const QByteArray walkIn = R"({"purpose":"walkin_identity","sub":"u1","n":"ÿ>?"})";
    const struct
    {
        QString code;
        ScannedCodeKind kind;
    } cases[] = {
        {token(walkIn), ScannedCodeKind::walkInIdentity},
        {"x." + payload(walkIn, QByteArray::Base64Encoding) + ".y",
         ScannedCodeKind::walkInIdentity},
        {"." + payload(walkIn, QByteArray::Base64UrlEncoding) + ".",
         ScannedCodeKind::walkInIdentity},
        {token(R"({"purpose":"qr_delivery_verify"})"), ScannedCodeKind::deliveryProof},
        {token(R"({"purpose":"loyalty"})"), ScannedCodeKind::unknown},
        {token(R"({"purpose":7})"), ScannedCodeKind::unknown},
        {token(R"({"sub":"u1"})"), ScannedCodeKind::unknown},
        {token(R"(["walkin_identity"])"), ScannedCodeKind::unknown},
        {token("not json"), ScannedCodeKind::unknown},
        {token(QByteArray("\xff\xfe{}", 4)), ScannedCodeKind::unknown},
        {"a." + payload(walkIn, QByteArray::Base64UrlEncoding), ScannedCodeKind::unknown},
        {token(walkIn) + ".extra", ScannedCodeKind::unknown},
        {"a.!!!!.c", ScannedCodeKind::unknown},
        {"a.abcde.c", ScannedCodeKind::unknown},
        {"a.é.c", ScannedCodeKind::unknown},
        {"", ScannedCodeKind::unknown},
        {"https://vorna.app/o/7", ScannedCodeKind::unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scannedCodeKind(c.code), c.kind) << c.code.toStdString();
    EXPECT_EQ(scannedCodeKindName(ScannedCodeKind::walkInIdentity),
              "ScannedCodeKind.walkInIdentity");
    EXPECT_EQ(scannedCodeKindName(ScannedCodeKind::unknown), "ScannedCodeKind.unknown");
}

class WalkInScanPageTest : public CounterPageTest
{
protected:
    WalkInScanPageTest()
    {
        signInAs("owner");
        m_permissions.on(QStringLiteral("request"),
                         [this](const ordered_json &) { return m_grant; });
        m_permissions.on(QStringLiteral("status"),
                         [this](const ordered_json &) { return m_grant; });
        m_server.on("GET", "/v2/dealers/d1/counter-till",
                    ScriptedResponse::json(200, R"({"brands": []})"));
    }
    WalkInScanPage *open()
    {
        push(QStringLiteral("/WalkInScanPage"));
        auto *scan = page<WalkInScanPage>();
        EXPECT_TRUE(waitUntil([&] { return scan->errorText().has_value(); }));
        return scan;
    }

    FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    std::string m_grant = "granted";
};

TEST_F(WalkInScanPageTest, WithoutACameraTheErrorViewSaysSoInWordsAndThePhoneLeadsOn)
{
    WalkInScanPage *scan = open();
    EXPECT_EQ(scan->errorText(), "No camera found.");
    EXPECT_TRUE(scan->scanButton()->args().disabled);
    EXPECT_TRUE(scan->retryButton()->isVisible());
    EXPECT_FALSE(scan->isReady());

    QTest::mouseClick(scan->phoneButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page<CounterSalePage>() != nullptr; }));
    EXPECT_EQ(page<CounterSalePage>()->walkInCode(), std::nullopt);
    m_root->navigator->pop();
    ASSERT_TRUE(waitUntil([&] { return page<WalkInScanPage>() == scan; }));
    // Back from the till the camera is tried again.
    ASSERT_TRUE(waitUntil([&] { return m_permissions.callCount(QStringLiteral("request")) == 2; }));
}

TEST_F(WalkInScanPageTest, ARefusedCameraPermissionShowsItsOwnText)
{
    m_grant = "permanentlyDenied";
    WalkInScanPage *scan = open();
    EXPECT_EQ(scan->errorText(), "Camera permission is needed to scan.");
    ASSERT_NE(currentSnackBar(scan), nullptr);
    EXPECT_EQ(currentSnackBar(scan)->message(), "Camera permission is needed to scan.");
}

TEST_F(WalkInScanPageTest, ADecodedWalkInCodeOpensTheTillWithItAndOtherCodesSayWhatTheyAre)
{
    WalkInScanPage *scan = open();
    const struct
    {
        std::optional<QString> code;
        const char *message;
    } refused[] = {
        {token(R"({"purpose":"qr_delivery_verify"})"),
         "This is a delivery QR. Open the order in Dispatch and tap Complete delivery."},
        {QStringLiteral("a.b"), "This code isn't valid. Ask the customer to reopen their code."},
        {std::nullopt, "This QR code isn't valid."},
        {QString(), "This QR code isn't valid."},
    };
    for (const auto &c : refused) {
        launch(scan->handleScannedCode(c.code));
        AppRootStandIn::settle();
        ASSERT_NE(currentSnackBar(scan), nullptr);
        EXPECT_EQ(currentSnackBar(scan)->message(), c.message);
        EXPECT_EQ(page<WalkInScanPage>(), scan);
    }
    const QString walkIn = token(R"({"purpose":"walkin_identity"})");
    launch(scan->handleScannedCode(walkIn));
    ASSERT_TRUE(waitUntil([&] { return page<CounterSalePage>() != nullptr; }));
    EXPECT_EQ(page<CounterSalePage>()->walkInCode(), walkIn);
}

}  // namespace
}  // namespace vorna::test

namespace vorna::test {
namespace {

TEST_F(CounterPageTest, TheNewSaleCardIsOneButtonNamedAfterItsTitle)
{
    int taps = 0;
    auto *card = new NewSaleCard([&taps] { ++taps; }, &m_root->window);
    card->show();
    EXPECT_EQ(card->accessibleName(), "New sale");
    EXPECT_EQ(card->accessibleRole(), QAccessible::Button);
    QTest::mouseClick(card, Qt::LeftButton);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace vorna::test
