/*
 * Keeps the state that run() works on: the pending attempt, its figures and the phase.
 */
#include "write_intent.h"

namespace vorna {

WriteIntent::WriteIntent(PhaseListener listener)
    : m_listener(std::move(listener))
{}

void WriteIntent::drop()
{
    if (running())
        return;
    m_attempt.reset();
    m_figures.clear();
    m_unsettled = false;
}

void WriteIntent::enter(WritePhase phase)
{
    if (phase == m_phase)
        return;
    // Stored before the call, so a listener that asks for phase() gets the new one.
    m_phase = phase;
    if (m_listener)
        m_listener(phase);
}

void WriteIntent::begin(const QString &figures, WriteAttempt attempt)
{
    m_attempt = std::move(attempt);
    m_figures = figures;
    m_unsettled = false;
}

void WriteIntent::settle()
{
    // Cleared before the phase changes, so a listener hearing idle finds no pending attempt.
    m_attempt.reset();
    m_figures.clear();
    m_unsettled = false;
    enter(WritePhase::idle);
}

}  // namespace vorna
