#pragma once

#include "features/calculator/domain/calculator_engine.h"

#include <QWidget>

#include <array>
#include <vector>

namespace vorna {

class CalcDisplay;
class CalcKey;
class CalcModeSegment;
class CalcResultRow;
class CusTextForm;

// A pocket calculator: the four-function pad, and the monthly instalment, tax and simple
// interest of what is typed, following each keystroke. Switching modes keeps every field and
// the pad's state; nothing outlives the page. The keyboard works the pad too: digits, ".",
// + - * /, Enter for "=", Backspace and Escape for "C".
class CalculatorPage final : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { normal, emi, tax, interest };

    explicit CalculatorPage(QWidget *parent);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const CalculatorEngine &engine() const { return m_engine; }
    CalcDisplay *display() const { return m_display; }
    const std::vector<CalcKey *> &keys() const { return m_keys; }
    // The key labelled label, or null.
    CalcKey *key(const QString &label) const;
    CalcModeSegment *segment(Mode mode) const { return m_segments[int(mode)]; }
    // The fields of a money mode, in order.
    const std::vector<CusTextForm *> &fields(Mode mode) const { return m_fields[int(mode)]; }
    // The result of a money mode as shown.
    QString resultText(Mode mode) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildPad();
    QWidget *buildMoneyCard(Mode mode);
    void press(const std::function<void()> &tap);
    void showResults();

    Mode m_mode = Mode::normal;
    CalculatorEngine m_engine;
    CalcDisplay *m_display = nullptr;
    std::vector<CalcKey *> m_keys;
    std::array<CalcModeSegment *, 4> m_segments{};
    std::array<std::vector<CusTextForm *>, 4> m_fields{};
    std::array<CalcResultRow *, 4> m_results{};
    std::array<QWidget *, 4> m_cards{};
};

}  // namespace vorna
