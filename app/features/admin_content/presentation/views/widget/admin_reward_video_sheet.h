#pragma once

#include "features/admin_content/data/model/admin_reward_video.h"

#include "core/bloc/write_intent.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vorna {

class CusAdaptiveSwitch;
class CusButton;
class CusFilterChip;
class CusTextForm;
class KitText;
class VornaSheet;

// Creates or edits a reward video. The sheet runs its own write and stays open until it went
// through: a refused form marks its field, a failed write shows its message inside, and what
// was typed stays. It closes with true once saved or deleted.
class AdminRewardVideoSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    using Save = std::function<QCoro::Task<WriteResult<bool>>(AdminRewardVideoDraft)>;
    using Remove = std::function<QCoro::Task<WriteResult<bool>>()>;

    AdminRewardVideoSheet(std::optional<AdminRewardVideoModel> video, Save save, Remove remove,
                          VornaSheet &sheet);

    AdminRewardVideoDraft draft() const;
    CusTextForm *titleField() const { return m_title; }
    CusTextForm *titleNeField() const { return m_titleNe; }
    CusTextForm *urlField() const { return m_url; }
    CusTextForm *urlNeField() const { return m_urlNe; }
    CusTextForm *durationField() const { return m_duration; }
    CusTextForm *pointsField() const { return m_points; }
    const std::vector<CusFilterChip *> &roleChips() const { return m_chips; }
    CusAdaptiveSwitch *activeSwitch() const { return m_active; }
    CusButton *saveButton() const { return m_save; }
    CusButton *deleteButton() const { return m_delete; }
    KitText *errorLine() const { return m_error; }

private:
    QCoro::Task<void> submit();
    QCoro::Task<void> removeVideo();
    void showError(const QString &code);
    void setBusy(bool busy);

    VornaSheet &m_sheet;
    std::optional<AdminRewardVideoModel> m_video;
    Save m_saveWrite;
    Remove m_removeWrite;
    CusTextForm *m_title;
    CusTextForm *m_titleNe;
    CusTextForm *m_url;
    CusTextForm *m_urlNe;
    CusTextForm *m_duration;
    CusTextForm *m_points;
    QStringList m_roles;
    std::vector<CusFilterChip *> m_chips;
    CusAdaptiveSwitch *m_active;
    KitText *m_error;
    CusButton *m_save;
    CusButton *m_delete = nullptr;
};

}  // namespace vorna
