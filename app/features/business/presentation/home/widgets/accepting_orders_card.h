#pragma once

#include "core/frame/save_status_bar.h"

#include <QWidget>

#include <functional>

namespace vorna {

struct VornaTheme;

class CusAdaptiveSwitch;
class KitText;

// The accepting-orders switch on a success-tinted block, with the offering's save status
// under it. The switch shows the profile's flag: it changes when the server answers.
class AcceptingOrdersCard final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void(bool accepting)> onToggle{};
        std::function<void()> onRetry{};
    };
    explicit AcceptingOrdersCard(Args args, QWidget *parent = nullptr);

    void show(bool accepting, SaveStatus status);
    // The block itself, the coach tour's target.
    QWidget *block() const { return m_block; }
    CusAdaptiveSwitch *acceptSwitch() const { return m_switch; }
    SaveStatusBar *statusBar() const { return m_status; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QColor ink(const VornaTheme &theme) const;

    void readTexts();

    Args m_args;
    QWidget *m_block;
    KitText *m_title;
    KitText *m_subtitle;
    CusAdaptiveSwitch *m_switch;
    SaveStatusBar *m_status;
};

}  // namespace vorna
