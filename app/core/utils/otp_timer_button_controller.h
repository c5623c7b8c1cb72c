#pragma once

#include <functional>
#include <memory>

namespace vorna {

// Lets the owner of an OTP timer button restart its countdown. The button registers its
// start action; the controller holds it weakly, so either may go first.
class OtpTimerButtonController final
{
public:
    using Listener = std::function<void()>;

    // Restarts the attached button's countdown; nothing when no button is attached.
    void startTimer();

    // Called by the button when it is first shown.
    void addListeners(const std::shared_ptr<Listener> &start) { m_start = start; }

private:
    std::weak_ptr<Listener> m_start;
};

}  // namespace vorna
