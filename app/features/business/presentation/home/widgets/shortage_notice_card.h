#pragma once

#include "features/business/api/dealer_profile_model.h"

#include "core/frame/save_status_bar.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vorna {

class CusAdaptiveSwitch;
class CusButton;
class CusFilterChip;
class CusTextForm;
class FlowRow;
class KitText;

// The gas shortage notice: its switch, the reason chips while it is on, and for "other" a
// text of at most 140 characters with "Confirm". Every change goes to onSave; the home
// shows it at once and puts it back when the save fails.
class ShortageNoticeCard final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCustomTextMax = 140;

    struct Args
    {
        std::function<void(ShortageNoticeModel notice)> onSave{};
        std::function<void()> onRetry{};
    };
    explicit ShortageNoticeCard(Args args, QWidget *parent = nullptr);

    void show(const ShortageNoticeModel &notice, SaveStatus status);
    CusAdaptiveSwitch *noticeSwitch() const { return m_switch; }
    KitText *subtitleText() const { return m_subtitle; }
    // In the order "demand", "truck", "distributor", "other".
    const std::vector<CusFilterChip *> &chips() const { return m_chips; }
    CusTextForm *customField() const { return m_custom; }
    CusButton *confirmButton() const { return m_confirm; }
    SaveStatusBar *statusBar() const { return m_status; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    void choose(const QString &reason);
    void save(ShortageNoticeModel notice);
    bool saving() const { return m_statusValue == SaveStatus::saving; }

    Args m_args;
    ShortageNoticeModel m_notice;
    SaveStatus m_statusValue = SaveStatus::idle;
    bool m_shown = false;
    KitText *m_title;
    KitText *m_subtitle;
    CusAdaptiveSwitch *m_switch;
    FlowRow *m_chipRow;
    std::vector<CusFilterChip *> m_chips;
    QWidget *m_other;
    CusTextForm *m_custom;
    KitText *m_counter;
    CusButton *m_confirm;
    SaveStatusBar *m_status;
};

}  // namespace vorna
