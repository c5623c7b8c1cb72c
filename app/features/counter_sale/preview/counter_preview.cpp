/*
 * Builds the widgets behind a set of named render targets, filled with fixed sample data.
 * registerCounterPreviews hands the names and buildCounterPreview to the registry, and the builder
 * picks the widget by name. Some targets are single sheets or cards made directly; the others run
 * the real page inside a CounterPagePreview, and the till also talks to a fake server that answers
 * its requests. Page targets are driven as a user would drive them, through cart, form and button
 * calls, and wait for loading and pricing between steps, so that the returned widget is already in
 * the state to be drawn.
 */
#include "counter_preview.h"

#include "features/counter_sale/counter_sale_routes.h"
#include "features/counter_sale/presentation/cubit/counter_sale_cubit.h"
#include "features/counter_sale/presentation/views/counter_checkout_panel.h"
#include "features/counter_sale/presentation/views/counter_lent_sheet.h"
#include "features/counter_sale/presentation/views/counter_receipt_sheet.h"
#include "features/counter_sale/presentation/views/counter_sale_page.h"
#include "features/counter_sale/presentation/views/walk_in_scan_page.h"
#include "features/insurance_capture/insurance_capture_routes.h"
#include "features/insurance_capture/presentation/insurance_document_capture_page.h"
#include "features/insurance_capture/presentation/insurance_document_cubit.h"
#include "features/order/api/order_v2_model.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/new_sale_card.h"
#include "core/frame/qr_code_view.h"
#include "core/openers/picture_picker.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "fake_active_role.h"
#include "fake_platform_server.h"
#include "features/counter_sale/api/counter_sale_routes.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// The answer to the till request, with several names in Nepali when asked. tillPreview depends on
// some entries: it puts a half refill of b1 and a new cylinder of b2 in the cart, so those brands
// must go on selling them, and it types the first regular's phone. The rest gives variety, such as
// b3 with a full count of 0 and a last regular without a name.
ordered_json tillFixture(bool nepali)
{
    const auto brand = [](const char *id, const char *name, int full, bool half, bool fresh) {
        return ordered_json{{"brandId", id},
                            {"brandName", name},
                            {"full", full},
                            {"sellsHalf", half},
                            {"sellsNew", fresh}};
    };
    return {{"brands",
             {brand("b1", nepali ? "नेपाल ग्यास" : "Nepal Gas", 24, true, true),
              brand("b2", nepali ? "सगरमाथा ग्यास" : "Sagarmatha Gas", 9, false, true),
              brand("b3", "Everest LP Gas", 0, true, false),
              brand("b4", nepali ? "हिमालयन ग्यास उद्योग" : "Himalayan Gas Udhyog", 3, false, false),
              brand("b5", "Kamdhenu", 12, true, true), brand("b6", "Prabhu Gas", 7, false, false)}},
            {"regulars",
             {{{"phone", "9812345678"}, {"name", nepali ? "सीता श्रेष्ठ" : "Sita Shrestha"}},
              {{"phone", "9801112222"}, {"name", nepali ? "राम" : "Ram"}},
              {{"phone", "9745556666"}}}},
            {"canLend", true}};
}

// The platform's server for the till's requests, serving the target's environment.
class CounterPreviewPlatform final
{
public:
    CounterPreviewPlatform(bool nepali, PreviewEnvironment &environment)
    {
        // The storage is filled and the environment pointed at this server before any page exists,
        // because the till sends its request once it is opened.
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setIsFirstRun();
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        // The d1 in the path must match the linkedTo of the role in CounterPagePreview; with
        // another dealer the till would ask for a path that has no answer here.
        m_server.on("GET", "/v2/dealers/d1/counter-till",
                    test::ScriptedResponse::json(
                        200, QByteArray::fromStdString(tillFixture(nepali).dump())));
        m_server.onRequest("POST", "/v2/orders/walk-in", [](const test::RecordedRequest &request) {
            // The body is const, so reading a key that is not there is undefined in
            // nlohmann::json: a request must carry lines, each with a kind and a qty.
            const ordered_json body = ordered_json::parse(request.body.toStdString());
            ordered_json lines = ordered_json::array();
            qint64 total = 0;
            for (const ordered_json &line : body["lines"]) {
                // A kind that is neither of the two named ones is priced as a full refill.
                const qint64 each = line["kind"] == "new_cylinder"  ? 5200
                                    : line["kind"] == "half_refill" ? 950
                                                                    : 1900;
                const qint64 sum = each * line["qty"].get<qint64>();
                total += sum;
                // The reply line starts as a copy of the request's line, so its kind and quantity
                // come back unchanged beside the added lineTotal.
                ordered_json priced = line;
                priced["lineTotal"] = sum;
                lines.push_back(priced);
            }
            // The charge of 150 is added once per quote, whatever the lines are. Two refills, one
            // half refill and one new cylinder give 3800 + 950 + 5200 = 9950, so the grand total
            // is 10100.
            return test::ScriptedResponse::json(
                200, QByteArray::fromStdString(ordered_json{
                         {"dealerId", "d1"},
                         {"lines", lines},
                         {"totals", {{"grandTotal", total + 150}, {"exchangeCharge", 150}}}}
                                                   .dump()));
        });
    }

private:
    test::FakePlatformServer m_server;
};

// A photographed paper: a cream page with lines of text on a dark desk.
QString fixtureDocumentPicture(const PreviewEnvironment &environment)
{
    const QString path = environment.filePath(QStringLiteral("beema.png"));
    QImage image(900, 1200, QImage::Format_RGB32);
    image.fill(QColor(40, 34, 30));
    QPainter painter(&image);
    painter.fillRect(QRect(90, 80, 720, 1040), QColor(246, 240, 226));
    painter.setPen(QPen(QColor(90, 90, 110), 6));
    for (int y = 200; y < 1000; y += 60)
        painter.drawLine(150, y, y % 120 ? 700 : 560, y);
    // Painting must be finished before the image is saved.
    painter.end();
    image.save(path, "PNG");
    return path;
}

// A picture of a delivery QR, as a customer's phone shows it, for the scan page to read.
QString fixtureDeliveryQrPicture(const PreviewEnvironment &environment)
{
    // Base64url without the trailing "=" is how a JSON web token writes its parts. The payload
    // becomes the middle one of three parts joined by dots; the last part is fixed text and is not
    // computed from it.
    const QByteArray payload =
        QByteArray(R"({"purpose":"qr_delivery_verify","orderId":"o1"})")
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QrCodeView code(QStringLiteral("eyJhbGciOiJIUzI1NiJ9.%1.c2ln").arg(QLatin1String(payload)),
                    320);
    // The widget is never shown or laid out, so it needs a size of its own before grab() can draw
    // it.
    code.resize(code.sizeHint());
    const QString path = environment.filePath(QStringLiteral("delivery_qr.png"));
    code.grab().toImage().save(path, "PNG");
    return path;
}

// Hosts one real page, opened by its route, and gives it the objects it looks up in the provider
// scope. The same host serves the till, the scan page and the insurance capture.
class CounterPagePreview final : public QWidget
{
public:
    CounterPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                       QWidget *parent)
        : QWidget(parent)
    {
        // The scope and the routes are filled before open(), which creates the page and needs
        // both. The role is provided as ActiveRole, so that a lookup by that type finds the fake.
        ProviderScope &scope = ProviderScope::of(this);
        scope.provide(&m_documents);
        scope.provide<ActiveRole>(&m_role);
        addCounterSaleRoutes(m_pages.routes());
        addInsuranceCaptureRoutes(m_pages.routes());
        m_pages.open(this, location, std::move(extra), options);
    }

    template <typename Page> Page *page() const { return m_pages.page<Page>(); }

    // Lets the till load and price its cart.
    void settle(const std::function<bool()> &done) const
    {
        // Nothing is returned, so a caller cannot tell whether done became true or the wait ran
        // out. The ten rounds of events afterwards let updates queued by the last change take
        // effect.
        settleUntil(done, 3000);
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }

private:
    InsuranceDocumentCubit m_documents;
    // The pictures show a dealer's owner.
    test::FakeActiveRole m_role{{.type = UserType::business, .linkedTo = QStringLiteral("d1")}};
    PreviewNavigator m_pages;
};

QWidget *capturePreview(bool chosen, const RenderOptions &options, QWidget *host)
{
    auto *preview =
        new CounterPagePreview(kInsuranceDocumentCaptureRoute.path(),
                               InsuranceDocumentCaptureArgs{.docType = "beema"}, options, host);
    if (chosen) {
        const QString picture = fixtureDocumentPicture(PreviewEnvironment::of(host));
        // The chooser is replaced before the button is pressed, so the press gets this path at
        // once and no file dialog opens. The lambda holds its own copy of the path.
        setPictureChooser([picture](QWidget *) -> QCoro::Task<QString> { co_return picture; });
        // Calls the button's own callback, so the page takes the same path as after a click.
        preview->page<InsuranceDocumentCapturePage>()->chooseButton()->args().onPressed();
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        // Takes the fixed picture away again, after the events that deliver it have run, so that
        // it does not reach targets built later.
        setPictureChooser({});
    }
    return preview;
}

// The till with a cart of two refills, a half refill and a new cylinder, priced; the
// checkout in the payment mode of the target, and on a narrow window in its sheet.
QWidget *tillPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment keeps the fake server alive after this function returns, while the page may
    // still send requests. It must be in place before the page is made on the next line.
    environment.keep(std::make_unique<CounterPreviewPlatform>(
        options.language == QLatin1String("ne"), environment));
    auto *preview = new CounterPagePreview(kCounterSaleRoute.path(), {}, options, host);
    auto *page = preview->page<CounterSalePage>();
    // The size is set before the sheet is opened, because the page chooses between the side panel
    // and the charge bar by its width.
    preview->resize(options.size);
    page->resize(options.size);
    // The cart is filled only once the till has loaded, since the brands come with that answer.
    preview->settle([page] { return page->cubit().loaded() != nullptr; });
    CounterSaleCubit &cubit = page->cubit();
    cubit.add(QStringLiteral("b1"), QStringLiteral("refill_exchange"), 2);
    // The lending cart holds refills only, from two brands; the other targets add a half refill
    // and a new cylinder.
    if (target == QLatin1String("counter_checkout_lend")) {
        cubit.add(QStringLiteral("b5"), QStringLiteral("refill_exchange"));
        page->editForm([](CounterCheckoutForm &form) {
            form.payment = QStringLiteral("lend");
            form.phone = QStringLiteral("9812345678");
            form.deposit = QStringLiteral("2500");
        });
    } else {
        cubit.add(QStringLiteral("b1"), QStringLiteral("half_refill"));
        cubit.add(QStringLiteral("b2"), QStringLiteral("new_cylinder"));
    }
    if (target == QLatin1String("counter_checkout_khata"))
        page->editForm([](CounterCheckoutForm &form) {
            // The phone has nine digits here, one fewer than in the other targets, so the checkout
            // is drawn with a number still being typed.
            form.payment = QStringLiteral("credit");
            form.phone = QStringLiteral("981234567");
        });
    if (target == QLatin1String("counter_sale_page") ||
        target == QLatin1String("counter_checkout_sheet"))
        page->editForm([](CounterCheckoutForm &form) {
            form.phone = QStringLiteral("9812345678");
            form.name = QStringLiteral("Sita Shrestha");
            form.cashReceived = QStringLiteral("10000");
        });
    // A loaded state is not enough: the wait also needs a quote that is present and no longer
    // being fetched, or the picture could show the flame in place of the total.
    preview->settle([page] {
        const CounterSaleLoaded *state = page->cubit().loaded();
        return state && !state->quoting && state->quote;
    });
    if (target == QLatin1String("counter_checkout_sheet")) {
        page->openCheckout();
        // checkoutSheet() is null while no sheet is open, so it is tested first; a progress of 1
        // means that the sheet has finished sliding in.
        preview->settle(
            [page] { return page->checkoutSheet() && page->checkoutSheet()->progress() >= 1; });
    }
    return preview;
}

OrderV2Model receiptFixture(bool nepali)
{
    // The amounts must add up: the line of 3800 and the exchange charge of 50 make 3850, which is
    // also the total that buildCounterPreview passes to the receipt sheet beside this order.
    return OrderV2Model::fromMap(
        ordered_json{{"_id", "o9"},
                     {"orderNumber", "VOR-2603-01042"},
                     {"dealerNameSnapshot", nepali ? "सगरमाथा ग्यास सेवा" : "Sagarmatha Gas Sewa"},
                     {"lines",
                      {{{"kind", "refill_exchange"},
                        {"qty", 2},
                        {"lineTotal", 3800},
                        {"brandNameSnapshot", "Nepal Gas"}}}},
                     {"totals", {{"grandTotal", 3850}, {"exchangeCharge", 50}}},
                     {"placedAt", "2026-03-01T04:15:00Z"}});
}

}  // namespace

// Each name needs a way through buildCounterPreview: a branch of its own, or the counter_ prefix,
// which leads to the till.
QStringList counterPreviewTargets()
{
    return {
        QStringLiteral("insurance_capture_page"), QStringLiteral("insurance_capture_page_chosen"),
        QStringLiteral("counter_sale_page"),      QStringLiteral("counter_checkout_khata"),
        QStringLiteral("counter_checkout_lend"),  QStringLiteral("counter_checkout_sheet"),
        QStringLiteral("counter_receipt_sheet"),  QStringLiteral("counter_lent_sheet"),
        QStringLiteral("walk_in_scan_page"),      QStringLiteral("walk_in_scan_picture"),
        QStringLiteral("new_sale_card")};
}

QWidget *buildCounterPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    if (target == QLatin1String("insurance_capture_page"))
        return capturePreview(false, options, host);
    if (target == QLatin1String("insurance_capture_page_chosen"))
        return capturePreview(true, options, host);
    // The order, the cash and the total are given directly, with no server or page. Cash of 4000
    // against 3850 leaves 150 to hand back.
    if (target == QLatin1String("counter_receipt_sheet"))
        return new CounterReceiptSheet({.order = receiptFixture(options.language == "ne"),
                                        .onKhata = false,
                                        .cashReceived = 4000,
                                        .total = 3850,
                                        .agentNote = true},
                                       host);
    if (target == QLatin1String("counter_lent_sheet"))
        return new CounterLentSheet(
            {.count = 3, .deposit = 7500, .gasPrice = 2600, .gasOnKhata = true}, host);
    if (target == QLatin1String("new_sale_card"))
        return new NewSaleCard([] {}, host);
    if (target == QLatin1String("walk_in_scan_page")) {
        auto *preview = new CounterPagePreview(kWalkInScanRoute.path(), {}, options, host);
        // Starting the camera ends in an error text on this page, so that text is the sign that it
        // has come to rest.
        preview->settle(
            [preview] { return preview->page<WalkInScanPage>()->errorText().has_value(); });
        return preview;
    }
    // A chosen picture of a delivery QR, read and refused.
    if (target == QLatin1String("walk_in_scan_picture")) {
        auto *preview = new CounterPagePreview(kWalkInScanRoute.path(), {}, options, host);
        auto *page = preview->page<WalkInScanPage>();
        // The snack bar takes its place in the window as it is when the snack shows.
        preview->window()->resize(options.size);
        preview->resize(options.size);
        // Waits for the page's own camera start to end, so that it does not change the page while
        // the picture is read.
        preview->settle([page] { return page->errorText().has_value(); });
        const QString picture = fixtureDeliveryQrPicture(PreviewEnvironment::of(host));
        setPictureChooser([picture](QWidget *) -> QCoro::Task<QString> { co_return picture; });
        page->pictureButton()->args().onPressed();
        // Both tests are needed: the page is not busy before the reading starts either, and it
        // stops being busy just before the snack is shown.
        preview->settle([page] { return !page->isBusy() && currentSnackBar(page); });
        setPictureChooser({});
        return preview;
    }
    // Must stay below the exact matches: counter_receipt_sheet and counter_lent_sheet also begin
    // with this prefix and would otherwise open the till. Any other counter_ name gets the till
    // with the default cart.
    if (target.startsWith(QLatin1String("counter_")))
        return tillPreview(target, options, host);
    // A name that matches nothing gives null, so a caller has to check the result.
    return nullptr;
}

void registerCounterPreviews(RenderTargetRegistry &registry)
{
    registry.add(counterPreviewTargets(), buildCounterPreview);
    // These names repeat entries of counterPreviewTargets(), so a renamed target has to be changed
    // in both places and in the builder.
    registry.showInSheet({QStringLiteral("counter_checkout_sheet"),
                          QStringLiteral("counter_receipt_sheet"),
                          QStringLiteral("counter_lent_sheet")});
}

}  // namespace vorna::render
