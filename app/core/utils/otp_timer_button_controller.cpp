/*
 * Runs the registered start action, locking it first so that it stays alive during the call.
 */
#include "core/utils/otp_timer_button_controller.h"

namespace vorna {

void OtpTimerButtonController::startTimer()
{
    if (const std::shared_ptr<Listener> start = m_start.lock())
        (*start)();
}

}  // namespace vorna
