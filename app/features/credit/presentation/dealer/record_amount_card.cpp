/*
 * Builds the card and runs one record at a time: record() reads the field, marks the card busy and
 * calls onRecord, and the page answers through finish(). m_busy is the gate for a new press, and
 * the button shows the same state.
 */
#include "record_amount_card.h"

#include "core/frame/vorna_card.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"

#include <QVBoxLayout>

namespace vorna {

// The onChanged handler reaches m_saved, which is made after m_field, so it must not run before
// the initialisers are done.
RecordAmountCard::RecordAmountCard(Args args, QWidget *parent)
    : QWidget(parent)
    , m_onRecord(std::move(args.onRecord))
    , m_field(new CusTextForm({.keyboardType = KeyboardType::number,
                               .onChanged = [this](const QString &) { m_saved->hide(); },
                               .textColor = ColorRole::textPrimary}))
    , m_button(new CusButton(
          {.labelKey = args.button,
           .variant = args.secondary ? CusButtonVariant::secondary : CusButtonVariant::primary,
           .onPressed = [this] { record(); }}))
    , m_saved(new KitText({.key = args.saved,
                           .style = TextLook{TextStyleName::smMedium, ColorRole::textSecondary}}))
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16, this);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    card->addWidget(new KitText(
        {.key = args.title, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    card->addWidget(new KitText(
        {.key = args.line, .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    card->addWidget(m_field);
    card->addWidget(m_button);
    card->addWidget(m_saved);
    m_saved->hide();
    followLanguage(m_field, [field = m_field, label = args.fieldLabel] {
        const QString text = label.read(field).value_or(QString());
        field->setLabel(text);
        field->setHint(text);
    });
}

void RecordAmountCard::record()
{
    if (m_busy)
        return;
    bool whole = false;
    // The text " 12 " gives 12; an empty text, "12.5" or a number too large for qint64 leaves
    // whole false.
    const qint64 value = m_field->text().trimmed().toLongLong(&whole);
    if (!whole || value <= 0)
        return;
    // Busy comes before the call, so an onRecord that calls finish() at once still leaves the card
    // free.
    setBusy(true);
    if (m_onRecord)
        m_onRecord(value);
}

void RecordAmountCard::finish(bool recorded)
{
    setBusy(false);
    if (!recorded)
        return;
    // Cleared before the saved line is shown, since a reported change of the field hides that
    // line.
    m_field->setText(QString());
    m_saved->show();
}

void RecordAmountCard::setBusy(bool busy)
{
    m_busy = busy;
    // Starts from the button's present args so that label, variant and handler are kept.
    CusButton::Args args = m_button->args();
    args.busy = busy;
    m_button->setArgs(std::move(args));
}

}  // namespace vorna
