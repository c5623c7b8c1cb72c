#pragma once

#include "core/bloc/subscription.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vorna {

// A cylinder brand as the cylinders section names it.
struct CylinderBrandName final
{
    QString name;
    QString nameNe;
};

// What the cylinders section reads of the brand catalogue, which another feature loads;
// the root joins the two. Each call reads the catalogue of the session in force.
struct SafetyBrandSource final
{
    static constexpr bool keptAcrossUsers = true;

    std::function<void(QWidget *context)> load;
    // None until the catalogue is loaded.
    std::function<std::optional<std::vector<CylinderBrandName>>(QWidget *context)> loaded;
    std::function<Subscription(QWidget *context, std::function<void()> changed)> listen;
};

}  // namespace vorna
