/*
 * Asks for one text and hands back an optional. Each change in the field runs syncConfirm(), which
 * decides whether Confirm can be pressed; both buttons report through onClose. ask() wires that
 * callback to the sheet and awaits what the sheet closes with, so a confirmed blank text stays
 * distinct from a cancel.
 */
#include "text_prompt_dialog.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kPromptTextLines = 3;

}  // namespace

// m_args is declared first and therefore initialised first; the field's label, keyboard and line
// count are read from it.
TextPromptDialog::TextPromptDialog(Args args,
                                   std::function<void(std::optional<QString>)> onClose,
                                   QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_args(std::move(args))
    , m_field(new CusTextForm(
          {.label = m_args.label,
           .keyboardType = m_args.number ? KeyboardType::number : KeyboardType::multiline,
           .maxLines = m_args.number ? 1 : kPromptTextLines,
           .grows = !m_args.number,
           .onChanged = [this](const QString &) { syncConfirm(); },
           .textColor = ColorRole::textPrimary,
           .digitsOnly = m_args.number}))
    , m_cancel(new CusButton({.labelKey = &l10n::cancel,
                              .variant = CusButtonVariant::secondary,
                              .onPressed = [onClose] { onClose(std::nullopt); }}))
    , m_confirm(new CusButton({.labelKey = &l10n::confirm,
                               .onPressed = [this, onClose] {
                                   // Trimmed as syncConfirm() trims, so "  12 " is answered as
                                   // "12" and spaces alone never satisfy a required question.
                                   onClose(m_field->text().trimmed());
                               }}))
{
    column()->addWidget(new KitText(
        {.text = m_args.title, .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    // Filled in only after m_confirm exists, since the field's change callback reaches it through
    // syncConfirm().
    m_field->setText(m_args.initial);
    column()->addWidget(m_field);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s12);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_confirm, 1);
    actions()->addLayout(row);
    // Sets the opening state: a required question with a blank initial text starts with Confirm
    // disabled.
    syncConfirm();
    // Focus waits for the next turn of the event loop, after the constructor has returned. With
    // m_field as the context, the call is dropped if the field is deleted first.
    QTimer::singleShot(0, m_field, [field = m_field] {
        QWidget *editor = field->findChild<QLineEdit *>();
        if (!editor)
            editor = field->findChild<QPlainTextEdit *>();
        if (editor)
            editor->setFocus(Qt::OtherFocusReason);
    });
}

void TextPromptDialog::syncConfirm()
{
    // The whole set of arguments is read, changed in one place and put back, which keeps the label
    // and the press handler.
    CusButton::Args confirm = m_confirm->args();
    confirm.disabled = m_args.required && m_field->text().trimmed().isEmpty();
    m_confirm->setArgs(std::move(confirm));
}

QCoro::Task<std::optional<QString>> TextPromptDialog::ask(QWidget *context, Args args)
{
    const VornaSheetBuilder builder = [args](VornaSheet &host) -> QWidget * {
        return new TextPromptDialog(
            args,
            [&host](std::optional<QString> answer) {
                // Tests whether there is an answer, not whether it has text: an optional question
                // confirmed blank closes with an empty string.
                if (answer)
                    host.closeSheet(*answer);
                else
                    host.closeSheet();
            },
            &host);
    };
    const VornaSheetOptions options{.isScrollControlled = true};
    auto asking = showVornaSheet<QString>(context, builder, options);
    const std::optional<QString> answer = co_await std::move(asking);
    co_return answer;
}

}  // namespace vorna
