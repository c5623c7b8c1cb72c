#pragma once

class QLayout;

namespace vorna {

// Takes every item out of layout. Its widgets are hidden at once and deleted when control
// returns to the event loop, so that a widget whose own tap led here can finish.
void retireLayoutItems(QLayout *layout);

}  // namespace vorna
