#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QScrollArea;

namespace vorna {

class CusButton;

// The form in the sheet of the screenshot-feedback overlay: the overlay's description, a
// two-line text field and the submit button, which hands the typed text to the overlay.
class CustomFeedbackForm final : public QWidget
{
    Q_OBJECT

public:
    // Receives the typed text; completes when the overlay has taken it, throws when it
    // could not.
    using SubmitCallback = std::function<QCoro::Task<void>(QString)>;

    // scrollController: the overlay's scroll area when its sheet is draggable; the form
    // then scrolls in it (and takes it into its own layout), else in one of its own.
    CustomFeedbackForm(SubmitCallback onSubmit, QScrollArea *scrollController = nullptr,
                       QWidget *parent = nullptr);

    QPlainTextEdit *field() const { return m_field; }
    CusButton *submitButton() const { return m_submit; }
    QLabel *description() const { return m_description; }
    bool isSubmitting() const { return m_submitting; }

    // Passes the field's text, as typed, to the overlay; the button is disabled until the
    // overlay answers. A failure of the overlay re-enables it and is rethrown.
    QCoro::Task<void> submit();

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> submitFromButton();
    void setSubmitting(bool submitting);
    void restyle();
    void retranslate();

    SubmitCallback m_onSubmit;
    QScrollArea *m_scroll;
    QLabel *m_description;
    QPlainTextEdit *m_field;
    CusButton *m_submit;
    bool m_submitting = false;
};

// The form builder handed to the overlay.
CustomFeedbackForm *customFeedbackBuilder(QWidget *context,
                                          CustomFeedbackForm::SubmitCallback onSubmit,
                                          QScrollArea *scrollController);

}  // namespace vorna
