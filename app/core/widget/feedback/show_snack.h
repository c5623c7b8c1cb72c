#pragma once

#include "snack_type.h"

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

class SnackPanel;

struct SnackOptions
{
    QString actionLabel{};
    std::function<void()> actionOnPressed{};
};

// Shows message at once and returns: a floating snack bar at the bottom of context's page,
// or, when context sits in a sheet, a toast at the top of the window above every route.
// At most one message is visible: the previous toast goes, and a page shows one snack bar.
void showSnack(QWidget *context, const QString &message, SnackType type, SnackOptions options = {});

// What is on screen, for the screens' tests: the toast of the application and the snack
// bar of the window that holds context (null when none is showing).
SnackPanel *currentToast();
SnackPanel *currentSnackBar(const QWidget *context);

// How long a message stays: an error a whole day (until closed), the rest 4 seconds.
inline constexpr int kSnackDurationMs = 4000;
inline constexpr qint64 kErrorSnackDurationMs = 86'400'000;

}  // namespace vorna
