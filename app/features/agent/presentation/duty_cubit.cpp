/*
 * Reads an on/off flag from a repository and sends changes to it one at a time. The generation
 * number lets a later load overrule a change in flight, while the sending flag makes a second
 * toggle only record its value for the running loop to pick up.
 */
#include "duty_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

bool shownOnDuty(const DutyState &state)
{
    if (const auto *loaded = state.as<DutyLoaded>())
        return loaded->onDuty;
    if (const auto *saving = state.as<DutySaving>())
        return saving->wanted;
    if (const auto *failed = state.as<DutyFailed>())
        return failed->previous;
    return true;
}

DutyCubit::DutyCubit(DutyRepository repository)
    : Cubit(DutyInitial{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> DutyCubit::load()
{
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    emit(DutyLoading{});
    const DutyRepository repository = m_repository.ownedBy(owner);
    auto onDuty = co_await owner.attempt(asApiFailure(repository.getOnDuty()));
    if (generation != m_generation)
        co_return;
    if (!onDuty)
        co_return emit(DutyError{onDuty.error().code()});
    m_confirmed = *onDuty;
    emit(DutyLoaded{*onDuty});
}

QCoro::Task<void> DutyCubit::toggle(bool wanted)
{
    m_wanted = wanted;
    if (m_sending) {
        // The change on its way sends this one after it.
        co_return emit(DutySaving{wanted});
    }
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    // The flag in force: the loaded one, else the last the server confirmed.
    const auto *loaded = state().as<DutyLoaded>();
    // With neither a loaded state nor a confirmed value, the opposite of the wanted one is taken,
    // so a refused first toggle to off falls back to on.
    bool previous = loaded ? loaded->onDuty : m_confirmed.value_or(!wanted);
    emit(DutySaving{wanted});
    const DutyRepository repository = m_repository.ownedBy(owner);
    m_sending = true;
    while (true) {
        const bool sent = m_wanted;
        auto answer = co_await owner.attempt(asApiFailure(repository.setOnDuty(sent)));
        if (generation != m_generation) {
            // A load started meanwhile has the last word.
            m_sending = false;
            co_return;
        }
        if (!answer) {
            m_sending = false;
            co_return emit(DutyFailed{previous, answer.error().code(), m_wanted});
        }
        m_confirmed = *answer;
        // A refusal on a later pass falls back to this answer, not to the flag from before the
        // first.
        previous = *answer;
        // If on is chosen while off is being sent, the two values differ here, so the loop sends
        // on before a loaded state is emitted.
        if (m_wanted == sent) {
            m_sending = false;
            co_return emit(DutyLoaded{*answer});
        }
    }
}

}  // namespace vorna
