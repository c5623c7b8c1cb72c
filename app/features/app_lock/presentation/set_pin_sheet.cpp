#include "set_pin_sheet.h"

#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/app_lock/pin_field.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

SetPinSheet::SetPinSheet(std::function<void(const QString &)> onConfirmed, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_onConfirmed(std::move(onConfirmed))
    , m_field(new PinField({.onCompleted = [this](const QString &pin) { entered(pin); }}))
    , m_title(new KitText({}))
    , m_error(new KitText({}))
{
    column()->setSpacing(Spacing::s16);
    column()->addWidget(m_title);
    column()->addWidget(m_field, 0, Qt::AlignHCenter);
    column()->addWidget(m_error);
    showTexts();
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

QCoro::Task<std::optional<QString>> SetPinSheet::ask(QWidget *context)
{
    VornaSheetBuilder builder = [](VornaSheet &sheet) {
        return new SetPinSheet([&sheet](const QString &pin) { sheet.closeSheet(pin); }, &sheet);
    };
    return showVornaSheet<QString>(context, builder, {.isScrollControlled = true});
}

void SetPinSheet::entered(const QString &pin)
{
    if (!m_first) {
        m_first = pin;
        m_mismatch = false;
    } else if (*m_first == pin) {
        if (m_onConfirmed)
            m_onConfirmed(pin);
        return;
    } else {
        m_first.reset();
        m_mismatch = true;
    }
    m_field->clear();
    showTexts();
}

void SetPinSheet::showTexts()
{
    m_title->setArgs({.key = m_first ? TextKey(&l10n::confirmPin) : TextKey(&l10n::setPin),
                      .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                      .alignment = Qt::AlignHCenter});
    m_error->setArgs({.key = &l10n::pinMismatch,
                      .style = TextLook{TextStyleName::smMedium, ColorRole::danger},
                      .alignment = Qt::AlignHCenter});
    m_error->setVisible(m_mismatch);
}

}  // namespace vorna
