/*
 * Runs a four-function calculator as a state machine over its display text. Digits and the dot
 * edit that text; an operator stores a value in m_accumulator and sets m_startNewEntry, so the
 * next digit begins a new number; equals applies the pending operator and then drops it. Operands
 * are read back from the display with readNumber, and results return to it through formatNumber.
 * The money_calc functions are separate and keep no state.
 */
#include "calculator_engine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vorna {

namespace {

// Below this limit a whole double is exact and fits qint64, so the cast in formatNumber loses
// nothing.
constexpr double kWholeLimit = 1e15;
constexpr double kExponentFrom = 1e21;

}  // namespace

void CalculatorEngine::tapDigit(int digit)
{
    if (m_display == kError)
        m_display = QStringLiteral("0");
    const QString typed = QString::number(digit);
    // A lone "0" is replaced rather than extended, so 0 then 5 gives "5", not "05".
    if (!m_startNewEntry && m_display != QLatin1String("0")) {
        m_display += typed;
    } else {
        m_display = typed;
        m_startNewEntry = false;
    }
}

void CalculatorEngine::tapDot()
{
    if (m_display == kError)
        m_display = QStringLiteral("0");
    if (m_startNewEntry) {
        m_display = QStringLiteral("0.");
        m_startNewEntry = false;
    } else if (!m_display.contains(QLatin1Char('.'))) {
        m_display += QLatin1Char('.');
    }
}

void CalculatorEngine::tapOperator(const QString &op)
{
    const double value = readNumber(m_display).value_or(0);
    if (!m_accumulator || !m_operator || m_startNewEntry) {
        // A second operator right after the first only replaces it.
        m_accumulator = value;
    } else {
        // Evaluates left to right: in 2 + 3 × 4 the × key first stores 5, and equals then gives
        // 20.
        m_accumulator = apply(*m_operator, *m_accumulator, value);
        m_display = formatNumber(*m_accumulator);
    }
    m_operator = op;
    m_startNewEntry = true;
}

void CalculatorEngine::tapEquals()
{
    if (!m_accumulator || !m_operator)
        return;
    // The accumulator keeps full precision, the display does not: 1 ÷ 3 × 3 = gives 1, but 1 ÷ 3 =
    // and then × 3 = starts from the shown 0.33333333 and gives 0.99999999.
    const double value = readNumber(m_display).value_or(0);
    m_display = formatNumber(apply(*m_operator, *m_accumulator, value));
    m_accumulator.reset();
    m_operator.reset();
    m_startNewEntry = true;
}

void CalculatorEngine::tapPercent()
{
    // "Error" does not read as a number, so it stays on the display.
    if (const std::optional<double> value = readNumber(m_display))
        m_display = formatNumber(*value / 100);
}

void CalculatorEngine::tapBackspace()
{
    if (m_display != kError && m_display.size() > 1)
        m_display.chop(1);
    else
        m_display = QStringLiteral("0");
}

void CalculatorEngine::tapClear()
{
    m_display = QStringLiteral("0");
    m_accumulator.reset();
    m_operator.reset();
    m_startNewEntry = false;
}

double CalculatorEngine::apply(const QString &op, double a, double b)
{
    if (op == kPlus)
        return a + b;
    if (op == kMinus)
        return a - b;
    if (op == kTimes)
        return a * b;
    if (op == kDivide)
        return b != 0 ? a / b : std::numeric_limits<double>::quiet_NaN();
    return b;
}

QString CalculatorEngine::formatNumber(double value)
{
    if (!std::isfinite(value))
        return kError;
    if (value == std::trunc(value) && std::fabs(value) < kWholeLimit)
        return QString::number(qint64(value));
    if (std::fabs(value) >= kExponentFrom) {
        char buffer[64];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        // to_chars writes no terminating zero, so the length comes from its end pointer.
        return QString::fromLatin1(buffer, result.ptr - buffer);
    }
    QString text = QString::number(value, 'f', 8);
    // Strips zeros only after a decimal point: "2.50000000" becomes "2.5", and 10^15 loses its
    // decimals but keeps its own zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

std::optional<double> CalculatorEngine::readNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

namespace money_calc {

std::optional<double> emi(std::optional<double> principal, std::optional<double> yearlyRate,
                          std::optional<double> months)
{
    // Written as !(months > 0) so that a not-a-number tenure is refused too.
    if (!principal || !yearlyRate || !months || !(*months > 0))
        return std::nullopt;
    const double monthly = *yearlyRate / 12 / 100;
    // At rate 0 growth is 1 and the formula below would divide 0 by 0, so the principal is split
    // evenly: 1200 over 12 months is 100.
    if (monthly == 0)
        return *principal / *months;
    // 12000 at 12 % a year over 12 months: monthly is 0.01, growth about 1.1268, the instalment
    // about 1066.19.
    const double growth = std::pow(1 + monthly, *months);
    return *principal * monthly * growth / (growth - 1);
}

std::optional<double> tax(std::optional<double> income, std::optional<double> rate)
{
    if (!income || !rate)
        return std::nullopt;
    return *income * *rate / 100;
}

std::optional<double> simpleInterest(std::optional<double> principal, std::optional<double> rate,
                                     std::optional<double> years)
{
    if (!principal || !rate || !years)
        return std::nullopt;
    return *principal * *rate * *years / 100;
}

std::optional<QString> roundedAmount(double value)
{
    // Also catches results that overflowed on the way, such as a growth too large for a double.
    if (!std::isfinite(value))
        return std::nullopt;
    return QString::number(value, 'f', 2);
}

}  // namespace money_calc
}  // namespace vorna
