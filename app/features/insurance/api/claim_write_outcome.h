#pragma once

#include <QString>

namespace vorna {

// How a claim write a user started ended: busy when another write of the page was still
// running (nothing was sent), written once the platform took it, else the code to show.
struct ClaimWriteOutcome final
{
    bool busy = false;
    bool written = false;
    QString code{};
};

}  // namespace vorna
