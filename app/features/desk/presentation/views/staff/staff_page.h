#pragma once

#include "features/desk/presentation/cubit/dealer_members_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vorna {

class CusButton;
class DealerMembersCubit;
class ReadStateView;
class StaffTile;
class VornaAppBar;
class WrappedHeights;

// "Agents": the dealer's members with their roles, an invitation by phone and the removal
// of any member but the owner. The page has its own member list; after an invitation it
// reloads it, and after a removal the app-wide list reloads too, so the desk's names and
// staff picker follow at once.
class StaffPage final : public QWidget
{
    Q_OBJECT

public:
    StaffPage(std::unique_ptr<DealerMembersCubit> members, QWidget *parent);
    ~StaffPage() override;

    DealerMembersCubit &members() const { return *m_members; }
    ReadStateView *body() const { return m_body; }
    CusButton *inviteButton() const { return m_invite; }
    const std::vector<StaffTile *> &tiles() const { return m_tiles; }

    QCoro::Task<void> confirmAndRevoke(DealerMemberModel member);
    QCoro::Task<void> openInvite();

protected:
    void changeEvent(QEvent *event) override;

private:
    void show(const DealerMembersState &state);

    std::unique_ptr<DealerMembersCubit> m_members;
    DealerMembersCubit &m_appMembers;
    QString m_dealerId;
    VornaAppBar *m_appBar;
    ReadStateView *m_body;
    QWidget *m_content;
    QVBoxLayout *m_column;
    WrappedHeights *m_heights;
    CusButton *m_invite = nullptr;
    std::vector<StaffTile *> m_tiles;
    Subscription m_subscription;
};

}  // namespace vorna
