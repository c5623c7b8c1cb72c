/*
 * Sends texts and file paths to the platform's sharing service over a method channel. Both public
 * methods build a JSON argument object with an anchor rectangle and go through one helper, which
 * sends it and translates the answer into a ShareResult; share also shows a snack when the text
 * ended up on the clipboard.
 */
#include "core/openers/share_helper.h"

#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QWidget>

namespace vorna {

namespace {

using nlohmann::ordered_json;

ordered_json rectJson(const QRect &rect)
{
    return {{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

const QRect kDefaultOrigin(0, 0, 1, 1);

// Starts from the default result, unavailable with an empty raw, so an answer that is no object or
// a status other than the two known words leaves the status at that. Exceptions from the channel
// pass through to the caller.
QCoro::Task<ShareResult> call(QString method, ordered_json arguments)
{
    engine::MethodChannel channel(QString::fromLatin1(channels::kSharing),
                                  engine::ChannelSide::App);
    const ordered_json answer = co_await channel.invokeMethod(std::move(method), arguments);
    ShareResult result;
    if (!answer.is_object())
        co_return result;
    if (answer.contains("raw") && answer["raw"].is_string())
        result.raw = QString::fromStdString(answer["raw"].get<std::string>());
    const std::string status = answer.value("status", std::string());
    if (status == "success")
        result.status = ShareResultStatus::success;
    else if (status == "dismissed")
        result.status = ShareResultStatus::dismissed;
    co_return result;
}

}  // namespace

QCoro::Task<ShareResult> ShareHelper::share(QWidget *context, QString text, ShareOptions options)
{
    // The widget may be destroyed while the call is awaited; this pointer then turns null and the
    // snack is left out.
    const QPointer<QWidget> screen(context);
    ordered_json arguments = {{"text", text.toStdString()}};
    // An empty subject is left out of the arguments instead of being sent as empty text.
    if (!options.subject.isEmpty())
        arguments["subject"] = options.subject.toStdString();
    arguments["origin"] = rectJson(options.sharePositionOrigin.value_or(kDefaultOrigin));
    QString method = QStringLiteral("share");
    const ShareResult result = co_await call(std::move(method), std::move(arguments));
    // The snack depends on the platform's word in raw, not on the translated status.
    if (result.raw == QLatin1String("copiedToClipboard") && screen)
        showSnack(screen, l10n::copiedLabel(screen), SnackType::success);
    co_return result;
}

QCoro::Task<ShareResult> ShareHelper::shareFiles(QStringList files)
{
    ordered_json paths = ordered_json::array();
    for (const QString &file : std::as_const(files))
        paths.push_back(file.toStdString());
    ordered_json arguments = {{"paths", std::move(paths)}, {"origin", rectJson(kDefaultOrigin)}};
    QString method = QStringLiteral("shareFiles");
    co_return co_await call(std::move(method), std::move(arguments));
}

}  // namespace vorna
