/*
 * Turns the text of an HTTP date into milliseconds since the epoch by trying three patterns in
 * turn, one for each form. The patterns check only the shape and pick out the parts; instantOf
 * then rejects dates and times that do not exist, such as 31 February. The weekday is matched but
 * never compared with the date.
 */
#include "http_date.h"

#include <QDateTime>
#include <QRegularExpression>

namespace vorna {

namespace {

int monthOf(QStringView name)
{
    static const QStringList names = {u"Jan"_qs, u"Feb"_qs, u"Mar"_qs, u"Apr"_qs,
                                      u"May"_qs, u"Jun"_qs, u"Jul"_qs, u"Aug"_qs,
                                      u"Sep"_qs, u"Oct"_qs, u"Nov"_qs, u"Dec"_qs};
    // An unknown name gives indexOf -1 and so month 0, which makes the QDate in instantOf invalid
    // and the whole date none.
    return int(names.indexOf(name)) + 1;
}

std::optional<qint64> instantOf(int year, QStringView month, int day, QStringView time)
{
    const QDate date(year, monthOf(month), day);
    const QTime clock = QTime::fromString(time.toString(), u"HH:mm:ss"_qs);
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    return QDateTime(date, clock, Qt::UTC).toMSecsSinceEpoch();
}

}  // namespace

std::optional<qint64> parseHttpDateMs(QByteArrayView bytes, qint64 nowMs)
{
    static const QRegularExpression fixdate(
        uR"(^[A-Z][a-z]{2}, (\d{2}) ([A-Z][a-z]{2}) (\d{4}) (\d{2}:\d{2}:\d{2}) GMT$)"_qs);
    static const QRegularExpression rfc850(
        uR"(^[A-Z][a-z]{5,8}, (\d{2})-([A-Z][a-z]{2})-(\d{2}) (\d{2}:\d{2}:\d{2}) GMT$)"_qs);
    static const QRegularExpression asctime(
        uR"(^[A-Z][a-z]{2} ([A-Z][a-z]{2}) ([ \d]\d) (\d{2}:\d{2}:\d{2}) (\d{4})$)"_qs);
    const QString text = QString::fromLatin1(bytes).trimmed();
    if (const auto match = fixdate.match(text); match.hasMatch()) {
        return instantOf(match.captured(3).toInt(), match.capturedView(2),
                         match.captured(1).toInt(), match.capturedView(4));
    }
    if (const auto match = rfc850.match(text); match.hasMatch()) {
        const int thisYear = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC).date().year();
        // The year is first placed in the current century. In 2025, "94" becomes 2094, which is
        // past 2075, and so 1994; "30" becomes 2030 and stays.
        int year = thisYear / 100 * 100 + match.captured(3).toInt();
        if (year > thisYear + 50)
            year -= 100;
        return instantOf(year, match.capturedView(2), match.captured(1).toInt(),
                         match.capturedView(4));
    }
    if (const auto match = asctime.match(text); match.hasMatch()) {
        return instantOf(match.captured(4).toInt(), match.capturedView(1),
                         match.captured(2).trimmed().toInt(), match.capturedView(3));
    }
    return std::nullopt;
}

}  // namespace vorna
