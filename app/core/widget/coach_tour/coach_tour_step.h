#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// One step of a coach tour: the widget it rings, found when the step comes (null while it
// is not built), and the texts the page localized.
struct CoachTourStep final
{
    std::function<QWidget *()> target{};
    QString title{};
    QString body{};
};

}  // namespace vorna
