#pragma once

#include "features/desk/api/dealer_member_model.h"

#include <QWidget>

#include <functional>

namespace vorna {

class VornaTextButton;

// One member on the staff page: an hourglass while invited, else a person; the name (or the
// phone); the role, with "Pending" while invited; "Remove" for all but the owner.
class StaffTile final : public QWidget
{
    Q_OBJECT

public:
    StaffTile(DealerMemberModel member, std::function<void()> onRemove, QWidget *parent = nullptr);

    const DealerMemberModel &member() const { return m_member; }
    // Null for the owner.
    VornaTextButton *removeButton() const { return m_remove; }
    QString roleLine() const { return m_roleLine; }

private:
    DealerMemberModel m_member;
    QString m_roleLine;
    VornaTextButton *m_remove = nullptr;
};

}  // namespace vorna
