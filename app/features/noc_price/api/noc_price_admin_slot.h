#pragma once

#include <functional>

class QWidget;

namespace vorna {

// The administrators' part of the fuel-price page, below the prices: the feature that owns
// it provides this, and the page builds it for an administrator when the prices show.
struct NocPriceAdminSlot final
{
    static constexpr bool keptAcrossUsers = true;

    // The panel, parented to page; it lives as long as the page.
    std::function<QWidget *(QWidget *page)> build;
};

}  // namespace vorna
