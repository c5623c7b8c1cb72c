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

// Sent once to a widget waiting for its texts when a placement puts it under localizations
// (a body built apart joins its page): widgets given texts by key read them there, so a page
// that is never shown (a test, a render) shows its texts too.
QEvent::Type textKeysPlacedEvent();

// While no localizations are provided above widget, it waits for the placement that puts it
// under them; only waiting widgets are visited on a placement. Kit widgets and followers
// wait from where they are built.
void awaitTextKeys(QWidget *widget);
// Ends the wait of a widget that has read its texts where it stands (before it shows, on a
// language change), once localizations are above it.
void textKeysRead(QWidget *widget);
// Ends the wait of a widget that goes.
void stopAwaitingTextKeys(QWidget *widget);

}  // namespace vorna
