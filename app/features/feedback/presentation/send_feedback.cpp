/*
 * Connects the feedback overlay to the FeedbackCubit. sendFeedback() gives the overlay a callback,
 * and each submission runs submit(), which collects version details, stores the screenshot as a
 * file and awaits the cubit. Success is a plain return; any other end is thrown as an
 * ApiException, so the overlay can tell the two apart.
 */
#include "send_feedback.h"

#include "feedback_cubit.h"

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
#include <QSaveFile>

namespace vorna {

namespace {

QString writeScreenshot(const QByteArray &png)
{
    const QString path = QDir::temp().filePath(QStringLiteral("feedback.png"));
    // QSaveFile writes to a temporary file and puts it at path only on commit(), so a failed write
    // leaves no half-written picture under that name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("screenshot not written"));
    return path;
}

QCoro::Task<void> submit(QPointer<QWidget> page, QString text, QByteArray png)
{
    // The weak pointer is null if the page was destroyed while the form was open.
    if (!page)
        throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("page closed"));
    FeedbackCubit *cubit = ProviderScope::find<FeedbackCubit>(page);
    if (!cubit)
        throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("no feedback holder"));
    const LifetimeGuard alive = cubit->lifetime();
    QCoro::Task<std::optional<int>> reading = runningPatchNumber();
    const std::optional<int> patch = co_await std::move(reading);
    // The wait above gives the page and the cubit time to disappear, so both are tested again
    // before the cubit is called.
    if (!page || !alive)
        throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("page closed"));
    const AppPackageInfo &info = AppPackageInfo::current();
    QString packageName = QGuiApplication::desktopFileName();
    if (packageName.isEmpty())
        packageName = QCoreApplication::applicationName();
    const FeedbackModal modal{
        .feedback = feedbackText(text, QCoreApplication::applicationName(), packageName,
                                 info.version, info.buildNumber,
                                 patch ? QString::number(*patch) : QStringLiteral("none")),
        .imagePath = writeScreenshot(png)};
    QCoro::Task<FeedbackEnd> sending = cubit->feedback(modal);
    const FeedbackEnd end = co_await std::move(sending);
    if (end == FeedbackEnd::sent)
        co_return;
    // Offline nothing was sent: say so, and keep the form with its text.
    if (end == FeedbackEnd::offline && page) {
        FeedbackOverlay *overlay = feedbackOverlayOf(page);
        QWidget *where = overlay && overlay->form() ? overlay->form() : page.data();
        showSnack(where, l10n::noInternetConnection(where), SnackType::warning);
    }
    // Offline, failed and busy all end here, since only a sent feedback may complete normally.
    throw ApiException(0, QStringLiteral("unknown"), QStringLiteral("feedback not sent"));
}

}  // namespace

FeedbackOverlay *feedbackOverlayOf(const QWidget *context)
{
    // Begins with context itself and climbs the parents; a null context or one outside an overlay
    // yields null.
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
    // For the text "Hi", build 34 and no patch, the result starts with "Hi" and an empty line and
    // ends with " buildNumber: 34" and " patch: none".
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
    // The callback outlives this call, so it keeps the page weakly instead of the bare context.
    overlay->showFeedback([page](QString text, QByteArray png) {
        return submit(page, std::move(text), std::move(png));
    });
}

}  // namespace vorna
