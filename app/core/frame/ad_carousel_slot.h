#pragma once

#include "core/frame/image_builder.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vorna {

// Where and how a screen shows the advertisement carousel of one placement.
struct AdCarouselArgs final
{
    QString placement{};
    QString dealerId{};           // empty: none
    std::optional<int> height{};  // none: 150 in a phone-sized window, else 200
    std::optional<int> width{};   // none: as wide as allowed; else at most this
    ImageFit fit = ImageFit::cover;
};

// The advertisement carousel, provided above the pages by the application, which joins the
// feature that owns it with the screens that show it.
struct AdCarouselSlot final
{
    // Keeps nothing itself: one for the process.
    static constexpr bool keptAcrossUsers = true;

    std::function<QWidget *(const AdCarouselArgs &args, QWidget *parent)> build{};
};

// A new carousel for args, a child of context, from the slot provided above context; null
// when none is.
QWidget *buildAdCarousel(QWidget *context, const AdCarouselArgs &args);

}  // namespace vorna
