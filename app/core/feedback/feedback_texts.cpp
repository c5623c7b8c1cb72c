/*
 * Supplies the overlay's strings in English and Nepali and picks the set for a widget: one
 * provided at or above it comes first, otherwise its locale decides.
 */
#include "feedback_texts.h"

#include "core/bloc/provider.h"

#include <QLocale>
#include <QWidget>

namespace vorna {

FeedbackTexts FeedbackTextsEn()
{
    return {.submitButtonText = QStringLiteral("Submit"),
            .navigateButtonText = QStringLiteral("Navigate"),
            .drawButtonText = QStringLiteral("Draw"),
            .feedbackDescriptionText = QStringLiteral("Please write your feedback below.")};
}

FeedbackTexts FeedbackTextsNe()
{
    return {.submitButtonText = QStringLiteral("पेश गर्नुहोस्"),
            .navigateButtonText = QStringLiteral("नेभिगेट गर्नुहोस्"),
            .drawButtonText = QStringLiteral("कोर्नुहोस्"),
            .feedbackDescriptionText = QStringLiteral("कृपया तल आफ्नो प्रतिक्रिया लेख्नुहोस्|")};
}

FeedbackTexts FeedbackTextsDelegate::load(const QLocale &locale)
{
    return locale.language() == QLocale::Nepali ? FeedbackTextsNe() : FeedbackTextsEn();
}

// Returns a copy, which does not follow a later change of locale; widgets have to ask again, as
// the form does in retranslate(). Without a context the default locale decides.
FeedbackTexts FeedbackTexts::of(const QWidget *context)
{
    if (const FeedbackTexts *provided = ProviderScope::find<FeedbackTexts>(context))
        return *provided;
    return FeedbackTextsDelegate::load(context ? context->locale() : QLocale());
}

}  // namespace vorna
