#pragma once

#include "impersonation_info.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace vorna {

class KitPressable;
class ImpersonationStrip;

// Around every page: while an administrator is signed in as another user, a strip above
// the pages names the user ("Signed in as …") and offers "Back to admin", which ends the
// session with the identity provided in the scope (ImpersonationIdentity). The pages below
// stay alive when the strip comes or goes. Back is taken once while it runs.
class ImpersonationBanner final : public QWidget
{
    Q_OBJECT

public:
    explicit ImpersonationBanner(QWidget *child, QWidget *parent = nullptr);
    ~ImpersonationBanner() override;

    QWidget *child() const { return m_child; }
    bool busy() const { return m_busy; }
    bool stripShown() const;
    // The strip's text and its back button (null while no session runs).
    QString stripText() const;
    KitPressable *backButton() const;

private:
    void follow(const std::optional<ImpersonationInfo> &info);
    void goBack();
    QCoro::Task<void> endSession();
    void setBusy(bool busy);

    QWidget *m_child;
    ImpersonationStrip *m_strip;
    bool m_busy = false;
    Subscription m_subscription;
};

}  // namespace vorna
