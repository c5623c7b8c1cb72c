#pragma once

#include <QEvent>

#include <functional>

class QWidget;

namespace vorna {

// Runs read at once where localizations are provided above widget, again before widget first
// shows, and on every language change widget receives, for as long as widget lives: a page
// names the texts of a widget that takes no key (a Qt control's items or accessible name)
// once, where it builds the widget, and keeps no pointer to it for relabelling.
void followLanguage(QWidget *widget, std::function<void()> read);

// Sent to a widget and every widget below it once it is placed under localizations (a body
// built apart joins its page): widgets given texts by key read them there, so a page that is
// never shown (a test, a render) shows its texts too. Watching for placements starts with the
// first kit widget or follower.
QEvent::Type textKeysPlacedEvent();
void watchTextKeyPlacements();

}  // namespace vorna
