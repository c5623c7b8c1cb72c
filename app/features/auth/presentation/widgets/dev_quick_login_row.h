#pragma once

#include "features/auth/data/sign_in_settings.h"

#include "core/widget/kit/kit_widget.h"

#include <functional>
#include <optional>
#include <vector>

namespace vorna {

class CusButton;

// The development flavour's quick-login block: a framed caption, one chip per account and
// last "Env Config", which opens the environment sheet; while a quick login runs, its chip
// shows the flame and no account chip can be tapped.
class DevQuickLoginRow final : public KitWidget
{
    Q_OBJECT

public:
    DevQuickLoginRow(std::vector<SignInSettings::QuickLoginAccount> accounts,
                     std::function<void(const QString &phone)> onPick, QWidget *parent = nullptr);

    void setRunning(std::optional<QString> phone);
    // The account chips.
    const std::vector<CusButton *> &chips() const { return m_chips; }
    CusButton *envConfigChip() const { return m_envConfig; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<SignInSettings::QuickLoginAccount> m_accounts;
    std::function<void(const QString &)> m_onPick;
    std::vector<CusButton *> m_chips;
    CusButton *m_envConfig;
};

}  // namespace vorna
