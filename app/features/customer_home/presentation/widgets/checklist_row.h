#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// One step of the home checklist: a filled check once done (label struck through and
// muted), an empty circle before; tappable only while not done. One accessibility node:
// the label, ", " and whether it is done.
class ChecklistRow final : public KitPressable
{
    Q_OBJECT

public:
    ChecklistRow(QString label, bool done, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    bool isDone() const { return m_done; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void appearanceChanged() override;

private:
    QRectF labelBox(int width) const;
    QFont labelFont() const;
    void readName();

    QString m_label;
    bool m_done;
};

}  // namespace vorna
