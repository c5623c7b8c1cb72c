#pragma once

#include "features/content/api/published_content_item.h"
#include "features/onboard/api/onboarding_args.h"
#include "features/onboard/domain/legal_gate.h"
#include "features/onboard/domain/onboarding_slide_text.h"
#include "features/onboard/domain/permission_slide_state.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <array>
#include <chrono>
#include <vector>

namespace vorna {

class IconLabelButton;
class OnboardingSlide;
class PageDots;
class VornaPageView;

// Three full-window slides chosen by role, each asking for one permission (location,
// notifications, camera) when the user moves on. On the first run the last slide marks the
// installation onboarded and opens sign-in; on a role switch it activates the role, runs
// the legal gate and opens the shell. The server's "onboard" content may replace the texts.
class OnboardingPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPermissionLimit{8000};
    static constexpr int kSlideMs = 300;

    // Reads the active role from the scope above parent. legalGate null lets the user on.
    OnboardingPage(OnboardingArgs args, LegalGate legalGate, QWidget *parent);

    const OnboardingArgs &args() const { return m_args; }
    int currentIndex() const { return m_index; }
    PermissionSlideState stateAt(int index) const { return m_states.at(index); }
    bool busy() const { return m_busy; }
    qreal pageScale() const { return m_scale; }

    VornaPageView *pageView() const { return m_view; }
    OnboardingSlide *slide(int index) const { return m_slides.at(index); }
    IconLabelButton *nextButton() const { return m_next; }

    // The built-in texts of the role's set for slide index.
    static OnboardingSlideText builtInSlide(const QWidget *context, UserType role, int index);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onNextTap();
    QCoro::Task<void> moveOn();
    QCoro::Task<void> finishOnboarding();
    QCoro::Task<void> loadInitialPermissionState();
    QCoro::Task<void> loadRemoteSlides();
    void readTexts();
    void showButton();
    void placeControls();

    OnboardingArgs m_args;
    LegalGate m_legalGate;
    int m_index = 0;
    std::array<PermissionSlideState, 3> m_states{PermissionSlideState::canRequest,
                                                 PermissionSlideState::canRequest,
                                                 PermissionSlideState::canRequest};
    bool m_busy = false;
    std::vector<PublishedContentItem> m_remote;
    qreal m_scale = 1;
    VornaPageView *m_view;
    std::array<OnboardingSlide *, 3> m_slides{};
    QWidget *m_controls;
    PageDots *m_dots;
    IconLabelButton *m_next;
};

}  // namespace vorna
