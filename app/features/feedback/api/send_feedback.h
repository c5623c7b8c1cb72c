#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>

class QWidget;

namespace vorna {

class FeedbackOverlay;

// The screenshot overlay that holds context; null outside one.
FeedbackOverlay *feedbackOverlayOf(const QWidget *context);

// The text sent with a screenshot: the user's text, a blank line and the application's name,
// package, version, build and running patch ("none" without one), each on a line of its own
// after a space.
QString feedbackText(const QString &userText, const QString &appName, const QString &packageName,
                     const QString &version, const QString &buildNumber,
                     const QString &patch);

// Where the screenshots wait, owner-only, while they are sent.
QString feedbackScreenshotFolder();

// Opens the screenshot overlay over the current screen. On submission the screenshot goes to a
// file of its own in feedbackScreenshotFolder() and the text and file to the application's
// FeedbackCubit; the overlay stays open unless it was sent. Offline, the offline text shows
// and nothing is sent.
void sendFeedback(QWidget *context);

}  // namespace vorna
