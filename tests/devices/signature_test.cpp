// The stored signature through its route, page, holder and repository against the fake
// server.
#include "features/signature/api/signature_repository.h"
#include "features/signature/presentation/my_signature_page.h"
#include "features/signature/presentation/signature_pad.h"
#include "features/signature/presentation/signature_pad_controller.h"
#include "features/signature/presentation/stored_signature_view.h"
#include "features/signature/signature_routes.h"

#include "core/frame/vorna_text_button.h"
#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>


namespace vorna::test {
namespace {

// Encodes in memory. The buffer writes straight into png, so the bytes are complete once save
// returns.
QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The file part of a multipart body.
QImage uploadedImage(const QByteArray &body)
{
    // The image starts at the first bytes of the PNG signature and ends before the last line break
    // followed by dashes, which opens the closing boundary. Searching from the end keeps the same
    // bytes inside the image data from cutting it short. This relies on the file being the last
    // part.
    const qsizetype start = body.indexOf("\x89PNG");
    const qsizetype end = body.lastIndexOf("\r\n--");
    // Covers a body without an image or without a boundary: both give a null image.
    if (start < 0 || end < start)
        return {};
    return QImage::fromData(body.mid(start, end - start), "PNG");
}

// Borrows the status and body handling of the JSON answer, then replaces the headers so that the
// type is image/png. The bytes are not checked, so a plain word can stand for a picture where only
// the transfer matters.
ScriptedResponse pngAnswer(const QByteArray &png)
{
    ScriptedResponse answer = ScriptedResponse::json(200, png);
    answer.headers = {{"Content-Type", "image/png"}};
    return answer;
}

// Sends a press, a move for each further point and a release straight to the pad, so points
// outside its bounds reach it too. The list must not be empty; a single point is a click without
// movement, which draws a dot.
void drag(QWidget *pad, const std::vector<QPointF> &points)
{
    auto send = [pad](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, pad->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(pad, &event);
    };
    send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
    for (size_t i = 1; i < points.size(); ++i)
        send(QEvent::MouseMove, points[i], Qt::LeftButton);
    // By the time of the release the left button is no longer held, hence no buttons in the state.
    send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
}

// Holds a signed-in window with the signature route. Tests script the first GET before calling
// open, since opening the page reads the stored signature.
class SignatureTest : public AppFixture
{
protected:
    SignatureTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addSignatureRoutes(m_root->routes);
        m_root->window.resize(800, 900);
        m_root->window.show();
    }
    ~SignatureTest() override
    {
        // Takes the window down while the base fixture's server and clock are still there for
        // whatever settles afterwards.
        m_root.reset();
        AppRootStandIn::settle();
    }
    MySignaturePage *page() const
    {
        return qobject_cast<MySignaturePage *>(m_root->navigator->currentPage());
    }
    // Returns once the first read is over. An assertion in a helper ends only the helper, so a
    // time-out is recorded here but the calling test carries on.
    void open()
    {
        m_root->open(kMySignatureRoute.path());
        ASSERT_TRUE(waitUntil([this] { return page() && !page()->cubit().state().loading; }));
    }
    // Returns copies of the uploads alone, so a test can count saves apart from reads and
    // removals.
    QList<RecordedRequest> puts() const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == "PUT" && request.path == "/v2/me/signature")
                found << request;
        }
        return found;
    }
    static void press(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

// Only a 404 means that there is no signature. A 500 must throw, or a server failure would look
// like an empty signature and invite the user to draw a new one. The bytes come back undecoded, as
// "stored" is no image.
TEST_F(SignatureTest, FetchGivesTheStoredBytesOrNoneWhenTheServerHoldsNone)
{
    const SignatureRepository signatures;
    m_server.on("GET", "/v2/me/signature", ScriptedResponse::json(404, "{}"));
    EXPECT_EQ(runTask(signatures.fetch()), std::nullopt);
    m_server.on("GET", "/v2/me/signature", pngAnswer("stored"));
    EXPECT_EQ(runTask(signatures.fetch()), QByteArray("stored"));
    m_server.on("GET", "/v2/me/signature", ScriptedResponse::json(500, "{}"));
    EXPECT_THROW(runTask(signatures.fetch()), ApiException);
}

TEST_F(SignatureTest, NoSignatureOpensThePadAndOneClickStoresATransparentDot)
{
    // The first answer serves the opening of the page, the second a read after the save.
    m_server.onSequence("GET", "/v2/me/signature",
                        {ScriptedResponse::json(404, "{}"), pngAnswer("stored")});
    m_server.on("PUT", "/v2/me/signature", ScriptedResponse::json(200, "{}"));
    open();
    MySignaturePage *signature = page();
    // With nothing stored the page goes straight to drawing. The 404 is not shown as an error,
    // there is nothing for cancel to return to, and an empty pad can be neither saved nor cleared.
    EXPECT_TRUE(signature->cubit().state().drawing);
    EXPECT_TRUE(signature->errorText()->isHidden());
    EXPECT_TRUE(signature->cancelButton()->isHidden());
    EXPECT_TRUE(signature->saveButton()->args().disabled);
    EXPECT_TRUE(signature->clearButton()->args().disabled);

    drag(signature->padWidget(), {QPointF(100, 100)});
    EXPECT_FALSE(signature->saveButton()->args().disabled);
    press(signature->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !signature->cubit().state().drawing; }));

    ASSERT_EQ(puts().size(), 1);
    const QByteArray body = puts().front().body;
    EXPECT_TRUE(body.contains("name=\"file\"; filename=\"signature.png\""));
    EXPECT_TRUE(body.contains("Content-Type: image/png"));
    const QImage dot = uploadedImage(body);
    // A single point has no extent, so the 32 pixels come from the margin on both sides of it, at
    // two pixels to a unit. That puts the ink in the middle, at pixel 16, and leaves the corner
    // transparent.
    EXPECT_EQ(dot.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(dot.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(dot.pixel(16, 16)), 0);
    // A successful save empties the pad and switches to the stored view; changed is what the page
    // later reports to its caller.
    EXPECT_TRUE(signature->pad()->isEmpty());
    EXPECT_FALSE(signature->storedView()->isHidden());
    EXPECT_TRUE(signature->cubit().state().changed);
}

TEST_F(SignatureTest, AStrokeDraggedPastTheBoxSavesOnlyWhatTheBoxShows)
{
    m_server.on("GET", "/v2/me/signature", ScriptedResponse::json(404, "{}"));
    m_server.on("PUT", "/v2/me/signature", ScriptedResponse::json(200, "{}"));
    open();
    SignaturePad *pad = page()->padWidget();
    const qreal width = pad->width();
    // The last two points lie 300 units right of the pad and the final one far below it. Uncut,
    // the stroke alone would span width + 280 units.
    drag(pad, {QPointF(20, 100), QPointF(width / 2, 120), QPointF(width + 300, 140),
               QPointF(width + 300, 900)});
    press(page()->saveButton());
    ASSERT_TRUE(waitUntil([&] { return puts().size() == 1; }));
    const QImage saved = uploadedImage(puts().front().body);
    // At two pixels to a unit, an image cut to the box can be no wider or higher than twice the
    // box.
    EXPECT_LE(saved.width(), int(width * 2));
    EXPECT_LE(saved.height(), SignaturePad::kHeight * 2);
}

TEST_F(SignatureTest, AHugeDrawingIsScaledToTheLargestImageNotCut)
{
    // The controller needs no page; it only has to know its box before the strokes come.
    SignaturePadController controller;
    controller.setBox(QSizeF(3000, 220));
    controller.start(QPointF(0, 0));
    controller.add(QPointF(3000, 220));
    const QImage image = QImage::fromData(controller.toPng(), "PNG");
    // At two pixels to a unit this stroke would need at least 6000 pixels across, so the limit on
    // the longer side decides the width.
    EXPECT_EQ(image.width(), SignaturePadController::kMaxImageSide);
    // The stroke's far end is still drawn: the picture was scaled, not cut.
    EXPECT_GT(qAlpha(image.pixel(image.width() - 2, image.height() - 2)), 0);
}

// The PNG is painted in pieces; it must hold what the strokes paint in one pass: loops that
// cross themselves and each other over many pieces, a dot, and a drawing cut by the box.
TEST_F(SignatureTest, ThePngHoldsThePixelsOfTheStrokesPaintedInOnePass)
{
    using Stroke = SignaturePadController::Stroke;
    // The two different periods make the path cross itself while it drifts right. It spans roughly
    // 29 to 458 across and 40 to 180 down.
    Stroke loops;
    for (int i = 0; i < 3000; ++i)
        loops.emplace_back(60 + i * 0.12 + 40 * std::cos(i / 25.0), 110 + 70 * std::sin(i / 19.0));
    Stroke across;
    for (int i = 0; i < 400; ++i)
        across.emplace_back(30 + i, 40 + i * 0.4);
    const struct
    {
        // The first box holds the whole drawing. The second cuts it on the right and at the
        // bottom, as the strokes reach past 300 and 150.
        QSizeF box;
        bool cut;
    } cases[] = {{QSizeF(600, 240), false}, {QSizeF(300, 150), true}};
    for (const auto &drawing : cases) {
        SCOPED_TRACE(drawing.box.width());
        SignaturePadController controller;
        controller.setBox(drawing.box);
        // The middle stroke has one point, so the inner loop does not run and it stays a dot.
        for (const Stroke &stroke : {loops, Stroke{QPointF(250, 30)}, across}) {
            controller.start(stroke.front());
            for (size_t i = 1; i < stroke.size(); ++i)
                controller.add(stroke[i]);
        }
        const QImage png = QImage::fromData(controller.toPng(), "PNG");
        ASSERT_FALSE(png.isNull());

        // Finds the corner from which the PNG is laid out, starting from values larger than the
        // coordinates used. It reads the strokes the controller holds, not the ones passed in. The
        // dot at y = 30 is the topmost point here.
        QPointF topLeft(1e9, 1e9);
        for (const Stroke &stroke : controller.strokes()) {
            for (const QPointF &point : stroke)
                topLeft = QPointF(std::min(topLeft.x(), point.x()), std::min(topLeft.y(), point.y()));
        }
        QImage onePass(png.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it is cleared before anything is painted.
        onePass.fill(Qt::transparent);
        {
            // The block ends the painter before the pixels are read.
            QPainter painter(&onePass);
            painter.scale(2, 2);
            // Scaling comes first, so this shift is in drawing units: the top left point lands
            // kMargin units, or twice that in pixels, from each edge. The clip set next is then in
            // the coordinates of the box.
            painter.translate(QPointF(SignaturePadController::kMargin, SignaturePadController::kMargin)
                              - topLeft);
            if (drawing.cut)
                painter.setClipRect(QRectF(QPointF(0, 0), drawing.box));
            SignaturePadController::paintStrokes(painter, controller.strokes());
        }
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                inked += qAlpha(onePass.pixel(x, y)) > 0;
                differing += qAlpha(png.pixel(x, y)) != qAlpha(onePass.pixel(x, y));
            }
        }
        // Two blank images would also agree, so a minimum of inked pixels gives the comparison
        // below its meaning. Only the alpha is compared.
        EXPECT_GT(inked, 10000);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SignatureTest, AFailureClearsWhenTheNextSaveStartsAndBackTellsWhatChanged)
{
    m_server.on("GET", "/v2/me/signature", ScriptedResponse::json(404, "{}"));
    m_server.onSequence("PUT", "/v2/me/signature",
                        {ScriptedResponse::json(422, R"({"error": {"code": "invalidFile"}})"),
                         ScriptedResponse::json(200, "{}")});
    // A page underneath gives back somewhere to go. The signature page is pushed by hand, not
    // through open, because the test needs the task that yields its result.
    m_root->navigator->go(QStringLiteral("/ProbePage"));
    auto result = m_root->navigator->push(kMySignatureRoute);
    ASSERT_TRUE(waitUntil([this] { return page() && !page()->cubit().state().loading; }));
    MySignaturePage *signature = page();
    drag(signature->padWidget(), {QPointF(30, 30), QPointF(60, 60)});
    press(signature->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !signature->errorText()->isHidden(); }));
    // A refused save keeps the strokes and the drawing mode, so the second press sends the same
    // drawing.
    EXPECT_FALSE(signature->pad()->isEmpty());
    EXPECT_TRUE(signature->cubit().state().drawing);

    // Scripted only now, after the 404 of the opening. The pixels of this image are never set; it
    // only has to decode as a PNG.
    m_server.onSequence("GET", "/v2/me/signature", {pngAnswer(pngOf(QImage(4, 4, QImage::Format_ARGB32)))});
    press(signature->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !signature->cubit().state().drawing; }));
    EXPECT_TRUE(signature->errorText()->isHidden());

    m_root->navigator->back();
    // The pushed route completes with true because the second save changed the signature.
    EXPECT_EQ(runTask(std::move(result)), std::optional<bool>(true));
}

TEST_F(SignatureTest, RemovingGoesBackToThePadAndLeavingAfterDrawingOnlyReportsNoChange)
{
    // The page opens with a picture; the 404 is there for a read after the removal.
    m_server.onSequence("GET", "/v2/me/signature",
                        {pngAnswer(pngOf(QImage(4, 4, QImage::Format_ARGB32))),
                         ScriptedResponse::json(404, "{}")});
    m_server.on("DELETE", "/v2/me/signature", ScriptedResponse::json(200, "{}"));
    open();
    MySignaturePage *signature = page();
    EXPECT_FALSE(signature->storedView()->isHidden());
    press(signature->redrawButton());
    EXPECT_TRUE(signature->cubit().state().drawing);
    // Unlike on a first drawing, there is a stored signature to return to, so cancel is offered.
    // Using it leaves changed at false.
    EXPECT_FALSE(signature->cancelButton()->isHidden());
    press(signature->cancelButton());
    EXPECT_FALSE(signature->cubit().state().drawing);
    EXPECT_FALSE(signature->cubit().state().changed);

    press(signature->removeButton());
    // With the signature removed the page falls back to drawing, and cancel disappears again
    // because nothing is stored.
    ASSERT_TRUE(waitUntil([&] { return signature->cubit().state().drawing; }));
    EXPECT_TRUE(signature->cubit().state().changed);
    EXPECT_FALSE(signature->cubit().state().stored);
    EXPECT_TRUE(signature->cancelButton()->isHidden());
}

}  // namespace
}  // namespace vorna::test
