#pragma once

#include <QString>

#include <optional>

namespace vorna {

// The four-function calculator's keys, evaluated strictly left to right, as the display line
// shows them. The operators are the typographic signs "+", "−" (U+2212), "×" and "÷".
class CalculatorEngine final
{
public:
    static inline const QString kPlus = QStringLiteral("+");
    static inline const QString kMinus = QString(QChar(0x2212));
    static inline const QString kTimes = QString(QChar(0x00D7));
    static inline const QString kDivide = QString(QChar(0x00F7));
    static inline const QString kError = QStringLiteral("Error");

    const QString &displayText() const { return m_display; }
    const std::optional<double> &accumulator() const { return m_accumulator; }
    const std::optional<QString> &pendingOperator() const { return m_operator; }

    void tapDigit(int digit);
    void tapDot();
    void tapOperator(const QString &op);
    void tapEquals();
    void tapPercent();
    void tapBackspace();
    void tapClear();

    // a op b; not-a-number for a division by 0; b for an unknown operator.
    static double apply(const QString &op, double a, double b);
    // "Error" for an infinite or not-a-number value, whole values below 10^15 without
    // decimals, others with at most 8 decimals, from 10^21 on in exponent form.
    static QString formatNumber(double value);
    // The text as a decimal number, blanks around it ignored; none when it is no number.
    static std::optional<double> readNumber(const QString &text);

private:
    QString m_display = QStringLiteral("0");
    std::optional<double> m_accumulator;
    std::optional<QString> m_operator;
    bool m_startNewEntry = false;
};

// The money calculators: a result, or none when an input is no number (or the tenure is not
// above 0).
namespace money_calc {

std::optional<double> emi(std::optional<double> principal, std::optional<double> yearlyRate,
                          std::optional<double> months);
std::optional<double> tax(std::optional<double> income, std::optional<double> rate);
std::optional<double> simpleInterest(std::optional<double> principal, std::optional<double> rate,
                                     std::optional<double> years);
// The amount rounded to two decimals as a fixed two-decimal text; none when it is infinite
// or not a number.
std::optional<QString> roundedAmount(double value);

}  // namespace money_calc
}  // namespace vorna
