/*
 * Builds the shared pieces of the loyalty forms: labels, an error line, a success line, a submit
 * button and a text input. Each builder returns a new widget without a parent, so the caller has
 * to place it in a layout or otherwise own it. The error and success lines start hidden, and the
 * submit button gets its label and action later through showLoyaltySubmit().
 */
#include "loyalty_form_parts.h"

#include "core/frame/kit_glyph.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>

namespace vorna {

namespace {

constexpr int kLoyaltySubmitHeight = 50;
constexpr qreal kLoyaltyLabelSpacing = 0.8;

}  // namespace

KitText *loyaltyFieldLabel(TextKey label)
{
    // The label is a function rather than a finished string, so it can be read again for another
    // language; a key without a text gives an empty label.
    return new KitText({.key = [label](const QWidget *context) -> QString {
                            return label.read(context).value_or(QString()).toUpper();
                        },
                        .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary},
                        .letterSpacing = kLoyaltyLabelSpacing});
}

KitText *loyaltyFormError()
{
    auto *error = new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
    error->hide();
    return error;
}

// text must point to a valid pointer, as it is written without a check. The label it receives
// belongs to the returned widget once it is in the row, so the caller must not delete it.
QWidget *loyaltyFlash(KitText **text)
{
    auto *flash = new QWidget;
    auto *row = new QHBoxLayout(flash);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::s8);
    *text = new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::accent},
                         .alignment = Qt::AlignCenter});
    row->addStretch(1);
    row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("check_circle")}, IconSize::s18,
                                ColorRole::accent));
    row->addWidget(*text, 0);
    row->addStretch(1);
    flash->hide();
    return flash;
}

CusButton *loyaltySubmitButton()
{
    auto *button = new CusButton({.variant = CusButtonVariant::primary});
    button->setMinimumHeight(kLoyaltySubmitHeight);
    return button;
}

void showLoyaltySubmit(CusButton *button, TextKey label, bool busy, std::function<void()> action)
{
    // Read before the action is moved into the arguments below; afterwards its state could not be
    // relied on.
    const bool acts = bool(action);
    button->setArgs({.labelKey = std::move(label),
                     .variant = CusButtonVariant::primary,
                     .disabled = !acts,
                     .busy = busy,
                     .onPressed = std::move(action)});
}

CusTextForm *loyaltyTextInput(TextKey hint, std::function<void()> onChanged)
{
    auto *input = new CusTextForm({.onChanged = [onChanged](const QString &) { onChanged(); },
                                   .textColor = ColorRole::textPrimary});
    // Reads the hint through the input itself, so a change of language can replace it while the
    // typed text stays.
    followLanguage(input, [input, hint] { input->setHint(hint.read(input).value_or(QString())); });
    return input;
}

}  // namespace vorna
