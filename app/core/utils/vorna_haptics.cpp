/*
 * Plays each cue as its pauses alone, waited out on Clock::current(), so a replaced clock governs
 * their length.
 */
#include "vorna_haptics.h"

#include "clock.h"

namespace vorna {

using namespace std::chrono_literals;

QCoro::Task<void> VornaHaptics::confirmSequence()
{
    co_await Clock::current().sleep(90ms);
}

QCoro::Task<void> VornaHaptics::refuseSequence()
{
    co_await Clock::current().sleep(80ms);
    co_await Clock::current().sleep(80ms);
}

}  // namespace vorna
