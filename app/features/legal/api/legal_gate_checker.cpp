/*
 * Decides whether the blocking acceptance page must open, by waiting for the caller's fetch, or
 * one it starts, and testing whether the pending list is empty. openAcceptance() then runs on its
 * own, so true means the page was launched, not that anything was accepted.
 */
#include "legal_gate_checker.h"

#include "core/bloc/owner.h"
#include "core/navigation/vorna_navigator.h"
#include "features/legal/api/legal_routes.h"

#include <QPointer>

namespace vorna {

namespace {

QCoro::Task<void> openAcceptance(VornaNavigator *navigator, std::optional<MeResponseModel> me)
{
    const Owner owner(navigator);
    QCoro::Task<void> shown = navigator->push(kLegalAcceptanceRoute, std::move(me));
    co_await owner.call(std::move(shown));
}

}  // namespace

QCoro::Task<bool> LegalGateChecker::check(QWidget *context, std::optional<MeResponseModel> me,
                                          PendingLegalDocuments prefetched)
{
    // The wait can outlast the page, so context is used afterwards only through this pointer,
    // which turns null when the widget is deleted.
    const QPointer<QWidget> page(context);
    PendingLegalDocuments pending =
        prefetched ? std::move(prefetched) : LegalRepository().startFetch();
    bool anyPending = false;
    try {
        QCoro::Task<LegalDocumentsResult> waiting = LegalRepository::wait(std::move(pending));
        const LegalDocumentsResult documents = co_await std::move(waiting);
        anyPending = !documents.pending.empty();
    } catch (...) {
        co_return false;
    }
    VornaNavigator *navigator = page ? VornaNavigator::of(page) : nullptr;
    if (!anyPending || !navigator)
        co_return false;
    launch(openAcceptance(navigator, me));
    co_return true;
}

}  // namespace vorna
