/*
 * Turns server timestamps into UTC instants and formats instants as Nepal wall-clock text,
 * whatever zone the device is in. Formatting takes a skeleton or explicit pattern through
 * datePatternFor, which asks ICU for the locale's own layout, to an ICU formatter set to Kathmandu
 * time. The locale set by setDateFormattingLocale is shared by the process and read anew for each
 * formatting. What counts as today comes from Clock::current, so an installed clock decides it.
 */
#include "core/utils/date_utils.h"

#include "core/utils/clock.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <string_view>

namespace vorna {

namespace {

QString g_dateLocale = QStringLiteral("en");

const QTimeZone &kathmandu()
{
    static const QTimeZone zone("Asia/Kathmandu");
    return zone;
}

QDate kathmanduDate(const QDateTime &instant)
{
    return instant.toTimeZone(kathmandu()).date();
}

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Just an exact match counts, so "Hm" is a skeleton while "HH:mm" is an explicit pattern.
bool isSkeleton(QStringView part)
{
    static constexpr std::u16string_view skeletons[] = {
        u"y",      u"yM",   u"yMd", u"yMMM", u"yMMMd", u"yMMMM", u"yMMMMd",
        u"yMMMEd", u"yMEd", u"MMM", u"MMMd", u"MMMEd", u"MMMM",  u"MMMMd",
        u"Md",     u"MEd",  u"d",   u"E",    u"EEEE",  u"H",     u"Hm",
        u"Hms",    u"j",    u"jm",  u"jms",  u"m",     u"ms",    u"s"};
    for (const std::u16string_view skeleton : skeletons) {
        if (part == QStringView(skeleton.data(), qsizetype(skeleton.size())))
            return true;
    }
    return false;
}

// Pattern generators are costly to make: one per locale, kept for the process (UI thread).
icu::DateTimePatternGenerator *patternGenerator(bool nepali)
{
    static std::unique_ptr<icu::DateTimePatternGenerator> generators[2];
    std::unique_ptr<icu::DateTimePatternGenerator> &generator = generators[nepali ? 1 : 0];
    if (!generator) {
        UErrorCode status = U_ZERO_ERROR;
        generator.reset(icu::DateTimePatternGenerator::createInstance(
            icu::Locale(nepali ? "ne" : "en"), status));
        // A failure leaves the slot empty: this call falls back to the raw skeleton and the next
        // one tries again.
        if (U_FAILURE(status))
            generator.reset();
    }
    return generator.get();
}

QString skeletonPattern(const QString &skeleton, bool nepali)
{
    icu::DateTimePatternGenerator *generator = patternGenerator(nepali);
    if (!generator)
        return skeleton;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return skeleton;
    // Newer CLDR puts a narrow no-break space before the day period; the app's patterns
    // use a plain space.
    return fromIcu(best).replace(QChar(0x202F), u' ');
}

}  // namespace

void setDateFormattingLocale(const QString &localeName)
{
    // Anything but an exact "ne" becomes English, so "ne_NP" gives "en".
    g_dateLocale = localeName == u"ne" ? QStringLiteral("ne") : QStringLiteral("en");
}

QString dateFormattingLocale()
{
    return g_dateLocale;
}

std::optional<QDateTime> parseUtcFromApi(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return std::nullopt;
        return dateTime.toUTC();
    }
    return parseUtcFromApi(value.toString());
}

std::optional<QDateTime> parseUtcFromApi(const QString &text)
{
    // Takes forms with and without separators: in "20240115" the year first grabs six digits, then
    // gives two back so that month and day can match. Groups 1 to 7 are the date, time and
    // fraction, 8 is the whole zone, 9 to 11 its sign, hours and minutes.
    static const QRegularExpression iso(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
                       R"((?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = iso.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // Fractions beyond milliseconds are dropped.
    const int millis =
        match.captured(7).isEmpty() ? 0 : match.captured(7).left(3).leftJustified(3, u'0').toInt();
    // Groups that did not match read as 0, so a date alone means midnight. The fraction is padded
    // on the right: ".5" is 500 ms and ".123456" is 123 ms.
    const QTime time(number(4), number(5), number(6), millis);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (match.captured(8).isEmpty())
        return QDateTime(date, time, Qt::LocalTime).toUTC();
    int offsetSeconds = 0;
    if (!match.captured(9).isEmpty()) {
        const int hours = number(10);
        const int minutes = number(11);
        if (minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 60 + minutes) * 60 * (match.captured(9) == u"-" ? -1 : 1);
    }
    // The offset is taken off the wall time: 10:00 at +05:45 is 20700 seconds ahead, giving 04:15
    // UTC. With "Z" the sign group is empty and the offset stays 0.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

QString datePatternFor(const QString &pattern, const QString &localeName)
{
    const bool nepali = localeName == u"ne";
    const QStringList parts = pattern.split(u' ');
    // A list is resolved part by part: "yMMMd Hm" becomes the locale's date pattern, a space and
    // its time pattern. One part that is no skeleton, such as "yyyy" in "d MMM yyyy", makes the
    // whole text an explicit pattern.
    bool allSkeletons = parts.size() >= 2;
    for (const QString &part : parts)
        allSkeletons = allSkeletons && isSkeleton(part);
    if (allSkeletons) {
        QStringList patterns;
        for (const QString &part : parts)
            patterns.append(skeletonPattern(part, nepali));
        return patterns.join(u' ');
    }
    return isSkeleton(pattern) ? skeletonPattern(pattern, nepali) : pattern;
}

QString formatInKathmandu(const QDateTime &instant, const QString &pattern)
{
    if (!instant.isValid())
        return {};
    const QString localeName = dateFormattingLocale();
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(toIcu(datePatternFor(pattern, localeName)),
                                 icu::Locale(localeName == u"ne" ? "ne" : "en"), status);
    if (U_FAILURE(status))
        return {};
    format.adoptTimeZone(icu::TimeZone::createTimeZone("Asia/Kathmandu"));
    // Whole seconds: fractions are dropped.
    const qint64 ms = instant.toMSecsSinceEpoch();
    // Rounds towards the past on both sides of 1970: 1999 ms gives 1, and -1 ms gives -1 where
    // plain division would give 0.
    const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    icu::UnicodeString out;
    format.format(UDate(seconds * 1000), out);
    return fromIcu(out);
}

bool isTodayInKathmandu(const QDateTime &instant)
{
    // Nepal is 5:45 ahead of UTC, so its day turns at 18:15 UTC: 20:00 UTC on the 1st already
    // counts as the 2nd.
    return kathmanduDate(instant) == kathmanduDate(Clock::current().now());
}

QString todayDateStringInKathmandu()
{
    return kathmanduDate(Clock::current().now()).toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace vorna
