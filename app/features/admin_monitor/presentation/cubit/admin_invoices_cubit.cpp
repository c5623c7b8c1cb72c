/*
 * Keeps the list of invoices shown and marks single invoices as paid. reload() starts again at
 * page 1 and loadMore() appends the page after the last one read; both compare m_generation after
 * their wait, so an answer overtaken by a newer reload is dropped. markPaid() runs an
 * InvoiceMarkPaid through a WriteIntent held per invoice id and reloads the list on success. Each
 * step after a wait works from state() as it is then, since other calls may have changed it
 * meanwhile.
 */
#include "admin_invoices_cubit.h"

#include <QSet>

namespace vorna {

namespace {

// The record of one invoice as paid. A lost answer is settled by the invoice as the list
// shows it now, read fresh over the pages shown.
struct InvoiceMarkPaid final
{
    using Value = bool;

    AdminInvoicesRepository repository;
    QString id;
    int pages = 1;

    QString figures() const { return id; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const AdminInvoicesRepository invoices = repository;
        const QString invoiceId = id;
        co_await invoices.markPaid(invoiceId);
        co_return true;
    }
    // True only when the invoice is found and can no longer be marked; found still open, or not
    // found in the pages read, gives no verdict. With pages at 3, pages 1 to 3 are read, fewer
    // when one says that none follows.
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        // A cached page could still show the invoice as it was before the write.
        const AdminInvoicesRepository invoices = repository.fresh();
        const QString invoiceId = id;
        const int last = pages;
        for (int page = 1; page <= last; ++page) {
            const AdminInvoicesRepository::Page read = co_await invoices.list(page);
            for (const AdminInvoiceModel &invoice : read.items) {
                if (invoice.id == invoiceId)
                    co_return invoice.canMarkPaid() ? std::nullopt : std::optional<bool>(true);
            }
            if (!read.hasMore)
                break;
        }
        co_return std::nullopt;
    }
};

}  // namespace

AdminInvoicesCubit::AdminInvoicesCubit(AdminInvoicesRepository repository)
    : Cubit(AdminInvoicesState{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> AdminInvoicesCubit::reload(bool fresh)
{
    using Status = AdminInvoicesState::Status;
    const int generation = ++m_generation;
    // The marks are carried over, because a write may still be running while the list reloads.
    emit(AdminInvoicesState{.status = Status::loading, .marking = state().marking});
    const Owner owner = this->owner();
    const AdminInvoicesRepository invoices =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    auto read = asApiFailure(invoices.list());
    Outcome<AdminInvoicesRepository::Page> first = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    if (!first)
        co_return emit(AdminInvoicesState{.status = Status::error,
                                          .marking = state().marking,
                                          .errorCode = first.error().code()});
    AdminInvoicesRepository::Page page = std::move(first).value();
    emit(AdminInvoicesState{.status = Status::loaded,
                            .invoices = std::move(page.items),
                            .page = 1,
                            .hasMore = page.hasMore,
                            .marking = state().marking});
}

QCoro::Task<bool> AdminInvoicesCubit::loadMore()
{
    using Status = AdminInvoicesState::Status;
    if (state().status != Status::loaded || !state().hasMore || state().loadingMore)
        co_return true;
    // Read, not raised: a further page never overtakes a reload, but a reload overtakes it.
    const int generation = m_generation;
    const int next = state().page + 1;
    AdminInvoicesState loading = state();
    loading.loadingMore = true;
    emit(std::move(loading));
    const Owner owner = this->owner();
    const AdminInvoicesRepository invoices = m_repository.ownedBy(owner);
    auto read = asApiFailure(invoices.list(next));
    Outcome<AdminInvoicesRepository::Page> more = co_await owner.attempt(std::move(read));
    // An overtaken read is no failure, so it reports true and leaves the newer state alone.
    if (generation != m_generation || state().status != Status::loaded)
        co_return true;
    AdminInvoicesState current = state();
    current.loadingMore = false;
    if (!more) {
        emit(std::move(current));
        co_return false;
    }
    AdminInvoicesRepository::Page page = std::move(more).value();
    // Invoices shift between pages as new ones are issued: each is shown once.
    QSet<QString> shown;
    for (const AdminInvoiceModel &invoice : current.invoices)
        shown.insert(invoice.id);
    // With 50 shown and one of them repeated in the next 50, the list grows to 99.
    for (AdminInvoiceModel &invoice : page.items) {
        if (!shown.contains(invoice.id))
            current.invoices.push_back(std::move(invoice));
    }
    current.page = next;
    current.hasMore = page.hasMore;
    emit(std::move(current));
    co_return true;
}

QCoro::Task<WriteResult<bool>> AdminInvoicesCubit::markPaid(QString id)
{
    // A std::map keeps this reference valid across the wait while other ids come and go.
    WriteIntent &intent = m_intents[id];
    if (intent.running())
        co_return WriteResult<bool>{};
    const Owner owner = this->owner();
    AdminInvoicesState marked = state();
    marked.marking.insert(id);
    emit(std::move(marked));
    InvoiceMarkPaid write{.repository = m_repository, .id = id, .pages = state().page};
    WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    // An intent still pending stays for the next press on this invoice; once erased, the reference
    // above must not be used.
    if (!intent.pending())
        m_intents.erase(id);
    AdminInvoicesState current = state();
    current.marking.remove(id);
    emit(std::move(current));
    if (result.written()) {
        // Goes back to page 1, which also drops a loadMore() still waiting.
        QCoro::Task<void> reloaded = reload();
        co_await owner.call(std::move(reloaded));
    }
    co_return result;
}

}  // namespace vorna
