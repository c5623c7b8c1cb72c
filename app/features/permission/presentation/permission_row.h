#pragma once

#include "core/frame/vorna_card.h"
#include "core/utils/permission_status.h"
#include "l10n/text_key.h"

#include <QHBoxLayout>

#include <functional>
#include <optional>

namespace vorna {

class ClaimChip;
class CusButton;

// How the page groups a permission's status.
enum class PermissionGroup { granted, blocked, notDecided };
PermissionGroup permissionGroupOf(std::optional<PermissionStatus> status);

// One permission: its icon, title and status pill, why the application asks for it, and
// the one action that can change it ("Allow", or "Open settings" once asking no longer
// works); no action once granted.
class PermissionRow final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString icon;
        TextKey title;
        TextKey why;
        std::function<void()> onAction;
    };

    explicit PermissionRow(Args args, QWidget *parent = nullptr);

    void setStatus(std::optional<PermissionStatus> status);
    PermissionGroup group() const { return m_group; }
    ClaimChip *pill() const { return m_pill; }
    CusButton *actionButton() const { return m_action; }

private:
    VornaCard *m_card;
    QHBoxLayout *m_head = nullptr;
    ClaimChip *m_pill = nullptr;
    CusButton *m_action;
    PermissionGroup m_group = PermissionGroup::notDecided;
    std::function<void()> m_onAction;
};

}  // namespace vorna
