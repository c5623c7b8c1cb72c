#pragma once

#include <QtCore/QString>

#include <utility>

class QWidget;

namespace vorna {

// The home screen's (emoji, text) for the device-local hour of now.
std::pair<QString, QString> greetingFor(const QWidget *context);

}  // namespace vorna
