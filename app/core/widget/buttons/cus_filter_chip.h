#pragma once

#include "kit_toggle.h"

namespace vorna {

// A rounded filter chip, 34 px high; a tap reports the opposite of selected.
class CusFilterChip final : public KitToggle
{
    Q_OBJECT

public:
    CusFilterChip(QString label, bool selected, OnChanged onSelected, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    void setLabel(QString label);
    QColor labelColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

}  // namespace vorna
