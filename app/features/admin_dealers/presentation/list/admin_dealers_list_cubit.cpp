/*
 * Reads the merchants' list page by page, delays searches while the user types, and creates
 * merchants. Searches and reloads end in the paged base, which calls the reader given in the
 * constructor; m_freshReads tells that reader whether to go past the memory cache. A create runs
 * through m_create, and the list is read again once it is written.
 */
#include "admin_dealers_list_cubit.h"

namespace vorna {

namespace {

using DealersPage = PageResult<AdminDealerRow>;

// The arguments are taken by value because the coroutine still needs them after its caller's
// references and temporaries are gone.
QCoro::Task<DealersPage> readDealersPage(AdminDealersRepository dealers, QString text, int page)
{
    AdminDealerListPage read = co_await dealers.list(text, page);
    co_return DealersPage{.items = std::move(read.items),
                          .hasMore = read.hasMore,
                          .page = int(read.page)};
}

// A new merchant; a lost answer is settled by the list holding its code.
struct CreateDealerWrite final
{
    using Value = QString;

    AdminDealersRepository dealers;
    QString code;
    QString displayName;
    QString ownerPhone;

    // The line breaks keep the fields apart: "A1" with "B" differs from "A" with "1B".
    QString figures() const { return code + u'\n' + displayName + u'\n' + ownerPhone; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<QString> send(WriteAttempt) const
    {
        return dealers.create(code, displayName, ownerPhone);
    }
    QCoro::Task<std::optional<QString>> readBack(WriteAttempt) const
    {
        const AdminDealersRepository fresh = dealers.fresh();
        const QString wanted = code;
        const AdminDealerListPage page = co_await fresh.list(wanted);
        // The search can also match other merchants, so just an exact, case-sensitive match of the
        // code counts.
        for (const AdminDealerRow &row : page.items) {
            if (row.code == wanted)
                co_return row.id;
        }
        co_return std::nullopt;
    }
};

}  // namespace

// The base is initialised first, so repository is still whole when passed on and is moved
// afterwards. The reader must not run during that step, as m_freshReads is not set yet.
AdminDealersListCubit::AdminDealersListCubit(AdminDealersRepository repository)
    : PagedListCubit(repository,
                     [this](const AdminDealersRepository &dealers, const AdminDealersQuery &query,
                            int page, int) {
                         return readDealersPage(m_freshReads ? dealers.fresh() : dealers, query.text, page);
                     },
                     AdminDealersRepository::kDealerPageLimit)
    , m_dealers(std::move(repository))
{}

AdminDealersListCubit::~AdminDealersListCubit()
{
    cancelSearch();
}

// Calls at 0 and 200 ms lead to one load, at 500 ms, for the second text.
void AdminDealersListCubit::search(QString text)
{
    cancelSearch();
    m_searchTimer = Clock::current().startTimer(kSearchPause, [this, text] {
        // The timer has fired, so its id is dropped before load() and cannot be cancelled later.
        m_searchTimer.reset();
        load(AdminDealersQuery{text});
    });
}

void AdminDealersListCubit::cancelSearch()
{
    if (m_searchTimer)
        Clock::current().cancelTimer(*m_searchTimer);
    m_searchTimer.reset();
}

QCoro::Task<void> AdminDealersListCubit::reloadFor(QString text)
{
    // A search still waiting would otherwise replace this read with its older text.
    cancelSearch();
    // The first page is asked for at once, inside reload(), so only it skips the memory cache.
    m_freshReads = true;
    QCoro::Task<void> read = reload(AdminDealersQuery{std::move(text)});
    m_freshReads = false;
    return read;
}

QCoro::Task<WriteResult<QString>> AdminDealersListCubit::create(QString code, QString displayName,
                                                               QString ownerPhone)
{
    const Owner owner = this->owner();
    CreateDealerWrite write{.dealers = m_dealers,
                            .code = std::move(code),
                            .displayName = std::move(displayName),
                            .ownerPhone = std::move(ownerPhone)};
    WriteResult<QString> result = co_await m_create.run(owner, std::move(write));
    if (result.written()) {
        // Awaited before the result is returned, so the caller stays busy until the list has been
        // read again.
        QCoro::Task<void> reloaded = reload();
        co_await owner.call(std::move(reloaded));
    }
    co_return result;
}

void AdminDealersListCubit::close()
{
    // The timer's callback uses this cubit, so it is stopped before the base closes.
    cancelSearch();
    PagedListCubit::close();
}

}  // namespace vorna
