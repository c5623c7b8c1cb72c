#pragma once

class QWidget;

namespace vorna {

// Fades widget in from transparent over ms milliseconds, then draws it plainly again; at
// once while the media settings above it reduce motion.
void fadeIn(QWidget *widget, int ms);

}  // namespace vorna
