#pragma once

#include "core/widget/kit/kit_widget.h"

#include <functional>

namespace vorna {

// Four obscured digit cells. It takes digits typed on the keyboard (or the number pad) and
// pasted, ASCII or Devanagari (kept as ASCII), nothing else; Backspace deletes the last one. The
// fourth digit completes it.
class PinField final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kLength = 4;

    struct Args
    {
        std::function<void(const QString &digits)> onChanged{};
        std::function<void(const QString &pin)> onCompleted{};
    };

    explicit PinField(Args args, QWidget *parent = nullptr);

    const QString &digits() const { return m_digits; }
    void clear();
    // Takes as many leading digits of text as fit; false when text holds anything but
    // digits (then nothing is taken).
    bool enter(const QString &text);

    QAccessible::Role accessibleRole() const override { return QAccessible::EditableText; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setDigits(QString digits);
    void announce();

    Args m_args;
    QString m_digits;
};

}  // namespace vorna
