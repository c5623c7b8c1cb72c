#pragma once

#include "features/tracking/data/models/fleet_item.h"

#include <QCoro/QCoroTask>

#include "core/widget/kit/kit_pressable.h"

#include <functional>

namespace vorna {

class FleetChip;
class KitText;
class VornaIconButton;

// One delivery of the fleet list: a card with the order number, a call button when the agent
// has a phone, the dealer menu when the page switches dealers' tracking, the agent's (and the
// dealer's) name and the delivery's chip. Its border is in the danger colour when the delivery
// runs late or has lost its signal.
class FleetRow final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        FleetItem item{};
        bool showDealer = false;
        std::function<void()> onTap{};
        std::function<void(const QString &dealerId, bool enabled)> dealerTracking{};
    };

    explicit FleetRow(Args args, QWidget *parent = nullptr);

    // The agent's name and, when shown, the dealer's, without empty parts, joined by " · ".
    static QString namesLine(const FleetItem &item, bool showDealer);

    const FleetItem &item() const { return m_args.item; }
    bool alerts() const { return m_args.item.late || m_args.item.signalLost; }
    VornaIconButton *callButton() const { return m_call; }
    VornaIconButton *menuButton() const { return m_menu; }
    FleetChip *chip() const { return m_chip; }
    KitText *namesText() const { return m_names; }
    // The dealer-tracking value of each menu entry, in order (false, true).
    void chooseDealerTracking(bool enabled);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> call();
    void openMenu();
    void readTexts();

    Args m_args;
    KitText *m_number;
    VornaIconButton *m_call = nullptr;
    VornaIconButton *m_menu = nullptr;
    KitText *m_names;
    FleetChip *m_chip;
};

}  // namespace vorna
