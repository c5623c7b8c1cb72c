#pragma once

#include <QString>

class QLocale;
class QWidget;

namespace vorna {

// The four texts that the screenshot-feedback overlay shows.
struct FeedbackTexts final
{
    QString submitButtonText{};
    QString navigateButtonText{};
    QString drawButtonText{};
    QString feedbackDescriptionText{};

    bool operator==(const FeedbackTexts &) const = default;

    // The texts provided at context or above it (the overlay provides them), else those
    // of the context's locale.
    static FeedbackTexts of(const QWidget *context);
};

FeedbackTexts FeedbackTextsEn();
FeedbackTexts FeedbackTextsNe();

// The overlay's texts for a locale: Nepali for "ne", English for "en" and any other
// language.
class FeedbackTextsDelegate final
{
public:
    FeedbackTextsDelegate() = delete;

    static FeedbackTexts load(const QLocale &locale);
};

}  // namespace vorna
