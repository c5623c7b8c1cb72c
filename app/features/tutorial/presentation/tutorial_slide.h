#pragma once

#include "core/user_type/user_type.h"
#include "core/widget/kit/vorna_icon.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace vorna {

// One slide of the tutorial.
struct TutorialSlide final
{
    VornaIcon icon{};
    QString title{};
    QString body{};

    bool operator==(const TutorialSlide &) const = default;
};

// The three slides of a role in the language at context: business and admin get the
// merchant's, member the agent's, customer or none the customer's.
std::vector<TutorialSlide> tutorialSlidesFor(const QWidget *context, std::optional<UserType> role);

}  // namespace vorna
