#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace vorna {

// The locale of date texts, "en" or "ne": month and weekday names, digits and the
// patterns of skeletons. The shell keeps it in step with the UI language.
void setDateFormattingLocale(const QString &localeName);
QString dateFormattingLocale();

// A server timestamp as a UTC instant: a date-time value as it is, otherwise the value's
// text parsed as ISO 8601 (a text without a zone is device-local time); none otherwise.
std::optional<QDateTime> parseUtcFromApi(const QVariant &value);
std::optional<QDateTime> parseUtcFromApi(const QString &text);

// The Nepal-time wall clock of instant formatted with the skeletons (space-separated) or the
// explicit pattern, in the date formatting locale.
QString formatInKathmandu(const QDateTime &instant,
                          const QString &pattern = QStringLiteral("yMMMd Hm"));

bool isTodayInKathmandu(const QDateTime &instant);
// Today in Nepal as "yyyy-MM-dd".
QString todayDateStringInKathmandu();

// The ICU date pattern for a skeleton list or an explicit pattern, in localeName.
QString datePatternFor(const QString &pattern, const QString &localeName);

}  // namespace vorna
