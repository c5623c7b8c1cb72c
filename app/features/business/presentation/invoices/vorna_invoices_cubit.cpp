/*
 * Loads a dealer's invoices, emitting an empty loading state first and then either the list or an
 * error code.
 */
#include "vorna_invoices_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

VornaInvoicesCubit::VornaInvoicesCubit(QString dealerId, VornaInvoicesRepository repository)
    : Cubit(VornaInvoicesState{})
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
{}

QCoro::Task<void> VornaInvoicesCubit::load(bool fresh)
{
    const Owner owner = this->owner();
    // Each call takes the next number and, after the await, drops its answer if the number has
    // moved on. When load 1 ends after load 2 has started, 1 differs from 2 and neither its list
    // nor its error is emitted.
    const quint64 generation = ++m_generation;
    emit(VornaInvoicesState{});
    const VornaInvoicesRepository reads =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    QCoro::Task<std::vector<VornaInvoiceModel>> listing = reads.list(m_dealerId);
    auto invoices = co_await owner.attempt(std::move(listing));
    if (generation != m_generation)
        co_return;
    if (!invoices) {
        co_return emit(VornaInvoicesState{.status = VornaInvoicesState::Status::error,
                                          .errorCode = invoices.error().code()});
    }
    emit(VornaInvoicesState{.status = VornaInvoicesState::Status::loaded,
                            .invoices = std::move(invoices).value()});
}

}  // namespace vorna
