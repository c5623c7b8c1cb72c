#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// The access card's row to the audit log: its label and a chevron, in the card's ink.
class AdminAuditLink final : public KitPressable
{
    Q_OBJECT

public:
    explicit AdminAuditLink(std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    void setLabel(const QString &label);
    // The ink on the card's tinted surface.
    QColor ink() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle labelStyle() const;
    int textWidth(int width) const;

    QString m_label;
};

}  // namespace vorna
