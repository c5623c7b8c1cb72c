/*
 * Lays out a description, a text field and a submit button, and carries the typed text to a
 * callback that runs as a coroutine. The constructor ends in retranslate(), which sets the texts
 * and then calls restyle(); showing the form and changes of parent, language or locale take the
 * same path, while an appearance change runs restyle() alone. A press goes through
 * submitFromButton() to submit(), where m_submitting keeps a second submission out until the first
 * has ended. The heights that restyle() derives from the fonts feed sizeHint(), from which the
 * owner can size the form.
 */
#include "custom_feedback_form.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "feedback_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

// The first caps the description's height, the second fixes the field's; restyle() turns both into
// pixels.
constexpr int kDescriptionLines = 2;
constexpr int kFieldLines = 2;

// Sets two colour roles because a label draws its text with WindowText and a text edit with Text,
// so one helper serves both.
void styleText(QWidget *widget, const TextStyle &style, qreal textScale)
{
    widget->setFont(style.font(textScale));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, style.color);
    palette.setColor(QPalette::Text, style.color);
    widget->setPalette(palette);
}

}  // namespace

// The description, the field and a newly made scroll area start without a parent. The layouts and
// setWidget() below bring them, and a scroll area passed in, into the form's widget tree, which
// then owns them.
CustomFeedbackForm::CustomFeedbackForm(SubmitCallback onSubmit, QScrollArea *scrollController,
                                       QWidget *parent)
    : QWidget(parent)
    , m_onSubmit(std::move(onSubmit))
    , m_scroll(scrollController ? scrollController : new QScrollArea)
    , m_description(new QLabel)
    , m_field(new QPlainTextEdit)
    , m_submit(new CusButton({.variant = CusButtonVariant::block,
                              .onPressed = [this] { submitFromButton(); },
                              .textColor = ColorRole::brandGold,
                              .color = ColorRole::brandMaroon},
                             this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, st::feedbackForm.bottomGap);
    layout->setSpacing(0);

    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(st::feedbackForm.sideInset,
                                   scrollController ? st::feedbackForm.topInsetScrolled
                                                    : st::feedbackForm.topInset,
                                   st::feedbackForm.sideInset, 0);
    listLayout->setSpacing(st::feedbackForm.listGap);

    // A label otherwise guesses the format and would render text that looks like markup as rich
    // text.
    m_description->setTextFormat(Qt::PlainText);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setWordWrap(true);
    listLayout->addWidget(m_description);

    // Tab would otherwise be typed into the text instead of moving the focus on.
    m_field->setObjectName(QStringLiteral("text_input_field"));
    m_field->setTabChangesFocus(true);
    // The text wraps: only the vertical bar is ever needed.
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->installEventFilter(this);
    listLayout->addWidget(m_field);
    listLayout->addStretch(1);

    // A scroll area passed in loses the widget it held before: setWidget() deletes it. Resizable,
    // the list follows the viewport's width, which the wrapping description needs.
    m_scroll->setWidget(list);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The sheet's own colour shows behind the list.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget(), which turns this property on for the widget it takes.
    list->setAutoFillBackground(false);
    layout->addWidget(m_scroll, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(st::feedbackForm.sideInset, st::feedbackForm.buttonInsetV,
                                  st::feedbackForm.sideInset, st::feedbackForm.buttonInsetV);
    buttonRow->addWidget(m_submit);
    layout->addLayout(buttonRow);
    m_submit->setObjectName(QStringLiteral("submit_feedback_button"));
    // Comes last because it works on the description, the field and the button together.
    retranslate();
}

// Rereads text scale and contrast, then derives the heights from the resulting fonts. It has to
// run again whenever the description's text changes, since the height cap is measured from that
// text.
void CustomFeedbackForm::restyle()
{
    const qreal scale = MediaSettings::of(this).textScale;
    // The maroon text sits on the sheet's own rose in light and dark alike.
    const QColor ink = readableOn(VornaColors::brandMaroon, VornaColors::dustyRose,
                                  VornaTheme::of(this).textContrast);
    styleText(m_description, smSemibold(ink), scale);
    // Two lines as a label lays them out: fallback faces and the font's leading.
    QLabel lines;
    lines.setTextFormat(Qt::PlainText);
    lines.setFont(m_description->font());
    const QString sample =
        m_description->text().isEmpty() ? QStringLiteral("Ag") : m_description->text().left(40);
    // The English description has 33 characters, so left(40) keeps it whole and the sample is that
    // text twice. This label does not wrap, so its hint is two rows high however long they are.
    QStringList rows;
    for (int i = 0; i < kDescriptionLines; ++i)
        rows << sample;
    lines.setText(rows.join(u'\n'));
    m_description->setMaximumHeight(lines.sizeHint().height());
    styleText(m_field, mdRegular(ink), scale);
    QPalette field = m_field->palette();
    // Lets the sheet's colour through behind the typed text.
    field.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(field);
    const QFontMetricsF metrics(m_field->font());
    // Document margin and frame count twice, for top and bottom. With a line spacing of 20.4, a
    // margin of 4 and a frame of 1, the field gets 41 + 8 + 2 = 51 pixels; without rounding up,
    // the second line could be cut.
    const int margins = int(m_field->document()->documentMargin() * 2) + m_field->frameWidth() * 2;
    m_field->setFixedHeight(int(std::ceil(metrics.lineSpacing() * kFieldLines)) + margins);
    updateGeometry();
}

// Adds the heights from top to bottom. The outer layout's spacing is 0 and so is missing from the
// sum; a spacing set there has to be added here as well.
QSize CustomFeedbackForm::sizeHint() const
{
    // A scroll area keeps the first hint of the list it holds; ask the list itself, so that
    // the form grows with larger text.
    const QMargins margins = layout()->contentsMargins();
    const int list = m_scroll->widget()->sizeHint().height() + 2 * m_scroll->frameWidth();
    const int button = m_submit->sizeHint().height() + 2 * st::feedbackForm.buttonInsetV;
    return {QWidget::sizeHint().width(), margins.top() + list + button + margins.bottom()};
}

// The texts depend on where the form sits in the widget tree, so a new parent calls for this as
// much as a new language. The description is set before restyle() because restyle() measures it.
void CustomFeedbackForm::retranslate()
{
    const FeedbackTexts texts = FeedbackTexts::of(this);
    m_description->setText(texts.feedbackDescriptionText);
    restyle();
    // Starting from the button's current arguments keeps its other settings, such as the busy
    // state of a running submission.
    CusButton::Args args = m_submit->args();
    args.label = texts.submitButtonText;
    args.tooltip = texts.submitButtonText;
    m_submit->setArgs(std::move(args));
}

void CustomFeedbackForm::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    CusButton::Args args = m_submit->args();
    args.busy = submitting;
    m_submit->setArgs(std::move(args));
}

QCoro::Task<void> CustomFeedbackForm::submit()
{
    // A call during a running submission completes at once and hands nothing over.
    if (m_submitting)
        co_return;
    setSubmitting(true);
    // After the await the form is reached through self alone, which turns null when the form is
    // deleted.
    const QPointer<CustomFeedbackForm> self(this);
    // Copies in the frame: the form may be gone when the overlay answers.
    const SubmitCallback onSubmit = m_onSubmit;
    const QString text = m_field->toPlainText();
    bool failed = false;
    try {
        // Without a callback the submission counts as done and the button is enabled again.
        if (onSubmit) {
            QCoro::Task<void> handed = onSubmit(text);
            co_await std::move(handed);
        }
    } catch (...) {
        failed = true;
        if (self)
            self->setSubmitting(false);
        throw;
    }
    if (!failed && self)
        self->setSubmitting(false);
}

QCoro::Task<void> CustomFeedbackForm::submitFromButton()
{
    try {
        co_await submit();
    } catch (...) {
        // The overlay's own callback failed; it knows, and the button is enabled again.
    }
}

// Returning true keeps the key from the field. With Shift held the key passes through, so
// Shift+Return still breaks the line.
bool CustomFeedbackForm::eventFilter(QObject *watched, QEvent *event)
{
    // The field's action key is "done": Return ends editing instead of adding a line.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            m_field->clearFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CustomFeedbackForm::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent())
        restyle();
    return QWidget::event(event);
}

// FeedbackOverlay::applyTexts() sends a LanguageChange straight to the form, so a change of the
// overlay's locale arrives here too.
void CustomFeedbackForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
        event->type() == QEvent::ParentChange)
        retranslate();
}

// Rereads texts, scale and contrast at each showing, which covers changes that reached the form
// through no event while it was hidden.
void CustomFeedbackForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    retranslate();
}

// The context becomes the parent and so owns the returned form.
CustomFeedbackForm *customFeedbackBuilder(QWidget *context,
                                          CustomFeedbackForm::SubmitCallback onSubmit,
                                          QScrollArea *scrollController)
{
    return new CustomFeedbackForm(std::move(onSubmit), scrollController, context);
}

}  // namespace vorna
