#pragma once

#include "features/agent/presentation/duty_state.h"

#include "core/widget/kit/kit_widget.h"

#include <functional>

namespace vorna {

class CusAdaptiveSwitch;
class KitText;
class SaveStatusBar;

// The duty card with its save-status bar under it: tinted while on duty, plain while off,
// a switch that sends the change; on a failed first read only the error's text.
class DutyCard final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void(bool wanted)> onToggle{};
    };

    explicit DutyCard(Args args, QWidget *parent = nullptr);

    void show(const DutyState &state);

    // The card itself, the coach tour's target.
    QWidget *card() const { return m_card; }
    CusAdaptiveSwitch *dutySwitch() const { return m_switch; }
    KitText *subtitleText() const { return m_subtitle; }
    KitText *noticeText() const { return m_notice; }
    SaveStatusBar *statusBar() const { return m_status; }

protected:
    void changeEvent(QEvent *event) override;

private:
    Args m_args;
    QWidget *m_card;
    KitText *m_title;
    KitText *m_subtitle;
    CusAdaptiveSwitch *m_switch;
    KitText *m_notice;
    SaveStatusBar *m_status;
    bool m_shownOn = true;
    DutyState m_state = DutyInitial{};
};

}  // namespace vorna
