#pragma once

#include "core/text/cus_text_style.h"
#include "l10n/text_key.h"

#include <QWidget>

class QLabel;

namespace vorna {

// A label with its value: side by side, the label taking the rest of the width and the value
// on one line; or the label over the value while text is drawn at more than twice its size,
// or where the value does not fit beside the label's longest word.
class LabelValueRow final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString label{};
        QString value{};
        // The texts by their keys, read where the row stands and on every language change;
        // each replaces its text once the row lies under localizations.
        TextKey labelKey{};
        TextKey valueKey{};
        TextStyle labelStyle{};
        TextStyle valueStyle{};
    };

    explicit LabelValueRow(Args args, QWidget *parent = nullptr);
    ~LabelValueRow() override;

    // New text styles (a screen passes theme colours again when the theme changes).
    void setStyles(TextStyle labelStyle, TextStyle valueStyle);

    bool isStacked() const { return m_stacked; }
    QLabel *labelLabel() const { return m_label; }
    QLabel *valueLabel() const { return m_value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void readTextKeys();
    void placeLabels();
    bool stacksAt(int width) const;
    // The value's width on one line (a long one wraps at the label's own measure).
    int valueWidth() const;

    Args m_args;
    QLabel *m_label;
    QLabel *m_value;
    bool m_stacked = false;
};

}  // namespace vorna
