#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "l10n/text_key.h"

#include <functional>

namespace vorna {

// One segment of the mode switcher, 38 px high: filled in the accent colour while current,
// outlined otherwise.
class CalcModeSegment final : public KitPressable
{
    Q_OBJECT

public:
    CalcModeSegment(TextKey label, std::function<void()> onTap, QWidget *parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    QString label() const { return m_text; }
    std::optional<bool> accessibleChecked() const override { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    TextKey m_label;
    QString m_text;
    bool m_current = false;
};

// The look of a key of the pad.
enum class CalcKeyKind { digit, function, equals };

// One key of the pad, 52 px high.
class CalcKey final : public KitPressable
{
    Q_OBJECT

public:
    CalcKey(QString label, CalcKeyKind kind, std::function<void()> onTap,
            QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    CalcKeyKind m_kind;
};

// The result of a money mode: its label on the left in small text and the value on the
// right in large text, the value under the label when both do not fit on one line.
class CalcResultRow final : public KitWidget
{
    Q_OBJECT

public:
    // value reads the result where the row stands, again on every show().
    CalcResultRow(TextKey label, TextKey value, QWidget *parent = nullptr);

    // Reads the value again.
    void refresh();
    const QString &value() const { return m_valueText; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    TextStyle labelStyle() const;
    TextStyle valueStyle() const;
    bool fitsOneLine(int width) const;

    TextKey m_label;
    TextKey m_value;
    QString m_labelText;
    QString m_valueText;
};

// The display line: right-aligned 32-point figures in a 64 px box, scaled down to fit.
class CalcDisplay final : public KitWidget
{
    Q_OBJECT

public:
    explicit CalcDisplay(QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

}  // namespace vorna
