#pragma once

#include "core/bloc/subscription.h"
#include "core/frame/active_palette.h"

#include <QWidget>

#include <memory>

namespace vorna {

class FeatureRegistry;
class FeedbackOverlay;
class RootLooks;
class SessionScope;
class VornaNavigator;

// The root widget: it applies what every feature registered (the generated feature list and
// the root's joins), so that the holders are made on their first lookup (those of the device
// in its own scope, those of the signed-in user in the session scope, which every way out of
// a session ends), applies their theme, media settings and language to every page, and
// mounts the navigator over the route table inside the page wrappers and the feedback
// overlay.
class MyApp final : public QWidget
{
    Q_OBJECT

public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    // "Vorna" for the production flavour, "Vorna Dev" for the development one, "Vorna All"
    // when none is set.
    static QString title();

    VornaNavigator *navigator() const { return m_navigator; }
    FeedbackOverlay *feedbackOverlay() const { return m_feedback; }

private:
    void addRoutes(const FeatureRegistry &registry);
    void fillLogoutSteps();
    void followSessionEnds();

    ActivePalette m_palette;
    std::unique_ptr<SessionScope> m_session;
    std::unique_ptr<RootLooks> m_looks;
    Subscription m_feedbackLocale;
    VornaNavigator *m_navigator = nullptr;
    FeedbackOverlay *m_feedback = nullptr;
};

}  // namespace vorna
