// The dealer's gas-buyers record with fixture data, answered by an in-process stand-in of the
// platform's server: a week of lines with the totals and a stored signature, and the record
// of a user linked to no dealer.
#include "features/noc_list/presentation/noc_list_page.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace vorna {
// Declared by hand, so a change to the function's parameters shows up here only when linking.
void addNocListRoutes(RouteTable &routes);
}  // namespace vorna

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// Builds the server's JSON answer: 12 lines that cycle through five customers, with only the names
// following the language.
QByteArray recordFixture(bool nepali)
{
    // The entry at index 2 is empty in all three arrays and goes with the who == 2 tests below, so
    // the position must change in all of these places together.
    const char *names[] = {"Sita Shrestha", "Ram Bahadur Thapa", "", "Gita Maharjan",
                           "Hari Prasad Adhikari"};
    const char *namesNe[] = {"सीता श्रेष्ठ", "राम बहादुर थापा", "", "गीता महर्जन",
                             "हरि प्रसाद अधिकारी"};
    const char *addresses[] = {"Kalimati-13, Kathmandu", "Pulchowk, Lalitpur", "",
                               "Balkhu, Kathmandu", "Sanepa-2, Lalitpur"};
    ordered_json rows = ordered_json::array();
    qint64 qty = 0;
    qint64 amount = 0;
    for (int i = 0; i < 12; ++i) {
        const int who = i % 5;
        const int count = 1 + i % 2;
        // The totals are summed from the same counts as the lines, so the two agree: six lines of
        // 1 and six of 2 make 18, and 18 times 1910 is 34380.
        qty += count;
        amount += count * 1910;
        rows.push_back({{"serial", i + 1},
                        {"businessDate", QStringLiteral("2025-03-%1").arg(1 + i / 2, 2, 10,
                                                                          QLatin1Char('0'))
                                             .toStdString()},
                        {"name", nepali ? namesNe[who] : names[who]},
                        {"address", addresses[who]},
                        {"phone", who == 2 ? "" : "98412345" + std::to_string(10 + i)},
                        {"qty", count},
                        {"rate", 1910},
                        {"amount", count * 1910},
                        {"signed", i % 3 == 0},
                        {"missingContact", who == 2}});
    }
    // The two mark flags must match the routes in buildNocListPreview(), which serves a picture
    // for the signature and none for the stamp.
    const ordered_json record = {{"rows", rows},
                                 {"totals", {{"qty", qty}, {"amount", amount}}},
                                 {"orderCount", 12},
                                 {"hasSignature", true},
                                 {"hasStamp", false},
                                 {"hasAddress", true}};
    return QByteArray::fromStdString(record.dump());
}

// A signature in ink on white, as a dealer photographs it.
QByteArray signaturePicture()
{
    QImage image(360, 120, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 40, 120), 5));
    QPainterPath stroke(QPointF(20, 90));
    stroke.cubicTo(80, 10, 120, 110, 180, 50);
    stroke.cubicTo(220, 20, 260, 100, 340, 40);
    painter.drawPath(stroke);
    // Drawing has to be finished before the image is saved, and the painter would otherwise stay
    // active until the function returns.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The record page above a blank page, once its first answer is in.
class NocListPreview final : public QWidget
{
public:
    NocListPreview(bool dealer, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
        , m_role({.type = UserType::business,
                  .linkedTo = dealer ? QStringLiteral("d1") : QString()})
    {
        // The role and the routes have to be in place before open() looks up the path.
        ProviderScope::of(this).provide<ActiveRole>(&m_role);
        addNocListRoutes(m_pages.routes());
        m_pages.open(this, kNocListRoute.path(), {}, options);
        // Waits for the cubit to leave its loading state. A missing page or cubit also ends the
        // wait, as there is then no state to watch.
        settleUntil(
            [this] {
                const auto *page = m_pages.page<NocListPage>();
                return !page || !page->cubit() ||
                       !page->cubit()->state().is<NocListLoading>();
            },
            3000);
        // The condition is never true, so this runs to its limit. It leaves time for work the
        // cubit's state does not report, such as the signature, which its tile fetches by itself.
        settleUntil([] { return false; }, 200);
    }

private:
    test::FakeActiveRole m_role;
    PreviewNavigator m_pages;
};

}  // namespace

QWidget *buildNocListPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment keeps the server, so it goes on answering after this function returns. Its
    // routes are set before the preview is built, because the preview's constructor already waits
    // for an answer; d1 in the paths is the dealer that constructor links.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/dealers/d1/noc-list",
              test::ScriptedResponse::json(200, recordFixture(options.language == u"ne")));
    server.on("GET", "/v2/dealers/d1/noc-marks/signature",
              test::ScriptedResponse::json(200, signaturePicture()));
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    // Any other target gives the page without a dealer, so the name compared here must stay the
    // same as the one registered below.
    return new NocListPreview(target == QLatin1String("noc_list_page"), options, host);
}

void registerNocListPreviews(RenderTargetRegistry &registry)
{
    registry.add({QStringLiteral("noc_list_page"), QStringLiteral("noc_list_page_no_dealer")},
                 buildNocListPreview);
}

}  // namespace vorna::render
