#pragma once

#include "core/bloc/subscription.h"
#include "core/frame/active_palette.h"
#include "core/notifications/opener_identity.h"
#include "core/user_type/staff_identity.h"

#include <QWidget>

#include <memory>

namespace vorna {

class AccessibilityMediaQuery;
class FeedbackOverlay;
class LanguageFollower;
class LocationSharingCubit;
class ProfileSessionSwitch;
class SessionScope;
class RouteTable;
class ShellServices;
class ThemeAnimator;
class ThemeFollower;
class VornaNavigator;

// The root widget and the one composition root: it alone makes the holders (each on its
// first lookup: those of the device from its own scope, those of the signed-in user from
// the session scope, which every way out of a session ends), applies their theme, media settings
// and language to every page, and mounts the navigator over the route table inside the page
// wrappers and the feedback overlay.
class MyApp final : public QWidget
{
    Q_OBJECT

public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    // "Vorna" for the production flavour, "Vorna Dev" for the development one, "Vorna All"
    // when none is set.
    static QString title();
    // The routes of every page that exists, with the redirects that guard them.
    static void addRoutes(RouteTable &routes);

    VornaNavigator *navigator() const { return m_navigator; }
    FeedbackOverlay *feedbackOverlay() const { return m_feedback; }

private:
    void provideHolders();
    void provideSessionHolders();
    void followSessionEnds();
    void provideOpenerIdentity();
    void fillLogoutSteps();
    void startLocationSharing();
    void provideStaffIdentity();

    ActivePalette m_palette;
    std::unique_ptr<SessionScope> m_session;
    OpenerIdentity m_openerIdentity;
    StaffIdentity m_staffIdentity;
    std::unique_ptr<ThemeAnimator> m_animator;
    std::unique_ptr<AccessibilityMediaQuery> m_media;
    std::unique_ptr<ThemeFollower> m_themeFollower;
    std::unique_ptr<LanguageFollower> m_languageFollower;
    std::unique_ptr<ShellServices> m_shellServices;
    Subscription m_dateLocale;
    std::unique_ptr<ProfileSessionSwitch> m_sessionSwitch;
    // Made at start, not on first use; idle on this build.
    std::unique_ptr<LocationSharingCubit> m_locationSharing;
    VornaNavigator *m_navigator = nullptr;
    FeedbackOverlay *m_feedback = nullptr;
};

}  // namespace vorna
