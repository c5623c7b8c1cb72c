#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// A merchant a bulk grant can address: its name and how many loyalty customers it has;
// framed and highlighted while chosen.
class MerchantRow final : public KitPressable
{
    Q_OBJECT

public:
    MerchantRow(QString name, qint64 customers, std::function<void()> onTap,
                QWidget *parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

    std::optional<bool> accessibleChecked() const override { return m_chosen; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;
    void appearanceChanged() override;

private:
    QString countText() const;

    QString m_name;
    qint64 m_customers;
    bool m_chosen = false;
};

}  // namespace vorna
