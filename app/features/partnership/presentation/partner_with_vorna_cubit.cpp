/*
 * Holds the partnership page's state and runs the requests that alter it. Each update passes
 * through change(), which edits a copy and emits it. The constructor starts the first load, and
 * submit() sends the form and then looks the lead up again the same way a load does. The waiting
 * count runs beside both, with a request number of its own.
 */
#include "partner_with_vorna_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

PartnerWithVornaCubit::PartnerWithVornaCubit(PartnershipLeadRepository repository)
    : Cubit(PartnerWithVornaState{})
    , m_repository(std::move(repository))
{
    load();
}

void PartnerWithVornaCubit::change(const std::function<void(PartnerWithVornaState &)> &edit)
{
    PartnerWithVornaState next = state();
    edit(next);
    emit(std::move(next));
}

void PartnerWithVornaCubit::load()
{
    launch(runLoad());
}

QCoro::Task<void> PartnerWithVornaCubit::reload()
{
    return runLoad();
}

QCoro::Task<std::optional<PartnershipLead>> PartnerWithVornaCubit::mineOrNone()
{
    const Owner owner = this->owner();
    const PartnershipLeadRepository repository = m_repository.fresh().ownedBy(owner);
    QCoro::Task<std::optional<PartnershipLead>> asking = asApiFailure(repository.mine());
    Outcome<std::optional<PartnershipLead>> lead = co_await owner.attempt(std::move(asking));
    // A failure and an answer without a lead both end as no value, so callers cannot tell them
    // apart and the page offers the form either way.
    if (!lead)
        co_return std::nullopt;
    co_return std::move(*lead);
}

QCoro::Task<void> PartnerWithVornaCubit::runLoad()
{
    const Owner owner = this->owner();
    change([](PartnerWithVornaState &next) { next.loading = true; });
    const std::optional<PartnershipLead> lead = co_await owner.call(mineOrNone());
    change([&lead](PartnerWithVornaState &next) {
        // The three fields go out in one emission, so no listener sees loading off with the lead
        // still to come. A reload also closes an open edit.
        next.loading = false;
        next.lead = lead;
        next.editing = false;
    });
}

void PartnerWithVornaCubit::loadWaiting(double lat, double lng)
{
    launch(runLoadWaiting(lat, lng));
}

QCoro::Task<void> PartnerWithVornaCubit::runLoadWaiting(double lat, double lng)
{
    const Owner owner = this->owner();
    // Numbers the request so that a late answer can be recognised. Points A and B make requests 1
    // and 2; if A answers last, 1 no longer equals the counter's 2 and its count is dropped.
    const int request = ++m_waitingRequests;
    // The old count belongs to another point, so it goes at once instead of standing until the new
    // answer.
    change([](PartnerWithVornaState &next) { next.waiting.reset(); });
    const PartnershipLeadRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<qint64> asking = asApiFailure(repository.waitingNear(lat, lng));
    const Outcome<qint64> waiting = co_await owner.attempt(std::move(asking));
    if (!waiting || request != m_waitingRequests)
        co_return;
    change([&waiting](PartnerWithVornaState &next) { next.waiting = *waiting; });
}

QCoro::Task<bool> PartnerWithVornaCubit::submit(QString areaLabel, QString note, QString shopName,
                                                double lat, double lng)
{
    const Owner owner = this->owner();
    change([](PartnerWithVornaState &next) {
        next.submitting = true;
        next.errorCode.reset();
    });
    const PartnershipLeadRepository repository = m_repository.ownedBy(owner);
    // The texts are copied, not moved, because the lead built below may still need them.
    QCoro::Task<void> sending = repository.submit(areaLabel, note, shopName, lat, lng);
    const Outcome<void> sent = co_await owner.attempt(std::move(sending));
    if (!sent) {
        const QString code = sent.error().code();
        change([&code](PartnerWithVornaState &next) {
            // editing is left as it was, so the form stays open for another try.
            next.submitting = false;
            next.errorCode = code;
        });
        co_return false;
    }
    std::optional<PartnershipLead> lead = co_await owner.call(mineOrNone());
    // The send has already succeeded, so a failed lookup must not look like a failed send. The
    // lead is made from what was sent, with name and note trimmed as the repository trims them.
    if (!lead) {
        lead = PartnershipLead{.state = QStringLiteral("new"),
                               .areaLabel = areaLabel,
                               .shopName = shopName.trimmed(),
                               .note = note.trimmed(),
                               .contactPhone = {},
                               .lat = lat,
                               .lng = lng};
    }
    change([&lead](PartnerWithVornaState &next) {
        next.submitting = false;
        next.editing = false;
        next.lead = lead;
    });
    co_return true;
}

void PartnerWithVornaCubit::startEditing()
{
    change([](PartnerWithVornaState &next) {
        next.editing = true;
        // Keeps an error from an earlier attempt out of the newly opened form.
        next.errorCode.reset();
    });
}

void PartnerWithVornaCubit::cancelEditing()
{
    change([](PartnerWithVornaState &next) {
        next.editing = false;
        next.errorCode.reset();
    });
}

}  // namespace vorna
