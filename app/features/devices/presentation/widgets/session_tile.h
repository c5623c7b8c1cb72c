#pragma once

#include "features/devices/api/session_model.h"

#include "core/frame/vorna_card.h"

#include <functional>

namespace vorna {

class KitText;
class VornaTextButton;

// One session family: its kind's icon, "Signed in since" its first day, when it was last
// active, and, unless it is this device's own, "Log out this device".
class SessionTile final : public QWidget
{
    Q_OBJECT

public:
    SessionTile(SessionModel session, bool thisDevice, std::function<void()> onLogOut,
                QWidget *parent = nullptr);

    const SessionModel &session() const { return m_session; }
    bool isThisDevice() const { return m_thisDevice; }
    KitText *titleText() const { return m_title; }
    // Null on this device's own row.
    VornaTextButton *logOutButton() const { return m_logOut; }

    // The title's leading label: "Watch · ", the AI app's name and " · ", or nothing.
    static QString kindLabel(const QWidget *context, const SessionModel &session);
    // The day in the device's own time zone, as yyyy-MM-dd.
    static QString dayOf(const QDateTime &moment);

private:
    VornaCard *m_card;
    SessionModel m_session;
    bool m_thisDevice;
    KitText *m_title = nullptr;
    VornaTextButton *m_logOut = nullptr;
};

}  // namespace vorna
