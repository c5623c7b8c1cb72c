#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// The locked merchant option's call to partner: a pill with a handshake, the text and a
// forward arrow, in the accent colour on the brand background.
class RolePartnerPill final : public KitPressable
{
    Q_OBJECT

public:
    RolePartnerPill(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    void setLabel(const QString &label);
    void setPageScale(qreal scale);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle labelStyle() const;
    QColor fill() const;
    qreal iconSide() const;
    // The room the label has at width.
    qreal textRoom(int width) const;

    QString m_label;
    qreal m_scale = 1;
};

}  // namespace vorna
