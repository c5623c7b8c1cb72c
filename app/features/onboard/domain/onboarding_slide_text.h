#pragma once

#include "features/content/api/published_content_item.h"

#include <QString>

#include <vector>

namespace vorna {

// The title and body one onboarding slide shows.
struct OnboardingSlideText final
{
    QString title{};
    QString body{};

    bool operator==(const OnboardingSlideText &) const = default;

    // The slide at index (0 to 2) from its built-in texts and the server's slides: the first
    // item whose sortOrder is index + 1 replaces the body (in languageCode) and, when its
    // payload "headline" is not blank, the title.
    static OnboardingSlideText resolve(OnboardingSlideText builtIn, int index,
                                       const std::vector<PublishedContentItem> &remote,
                                       const QString &languageCode);
};

}  // namespace vorna
