#pragma once

#include <functional>

class QWidget;

namespace vorna {

// Runs build once, the first time part of box lies in the visible area of its window (it
// shows there, a scroll area it stands in scrolls or grows to reveal it, the layout moves it
// into view) or box takes the keyboard's focus. While an assistive technology is active it
// runs at once, so that what box holds is on the accessibility tree from the start. For what
// a page need not build until it is seen, such as a long list below the fold.
void buildWhenFirstInView(QWidget *box, std::function<void()> build);

}  // namespace vorna
