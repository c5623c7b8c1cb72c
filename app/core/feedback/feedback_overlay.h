#pragma once

#include "custom_feedback_form.h"
#include "feedback_texts.h"

#include <QCoro/QCoroTask>

#include <QImage>
#include <QLocale>
#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class FeedbackCanvas;

// Wraps the whole application. When feedback is asked for, it freezes a screenshot of the
// application, lets the user draw on it or go back to the live application (navigate), and
// shows the feedback form in its bottom sheet; the form's text and the annotated screenshot
// (PNG) go to the feedback handler.
class FeedbackOverlay final : public QWidget
{
    Q_OBJECT

public:
    using FormBuilder = std::function<CustomFeedbackForm *(
        QWidget *, CustomFeedbackForm::SubmitCallback, QScrollArea *)>;
    // Receives the typed text and the annotated screenshot; completes when it has sent
    // them, throws when it could not (the form then stays open with the text).
    using FeedbackHandler = std::function<QCoro::Task<void>(QString, QByteArray)>;

    enum class Mode { navigate, draw };

    struct Args
    {
        QWidget *child = nullptr;
        FormBuilder builder = customFeedbackBuilder;
        QLocale locale{};
        qreal pixelRatio = 3;
    };

    explicit FeedbackOverlay(Args args, QWidget *parent = nullptr);

    // Freezes the screenshot and shows the overlay in draw mode; a second call while open
    // changes nothing.
    void showFeedback(FeedbackHandler onFeedback);
    void hideFeedback();
    bool isOpen() const { return m_open; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    void setLocale(const QLocale &locale);

    const QImage &screenshot() const;
    // The screenshot with the drawing on it.
    QImage annotatedScreenshot() const;
    // The form of the sheet; none until the overlay first opens.
    CustomFeedbackForm *form() const { return m_form; }
    CusButton *modeButton(Mode mode) const;
    FeedbackCanvas *canvas() const { return m_canvas; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> handOver(QString text);
    void capture();
    void placeChildren();
    void applyTexts();
    void ensureForm();

    Args m_args;
    FeedbackTexts m_texts;
    QWidget *m_panel;
    QWidget *m_bar;
    FeedbackCanvas *m_canvas;
    QWidget *m_sheet;
    CusButton *m_navigate;
    CusButton *m_draw;
    CustomFeedbackForm *m_form = nullptr;
    FeedbackHandler m_onFeedback;
    Mode m_mode = Mode::draw;
    bool m_open = false;
};

}  // namespace vorna
