#pragma once

#include <QEvent>

#include <functional>

class QWidget;

namespace vorna {

// Sent to every widget of a tree after the theme, the text scale or another media setting
// provided above it changed: widgets that keep fonts, palettes or sizes derived from them
// derive them again. Pages, scroll positions and typed text stay as they are.
QEvent::Type appearanceChangeEvent();

// Sends the appearance change to root and every widget below it, parents first.
void notifyAppearanceChanged(QWidget *root);

// Runs apply whenever widget receives the appearance change, for as long as widget lives:
// a screen hands its kit widgets the theme colours they are given again.
void onAppearanceChange(QWidget *widget, std::function<void()> apply);

}  // namespace vorna
