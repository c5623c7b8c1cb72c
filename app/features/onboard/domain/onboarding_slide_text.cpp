/*
 * Merges a slide's built-in texts with the server's; with no matching item the built-in pair comes
 * back untouched.
 */
#include "onboarding_slide_text.h"

#include "core/network/json_read.h"

#include <algorithm>

namespace vorna {

OnboardingSlideText OnboardingSlideText::resolve(OnboardingSlideText builtIn, int index,
                                                 const std::vector<PublishedContentItem> &remote,
                                                 const QString &languageCode)
{
    const auto item =
        std::find_if(remote.begin(), remote.end(), [index](const PublishedContentItem &candidate) {
            // Slides count from 0 and sortOrder from 1, so slide 2 takes the item with sortOrder
            // 3.
            return candidate.sortOrder == index + 1;
        });
    if (item == remote.end())
        return builtIn;
    const QString headline = json_read::text(item->payload, "headline");
    return {.title = headline.trimmed().isEmpty() ? builtIn.title : headline,
            .body = item->bodyFor(languageCode)};
}

}  // namespace vorna
