/*
 * Takes a screenshot and text from the feedback overlay to the shared FeedbackCubit.
 * sendFeedback() finds the overlay around a widget and hands it a callback; on submission submit()
 * gathers the application's details, writes the picture to a file, awaits the upload and deletes
 * the file. A normal return tells the overlay the feedback was sent, while an ApiException stands
 * for every other end.
 */
#include "send_feedback.h"

#include "features/feedback/presentation/feedback_cubit.h"

#include "core/bloc/provider.h"
#include "core/feedback/feedback_overlay.h"
#include "core/network/api_exception.h"
#include "core/patch/patch_updater_service.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/patch/app_version_label.h"
#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace vorna {

namespace {

// The screenshot in a file of its own, readable by this user alone, in the app's cache (a
// fixed name in the shared temporary folder could be a link another user planted there).
// Removed once the submission ends.
QString writeScreenshot(const QByteArray &png)
{
    // The template names a path inside a folder that may not exist yet, so mkpath() has to run
    // before open(), which creates the file and fills in the X's.
    const QString folder = feedbackScreenshotFolder();
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("feedback-XXXXXX.png")));
    // The file must outlive this object, because the upload opens it again by path; from here on
    // the caller removes it.
    file.setAutoRemove(false);
    // Permissions are narrowed before the first byte is written, and flush() pushes buffered data
    // out so that a late write error is still caught here.
    if (!QDir().mkpath(folder) || !file.open() ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(png) != png.size() || !file.flush()) {
        file.remove();
        throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("screenshot not written"));
    }
    return file.fileName();
}

QCoro::Task<void> submit(QPointer<QWidget> page, QString text, QByteArray png)
{
    // The page is held weakly, as it can be destroyed while the user is still filling in the form.
    if (!page)
        throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("page closed"));
    FeedbackCubit *cubit = ProviderScope::find<FeedbackCubit>(page);
    if (!cubit)
        throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("no feedback holder"));
    const LifetimeGuard alive = cubit->lifetime();
    QCoro::Task<std::optional<int>> reading = runningPatchNumber();
    const std::optional<int> patch = co_await std::move(reading);
    // Both the page and the cubit may have gone during the wait for the patch number, so each is
    // checked again before cubit is used.
    if (!page || !alive)
        throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("page closed"));
    const AppPackageInfo &info = AppPackageInfo::current();
    // The desktop file name serves as the package name; without one the application name appears
    // on both lines.
    QString packageName = QGuiApplication::desktopFileName();
    if (packageName.isEmpty())
        packageName = QCoreApplication::applicationName();
    const FeedbackModal modal{
        .feedback = feedbackText(text, QCoreApplication::applicationName(), packageName,
                                 info.version, info.buildNumber,
                                 patch ? QString::number(*patch) : QStringLiteral("none")),
        .imagePath = writeScreenshot(png)};
    QCoro::Task<FeedbackEnd> sending = cubit->feedback(modal);
    FeedbackEnd end = FeedbackEnd::offline;
    try {
        end = co_await std::move(sending);
    } catch (...) {
        // Whether the upload throws or returns, the screenshot is removed; the exception then goes
        // on to the overlay.
        QFile::remove(modal.imagePath);
        throw;
    }
    QFile::remove(modal.imagePath);
    if (end == FeedbackEnd::sent)
        co_return;
    // Offline nothing was sent: say so, and keep the form with its text.
    if (end == FeedbackEnd::offline && page) {
        FeedbackOverlay *overlay = feedbackOverlayOf(page);
        QWidget *where = overlay && overlay->form() ? overlay->form() : page.data();
        showSnack(where, l10n::noInternetConnection(where), SnackType::warning);
    }
    // Reached for offline, failed and busy alike; throwing keeps the overlay from taking the
    // submission as done.
    throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("feedback not sent"));
}

}  // namespace

QString feedbackScreenshotFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("feedback"));
}

FeedbackOverlay *feedbackOverlayOf(const QWidget *context)
{
    // The walk starts at context itself, so an overlay passed in is returned as it is, and a null
    // context gives null.
    for (QWidget *widget = const_cast<QWidget *>(context); widget;
         widget = widget->parentWidget()) {
        if (auto *overlay = qobject_cast<FeedbackOverlay *>(widget))
            return overlay;
    }
    return nullptr;
}

QString feedbackText(const QString &userText, const QString &appName, const QString &packageName,
                     const QString &version, const QString &buildNumber, const QString &patch)
{
    return userText + QStringLiteral("\n\n appName: ") + appName +
           QStringLiteral("\n packageName: ") + packageName + QStringLiteral("\n version: ") +
           version + QStringLiteral("\n buildNumber: ") + buildNumber +
           QStringLiteral("\n patch: ") + patch;
}

void sendFeedback(QWidget *context)
{
    FeedbackOverlay *overlay = feedbackOverlayOf(context);
    if (!overlay)
        return;
    QPointer<QWidget> page(context);
    // Captures the weak pointer, not context, because the callback runs later, when the page may
    // be gone.
    overlay->showFeedback([page](QString text, QByteArray png) {
        return submit(page, std::move(text), std::move(png));
    });
}

}  // namespace vorna
