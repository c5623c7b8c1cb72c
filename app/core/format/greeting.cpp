/*
 * Picks the greeting by walking a table of hour ranges in order and taking the first whose last
 * hour is not before the current one.
 */
#include "core/format/greeting.h"

#include "core/utils/clock.h"
#include "l10n/l10n.h"

namespace vorna {

std::pair<QString, QString> greetingFor(const QWidget *context)
{
    struct Greeting
    {
        int lastHour;
        const char16_t *emoji;
        // A function rather than a text, so the language is looked up from context at each call
        // while the table stays constant.
        QString (*text)(const QWidget *);
    };
    // By the last hour of each range; 22 to 0 wraps round midnight.
    static constexpr Greeting table[] = {
        {0, u"\U0001F30C", l10n::greetingMidnightOil},
        {3, u"\U0001F989", l10n::greetingStillAwake},
        {4, u"\U0001F303", l10n::greetingUpEarlyOrLate},
        {7, u"\U0001F305", l10n::greetingEarlyBird},
        {10, u"\u2600\uFE0F", l10n::greetingSunshine},
        {11, u"\U0001F324\uFE0F", l10n::greetingAnotherRound},
        {14, u"\U0001F31E", l10n::greetingAfternoonAdventurer},
        {16, u"\u2615", l10n::greetingCoffeeBreak},
        {18, u"\U0001F307", l10n::greetingWindingDown},
        {21, u"\U0001F319", l10n::nightOwlGreeting},
        {23, u"\U0001F30C", l10n::greetingMidnightOil},
    };
    const int hour = Clock::current().now().toLocalTime().time().hour();
    // This needs lastHour in ascending order: hour 5 passes 0, 3 and 4 and stops at 7.
    for (const Greeting &greeting : table) {
        if (hour <= greeting.lastHour)
            return {QString::fromUtf16(greeting.emoji), greeting.text(context)};
    }
    // Hours end at 23, which the last row matches, so this only completes the function's return
    // paths.
    return {QString::fromUtf16(table[0].emoji), table[0].text(context)};
}

}  // namespace vorna
