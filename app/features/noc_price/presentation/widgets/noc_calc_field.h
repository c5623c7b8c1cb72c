#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "l10n/text_key.h"

class QLineEdit;
class QHBoxLayout;

namespace vorna {

// One calculator field: its label above a numeric line that keeps only what the rule lets
// through (two decimals where allowed, at most nine whole digits). Outlined, or shaded as a
// result; the focus outlines it in the accent colour.
class NocCalcField final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        TextKey label{};
        bool decimals = true;
        bool readOnly = false;
        bool shaded = false;
    };
    explicit NocCalcField(Args args, QWidget *parent = nullptr);

    QLineEdit *editor() const { return m_editor; }
    // Fills the field without counting as the user's change.
    void fill(const QString &text);
    void setOnEdited(std::function<void()> onEdited) { m_onEdited = std::move(onEdited); }
    // Room at the line's end for the step buttons.
    QHBoxLayout *line() const { return m_line; }

    // The leading part of text the rule keeps.
    static QString kept(const QString &text, bool decimals);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void appearanceChanged() override;
    void readTextKeys() override;
    void showEvent(QShowEvent *event) override;

private:
    void edited(const QString &text);
    QRectF box() const;

    Args m_args;
    QWidget *m_label;
    QLineEdit *m_editor;
    QHBoxLayout *m_line;
    std::function<void()> m_onEdited;
};

// A 36 by 36 rounded square with an 18 pixel icon and a tooltip: minus on a neutral ground,
// plus in the primary colour with a white icon.
class NocStepButton final : public KitPressable
{
    Q_OBJECT

public:
    NocStepButton(bool plus, std::function<void()> onTap, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {36, 36}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    bool m_plus;
};

}  // namespace vorna
