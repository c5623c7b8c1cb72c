#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// One choice of the language page: a full-width rounded button with a 1.5 outline, filled
// with a check after its label while picked. Sizes follow the page's scale factor.
class LanguagePill final : public KitPressable
{
    Q_OBJECT

public:
    LanguagePill(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    bool isPicked() const { return m_picked; }
    void setPicked(bool picked);
    void setPageScale(qreal scale);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {1, sizeHint().height()}; }

    std::optional<bool> accessibleChecked() const override { return m_picked; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle labelStyle() const;

    QString m_label;
    bool m_picked = false;
    qreal m_scale = 1;
};

}  // namespace vorna
