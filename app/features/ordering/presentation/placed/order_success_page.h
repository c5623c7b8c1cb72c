#pragma once

#include "features/order/api/order_v2_model.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

namespace vorna {

class ActiveRole;
class CusButton;
class KitText;
class OrderListCubit;
class OrderPlacedScene;
class VornaInkWell;

// The page after a placed order: the scene, the confirmation with the order number, one
// cylinder-safety tip (a published one when the platform has any, else one of twelve built
// in) and the way back into the tab shell, to the order or to the order history. The first
// tap on either button is the only one that navigates.
class OrderSuccessPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBuiltInTips = 12;

    OrderSuccessPage(std::optional<OrderV2Model> order, QWidget *parent);

    // The tab of the order history for the signed-in role: 2 for a member, else 1.
    int historyTabIndex() const;
    // The tip shown now.
    QString resolvedTip() const;
    int tipIndex() const { return m_tipIndex; }
    void setTipIndex(int index);
    bool navigating() const { return m_navigating; }

    OrderPlacedScene *scene() const { return m_scene; }
    KitText *title() const { return m_title; }
    // The advertisement carousel; null when the application provides none.
    QWidget *adCarousel() const { return m_ads; }
    QWidget *orderBadge() const { return m_badge; }
    KitText *tipText() const { return m_tip; }
    VornaInkWell *moreTipsLink() const { return m_moreTips; }
    CusButton *viewOrderButton() const { return m_viewOrder; }
    CusButton *historyButton() const { return m_history; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    void goBack(bool openOrder);
    QCoro::Task<void> loadRemoteTip();
    QCoro::Task<void> pushSafety();

    const std::optional<OrderV2Model> m_order;
    OrderListCubit &m_orders;
    const ActiveRole &m_role;
    int m_tipIndex;
    std::optional<QString> m_remoteTipEn;
    std::optional<QString> m_remoteTipNe;
    bool m_navigating = false;

    OrderPlacedScene *m_scene;
    KitText *m_title;
    KitText *m_subtitle;
    QWidget *m_badge = nullptr;
    KitText *m_badgeText = nullptr;
    KitText *m_tipHeading;
    KitText *m_tip;
    VornaInkWell *m_moreTips;
    KitText *m_moreTipsText;
    CusButton *m_viewOrder = nullptr;
    CusButton *m_history;
    QWidget *m_ads = nullptr;
};

}  // namespace vorna
