#pragma once

#include <QCoro/QCoroTask>

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace vorna {

enum class ShareResultStatus { success, dismissed, unavailable };

// What the share service reports: the status and the platform's own word for it.
struct ShareResult final
{
    QString raw;
    ShareResultStatus status = ShareResultStatus::unavailable;

    bool operator==(const ShareResult &) const = default;
};

struct ShareOptions final
{
    QString subject{};
    // Where the sheet is anchored; the rectangle (0, 0)-(1, 1) when none is given.
    std::optional<QRect> sharePositionOrigin{};
};

// The system share sheet. On the desktop a text goes to the clipboard, which a snack on
// context confirms, and each file is offered to a save dialog. Failures of the service
// reach the caller; it refuses an empty text and an empty list of files.
class ShareHelper final
{
public:
    static QCoro::Task<ShareResult> share(QWidget *context, QString text,
                                          ShareOptions options = {});
    static QCoro::Task<ShareResult> shareFiles(QStringList files);
};

}  // namespace vorna
