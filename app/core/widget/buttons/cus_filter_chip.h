#pragma once

#include "kit_toggle.h"

namespace vorna {

// A rounded filter chip, 34 px high; a tap reports the opposite of selected. A disabled chip
// is greyed and reports nothing.
class CusFilterChip final : public KitToggle
{
    Q_OBJECT

public:
    CusFilterChip(QString label, bool selected, OnChanged onSelected, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    void setLabel(QString label);
    QColor labelColor() const;

    // The chip's colours: the Part's fill and label when selected, and when not, a label and
    // outline readable on the card or page.
    struct Colors
    {
        QColor selectedFill;
        QColor selectedLabel;
        QColor outline;
        QColor label;
    };
    static Colors colors(const VornaTheme &theme);

    QSize sizeHint() const override;

protected:
    bool acceptsTaps() const override { return isEnabled(); }
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

}  // namespace vorna
