/*
 * Drives the feedback form and the overlay that hosts it through simulated taps and key presses,
 * and checks what reaches the receiver of the feedback. The form is tested alone against a fake
 * action that ends after 500 ms, and the overlay against one that takes text and picture and ends
 * after 200 ms. The delays run on a fake clock, so a test can look at the busy state, advance the
 * clock and then look at the outcome. Failing actions and a form deleted midway go down the same
 * path.
 */
#include "core/feedback/custom_feedback_form.h"
#include "core/feedback/feedback_canvas.h"
#include "core/feedback/feedback_overlay.h"
#include "core/feedback/feedback_texts.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/buttons/cus_button.h"
#include "fake_action.h"
#include "fake_clock.h"
#include "frame_fixture.h"
#include "run_task.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace vorna;
using namespace std::chrono_literals;

// Members are built in the order they stand and destroyed in reverse, so the clock exists before
// the window and the fake action and outlives them both. A mounted form is a child of the window,
// which deletes it unless a test has done so already.
class FeedbackForm : public testing::Test
{
protected:
    // The window serves first as the builder's context and then as the parent: mount() gives the
    // form the window's whole rectangle and shows it, so the simulated input below goes to a
    // visible form.
    CustomFeedbackForm *mountForm(QScrollArea *scroll = nullptr)
    {
        auto *form = customFeedbackBuilder(&m_host.window(), m_overlay.callback(), scroll);
        return m_host.mount(form);
    }

    test::FakeClock m_clock;
    test::FrameHost m_host;
    // The overlay's side: takes the text in 500 ms.
    test::FakeAction<QString> m_overlay{500ms};
};

TEST_F(FeedbackForm, TappingSubmitTwiceQuicklySendsTheTextOnce)
{
    CustomFeedbackForm *form = mountForm();
    EXPECT_EQ(form->field()->objectName(), QStringLiteral("text_input_field"));
    EXPECT_EQ(form->submitButton()->objectName(), QStringLiteral("submit_feedback_button"));
    QTest::keyClicks(form->field(), QStringLiteral("Map is blank"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // The clock has not moved since the first tap, so this one arrives while the first hand-over
    // is still pending.
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // Comparing the whole list catches a second call as well as a wrong text.
    EXPECT_EQ(m_overlay.arguments<0>(), QStringList{QStringLiteral("Map is blank")});
    EXPECT_TRUE(form->isSubmitting());
    // Busy: it takes no tap and shows the burning flame in place of its label.
    EXPECT_FALSE(form->submitButton()->hasAction());
    EXPECT_TRUE(form->submitButton()->args().busy);
    EXPECT_TRUE(form->submitButton()->isFlameRunning());
    // The flame hides the label while busy, so the accessible name has to go on saying what the
    // button is.
    EXPECT_EQ(form->submitButton()->accessibleName(), QStringLiteral("Submit"));

    // Exactly the delay of the fake action, so the hand-over ends within this step.
    m_clock.advance(500ms);
    EXPECT_FALSE(form->isSubmitting());
    EXPECT_TRUE(form->submitButton()->hasAction());
    EXPECT_FALSE(form->submitButton()->isFlameRunning());
}

TEST_F(FeedbackForm, AFailedHandOverReenablesTheButtonKeepsTheTextAndRethrows)
{
    CustomFeedbackForm *form = mountForm();
    m_overlay.setFailing(true);
    QTest::keyClicks(form->field(), QStringLiteral("Wrong total"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    m_clock.advance(500ms);
    // A failed hand-over ends the busy state just as a good one does, and the text stays in the
    // field, so the user can tap again without retyping.
    EXPECT_TRUE(form->submitButton()->hasAction());
    EXPECT_EQ(form->field()->toPlainText(), QStringLiteral("Wrong total"));

    // The submit action itself passes the failure on; an empty text is handed over too.
    form->field()->clear();
    // The task is kept while the clock passes the 500 ms. Its exception is stored in it and comes
    // out when runTask takes the result, not at this call.
    QCoro::Task<void> submitting = form->submit();
    m_clock.advance(500ms);
    EXPECT_THROW(test::runTask(std::move(submitting)), std::runtime_error);
    // The earlier tap is recorded too, so last() picks the second call. QString() equals an empty
    // string whether null or not.
    EXPECT_EQ(m_overlay.arguments<0>().last(), QString());
    EXPECT_FALSE(form->isSubmitting());
}

TEST_F(FeedbackForm, AFormRemovedWhileSubmittingIsLeftAlone)
{
    CustomFeedbackForm *form = mountForm();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // The hand-over is still pending here. When the clock reaches 500 ms the submit has to end
    // without touching the deleted form or its button.
    delete form;
    m_clock.advance(500ms);
    // Shows that the tap did start a hand-over; without this the test would also pass with nothing
    // pending at the deletion.
    EXPECT_EQ(m_overlay.callCount(), 1u);
}

TEST_F(FeedbackForm, ReturnEndsEditingAndTheOverlayScrollAreaIsUsed)
{
    auto *scroll = new QScrollArea;
    CustomFeedbackForm *form = mountForm(scroll);
    // Together with the next line this fixes the nesting: the field lies inside the given scroll
    // area, which lies inside the form. As a descendant of the form, the scroll area is deleted
    // with it.
    EXPECT_TRUE(scroll->isAncestorOf(form->field()));
    EXPECT_TRUE(form->isAncestorOf(scroll));
    form->field()->setFocus();
    QTest::keyClicks(form->field(), QStringLiteral("one"));
    QTest::keyClick(form->field(), Qt::Key_Return);
    // QPlainTextEdit by itself would put a line break into the text on Return; here the text must
    // stay as it was typed.
    EXPECT_EQ(form->field()->toPlainText(), QStringLiteral("one"));
    EXPECT_EQ(form->description()->text(), QStringLiteral("Please write your feedback below."));
    // QLabel guesses the format by default; plain text keeps a translated sentence from being read
    // as markup.
    EXPECT_EQ(form->description()->textFormat(), Qt::PlainText);
}

TEST(FeedbackTexts, EnglishNepaliAndEnglishForOtherLanguages)
{
    const FeedbackTexts en = FeedbackTextsEn();
    EXPECT_EQ(en.submitButtonText, QStringLiteral("Submit"));
    EXPECT_EQ(en.navigateButtonText, QStringLiteral("Navigate"));
    EXPECT_EQ(en.drawButtonText, QStringLiteral("Draw"));
    EXPECT_EQ(en.feedbackDescriptionText, QStringLiteral("Please write your feedback below."));
    const FeedbackTexts ne = FeedbackTextsNe();
    EXPECT_EQ(ne.submitButtonText, QStringLiteral("पेश गर्नुहोस्"));
    EXPECT_EQ(ne.navigateButtonText, QStringLiteral("नेभिगेट गर्नुहोस्"));
    EXPECT_EQ(ne.drawButtonText, QStringLiteral("कोर्नुहोस्"));
    EXPECT_TRUE(ne.feedbackDescriptionText.endsWith(QLatin1Char('|')));

    EXPECT_EQ(FeedbackTextsDelegate::load(QLocale(QStringLiteral("en"))), en);
    // The region plays no part: ne_NP loads the same texts as ne. Hindi, below, gets English
    // although it shares the script of Nepali.
    EXPECT_EQ(FeedbackTextsDelegate::load(QLocale(QStringLiteral("ne_NP"))), ne);
    EXPECT_EQ(FeedbackTextsDelegate::load(QLocale(QStringLiteral("hi"))), en);
    EXPECT_EQ(FeedbackTextsDelegate::load(QLocale(QStringLiteral("de"))), en);

    test::FrameHost host(QStringLiteral("maroon"), QStringLiteral("ne"));
    // Nothing has provided texts yet, so they come from the Nepali locale of the host.
    EXPECT_EQ(FeedbackTexts::of(&host.window()), ne);
    FeedbackTexts provided = en;
    provided.submitButtonText = QStringLiteral("Send");
    ProviderScope::of(&host.window()).provide(&provided);
    // "Send" is in neither language, so it can come only from the provided object, which wins over
    // the locale.
    EXPECT_EQ(FeedbackTexts::of(&host.window()).submitButtonText, QStringLiteral("Send"));
}

}  // namespace

namespace {

using namespace vorna;
using namespace std::chrono_literals;

// Puts an overlay over a plain white application widget, so the colours of the sent picture are
// known in advance. The sender waits 200 ms on the fake clock, which leaves room to check the
// overlay before and after the end of a send.
class FeedbackOverlayTest : public testing::Test
{
protected:
    FeedbackOverlayTest()
    {
        m_app = new QWidget;
        // A plain child widget does not fill its own background. With the fill on and a white
        // palette, the screenshot is white wherever nothing is drawn, which the pixel checks rely
        // on.
        m_app->setAutoFillBackground(true);
        QPalette palette = m_app->palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_app->setPalette(palette);
        m_overlay = m_host.mount(new FeedbackOverlay(
            {.child = m_app, .locale = QLocale(QStringLiteral("en")), .pixelRatio = 3}));
    }

    FeedbackOverlay::FeedbackHandler handler() { return m_sender.callback(); }

    test::FakeClock m_clock;
    test::FrameHost m_host;
    QWidget *m_app = nullptr;
    FeedbackOverlay *m_overlay = nullptr;
    // Sends the text and the picture in 200 ms.
    test::FakeAction<QString, QByteArray> m_sender{200ms};
};

TEST_F(FeedbackOverlayTest, OpensInDrawModeOnAScreenshotAtPixelRatioThree)
{
    EXPECT_FALSE(m_overlay->isOpen());
    m_overlay->showFeedback(handler());
    EXPECT_TRUE(m_overlay->isOpen());
    EXPECT_EQ(m_overlay->mode(), FeedbackOverlay::Mode::draw);
    // The ratio is passed in by the fixture: an application of 100 × 50 would give a picture of
    // 300 × 150.
    EXPECT_EQ(m_overlay->screenshot().size(), m_app->size() * 3);
    EXPECT_TRUE(m_overlay->modeButton(FeedbackOverlay::Mode::draw)->args().checked);
    EXPECT_FALSE(m_overlay->modeButton(FeedbackOverlay::Mode::navigate)->args().checked);
    EXPECT_EQ(m_overlay->modeButton(FeedbackOverlay::Mode::draw)->args().label,
              QStringLiteral("Draw"));
    EXPECT_EQ(m_overlay->modeButton(FeedbackOverlay::Mode::navigate)->args().label,
              QStringLiteral("Navigate"));

    // Navigate hands the live application back; Draw freezes it again.
    QTest::mouseClick(m_overlay->modeButton(FeedbackOverlay::Mode::navigate), Qt::LeftButton);
    EXPECT_EQ(m_overlay->mode(), FeedbackOverlay::Mode::navigate);
    EXPECT_TRUE(m_overlay->modeButton(FeedbackOverlay::Mode::navigate)->args().checked);
    EXPECT_FALSE(m_overlay->modeButton(FeedbackOverlay::Mode::draw)->args().checked);
    EXPECT_FALSE(m_overlay->canvas()->isVisible());
    QTest::mouseClick(m_overlay->modeButton(FeedbackOverlay::Mode::draw), Qt::LeftButton);
    EXPECT_TRUE(m_overlay->canvas()->isVisible());
}

TEST_F(FeedbackOverlayTest, SubmitSendsTheTextAndTheDrawingThenCloses)
{
    m_overlay->showFeedback(handler());
    FeedbackCanvas *canvas = m_overlay->canvas();
    const QPoint centre = canvas->rect().center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, centre);
    QTest::mouseMove(canvas, centre + QPoint(20, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, centre + QPoint(20, 0));
    // Must stop the test on failure, since front() is called on the strokes further down.
    ASSERT_EQ(canvas->strokes().size(), 1);

    QTest::keyClicks(m_overlay->form()->field(), QStringLiteral("Here"));
    QTest::mouseClick(m_overlay->form()->submitButton(), Qt::LeftButton);
    // The sender holds both arguments from the tap on, so the picture can be read before the clock
    // moves.
    ASSERT_EQ(m_sender.arguments<0>(), QStringList{QStringLiteral("Here")});
    const QImage sent = QImage::fromData(m_sender.arguments<1>().front(), "PNG");
    EXPECT_EQ(sent.size(), m_app->size() * 3);
    // The stroke crosses the middle of the application: red there, white elsewhere.
    const QPointF mark = canvas->strokes().front().front() * 3;
    // Stroke points are in canvas coordinates and the picture has three pixels to each, so a
    // stroke that starts at (100, 80) is sampled at (300, 240).
    EXPECT_EQ(QColor(sent.pixel(mark.toPoint())).rgb(), VornaColors::danger.rgb());
    EXPECT_EQ(QColor(sent.pixel(2, 2)).rgb(), QColor(Qt::white).rgb());
    // Closing waits for the sender: the overlay is still open at 0 ms and gone after 200.
    EXPECT_TRUE(m_overlay->isOpen());
    m_clock.advance(200ms);
    EXPECT_FALSE(m_overlay->isOpen());
}

TEST_F(FeedbackOverlayTest, AFailedSendKeepsTheOverlayOpen)
{
    m_sender.setFailing(true);
    m_overlay->showFeedback(handler());
    QTest::keyClicks(m_overlay->form()->field(), QStringLiteral("Again"));
    QTest::mouseClick(m_overlay->form()->submitButton(), Qt::LeftButton);
    m_clock.advance(200ms);
    // The overlay closes on success alone; after a failure it stays, with the text and a working
    // button for another try.
    EXPECT_TRUE(m_overlay->isOpen());
    EXPECT_TRUE(m_overlay->form()->submitButton()->hasAction());
    EXPECT_EQ(m_overlay->form()->field()->toPlainText(), QStringLiteral("Again"));
}

TEST_F(FeedbackOverlayTest, TextsFollowTheLocale)
{
    // The form waits for the first opening, and takes the locale then.
    EXPECT_EQ(m_overlay->form(), nullptr);
    m_overlay->setLocale(QLocale(QStringLiteral("ne")));
    m_overlay->showFeedback(handler());
    EXPECT_EQ(m_overlay->modeButton(FeedbackOverlay::Mode::draw)->args().label,
              QStringLiteral("कोर्नुहोस्"));
    EXPECT_EQ(m_overlay->form()->submitButton()->args().label, QStringLiteral("पेश गर्नुहोस्"));
    m_overlay->setLocale(QLocale(QStringLiteral("hi")));
    // The form exists by now, so a change of locale has to reach its labels as well. Hindi falls
    // back to English.
    EXPECT_EQ(m_overlay->form()->submitButton()->args().label, QStringLiteral("Submit"));
}

}  // namespace
