#pragma once

#include <QDate>
#include <QString>

#include <utility>

namespace vorna {

enum class NocRangePreset { today, yesterday, week, month, custom };
// The name is what the export is asked for: "ad" or "bs".
enum class NocCalendar { ad, bs };
// The name is the marks path's segment: "stamp" or "signature".
enum class NocMark { stamp, signature };

QString nocCalendarName(NocCalendar calendar);
QString nocMarkName(NocMark mark);

// "yyyy-MM-dd", the year padded to four digits.
QString nocDateText(const QDate &date);

// The range (from, to) of a preset on the day today ("yyyy-MM-dd"): today and custom are
// today alone, yesterday the day before, week from the Sunday on or before today, month
// from the first day of today's Gregorian (ad) or Bikram Sambat (bs) month.
std::pair<QString, QString> rangeForPreset(NocRangePreset preset, const QString &today,
                                           NocCalendar calendar);

// A "yyyy-MM-dd" date as the page shows it: "yyyy/MM/dd" in the calendar, in Devanagari
// digits when nepali. A text that is not three parts joined by "-" is given back unchanged,
// as is one whose parts are no date the calendar holds.
QString formatNocDate(const QString &date, NocCalendar calendar, bool nepali);

// The longest custom range the page takes: the end at most 92 days after the start.
inline constexpr int kNocMaxRangeDays = 92;
bool nocCustomRangeAllowed(const QDate &start, const QDate &end);

}  // namespace vorna
