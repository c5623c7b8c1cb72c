#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace vorna {

class CusAdaptiveSwitch;
class KitText;
class VornaCard;
class VornaTextButton;

// The easy order's column: dealer, "Cylinder exchange", brand and total, the updating row,
// the redemption card, the delivery row and the someone-else button. As a skeleton it
// shows only the first four lines, with placeholders.
class EasyOrderQuoteView final : public QWidget
{
    Q_OBJECT

public:
    struct Redemption
    {
        qint64 balance = 0;
        qint64 required = 0;
        bool on = false;
        bool enabled = false;
    };

    EasyOrderQuoteView(bool skeleton, std::function<void(bool)> onRedeem,
                       std::function<void()> onSomeoneElse, QWidget *parent = nullptr);

    void setQuote(const QString &dealer, const QString &brand, const QString &total);
    void setUpdating(bool updating);
    // None hides the card.
    void setRedemption(const std::optional<Redemption> &redemption);
    void setDelivery(const QString &text);
    // Relabels the fixed texts.
    void readTexts();

    // The shown texts, top to bottom.
    QStringList texts() const;
    bool showsUpdating() const;
    QWidget *redeemCard() const;
    CusAdaptiveSwitch *redeemSwitch() const { return m_redeemSwitch; }
    KitText *deliveryText() const { return m_delivery; }
    VornaTextButton *someoneElseButton() const { return m_someoneElse; }

protected:
    void changeEvent(QEvent *event) override;

private:
    const bool m_skeleton;
    KitText *m_dealer;
    KitText *m_kind;
    KitText *m_brand;
    KitText *m_total;
    QWidget *m_updatingRow = nullptr;
    KitText *m_updating = nullptr;
    VornaCard *m_redeemCard = nullptr;
    KitText *m_redeemTitle = nullptr;
    KitText *m_redeemHint = nullptr;
    CusAdaptiveSwitch *m_redeemSwitch = nullptr;
    QWidget *m_deliveryRow = nullptr;
    KitText *m_delivery = nullptr;
    VornaTextButton *m_someoneElse = nullptr;
    std::optional<Redemption> m_redemption;
};

}  // namespace vorna
