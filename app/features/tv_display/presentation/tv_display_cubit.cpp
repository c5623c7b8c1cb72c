/*
 * Keeps the list of TVs and runs its loading, linking and removal as coroutines that emit new
 * states. Both writes are described by small structs which a WriteIntent runs, and the list is
 * read through the repository with failures coming back as values. After a link the list is
 * fetched again; after a removal the TV is only erased from the list in hand. Code that resumes
 * after an await starts from state() again, so that changes made in the meantime are kept.
 */
#include "tv_display_cubit.h"

#include "core/utils/clock.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace vorna {

// The three fields read with value_or or an if keep their old value when unset, while the codes
// and justLinked are taken from the change even when empty. linkAttempt is not in Change, so it
// comes over with the copy of this state.
TvDisplayState TvDisplayState::copyWith(Change change) const
{
    TvDisplayState next = *this;
    next.loading = change.loading.value_or(loading);
    if (change.displays)
        next.displays = std::move(*change.displays);
    next.linking = change.linking.value_or(linking);
    next.errorCode = std::move(change.errorCode);
    next.linkErrorCode = std::move(change.linkErrorCode);
    next.justLinked = change.justLinked;
    next.refreshErrorCode = std::move(change.refreshErrorCode);
    next.removeErrorCode = std::move(change.removeErrorCode);
    return next;
}

// The ids are joined in list order, so t1,t2 and t2,t1 are different states, while a new name or
// last-seen time alone leaves two states equal.
bool TvDisplayState::operator==(const TvDisplayState &other) const
{
    const auto ids = [](const std::vector<TvDisplayModel> &list) {
        QStringList joined;
        for (const TvDisplayModel &display : list)
            joined << display.id;
        return joined.join(u',');
    };
    return loading == other.loading && ids(displays) == ids(other.displays) &&
           linking == other.linking && errorCode == other.errorCode &&
           linkErrorCode == other.linkErrorCode && justLinked == other.justLinked &&
           refreshErrorCode == other.refreshErrorCode &&
           removeErrorCode == other.removeErrorCode && linkAttempt == other.linkAttempt;
}

namespace {

// The code a TV shows; a code it takes once links it again, so nothing needs a key.
struct TvLinkWrite final
{
    using Value = bool;
    TvDisplayRepository repository;
    QString dealerId;
    QString code;

    QString figures() const { return code; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<Value> send(WriteAttempt) const
    {
        const TvDisplayRepository writer = repository;
        co_await writer.link(dealerId, code);
        co_return true;
    }
};

// A removal that went through shows as the TV missing from the list.
struct TvRevokeWrite final
{
    using Value = bool;
    TvDisplayRepository repository;
    QString dealerId;
    QString displayId;

    QString figures() const { return displayId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<Value> send(WriteAttempt) const
    {
        const TvDisplayRepository writer = repository;
        co_await writer.revoke(dealerId, displayId);
        co_return true;
    }
    // Settles from the list whether the removal took effect: after revoking t2, a list of t1 and
    // t3 gives true, and a list that still has t2 gives no value.
    QCoro::Task<std::optional<Value>> readBack(WriteAttempt) const
    {
        const TvDisplayRepository reader = repository;
        // Copied before the await because the search below runs after it.
        const QString id = displayId;
        const std::vector<TvDisplayModel> displays = co_await reader.list(dealerId);
        const bool listed = std::any_of(displays.begin(), displays.end(),
                                        [&id](const TvDisplayModel &d) { return d.id == id; });
        co_return listed ? std::nullopt : std::optional<bool>(true);
    }
};

}  // namespace

TvDisplayCubit::TvDisplayCubit(QString dealerId, TvDisplayRepository repository,
                               std::chrono::milliseconds settle)
    : Cubit(TvDisplayState{})
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
    , m_settle(settle)
{}

// Upper-casing comes first, so small letters pass the A-Z test: "ab-12c3" becomes "AB12C3", which
// has the six characters link asks for.
QString TvDisplayCubit::normaliseCode(const QString &text)
{
    QString code;
    for (const QChar c : text.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            code.append(c);
    }
    return code;
}

// The displays are not touched when loading starts or fails, so a list already shown survives a
// failed reload.
QCoro::Task<void> TvDisplayCubit::load()
{
    if (m_dealerId.isEmpty())
        co_return;
    const Owner owner = this->owner();
    emit(state().copyWith({.loading = true}));
    const TvDisplayRepository repository = m_repository.ownedBy(owner);
    auto displays = co_await owner.attempt(asApiFailure(repository.list(m_dealerId)));
    if (!displays)
        co_return emit(state().copyWith({.loading = false, .errorCode = displays.error().code()}));
    emit(state().copyWith({.loading = false, .displays = std::move(displays).value()}));
}

QCoro::Task<void> TvDisplayCubit::link(QString text)
{
    if (m_dealerId.isEmpty() || m_link.running())
        co_return;
    const Owner owner = this->owner();
    const QString code = normaliseCode(text);
    // The counter is raised on a copy, since copyWith cannot change it. Two refusals of "abc" in a
    // row thus differ, with counts 1 and 2, and the linking state carries the new count too.
    TvDisplayState attempt = state();
    ++attempt.linkAttempt;
    if (code.size() != 6)
        co_return emit(attempt.copyWith({.linkErrorCode = QStringLiteral("tvCodeInvalid")}));
    emit(attempt.copyWith({.linking = true}));
    // A named value moved in: a temporary handed to a coroutine is destroyed twice by GCC.
    TvLinkWrite write{m_repository, m_dealerId, code};
    WriteResult<bool> linked = co_await m_link.run(owner, std::move(write));
    if (!linked.written())
        co_return emit(state().copyWith({.linking = false, .linkErrorCode = linked.code()}));
    // linking is still true during this wait and the list read after it, so the page stays busy
    // until the new list is in.
    co_await owner.call(Clock::current().sleep(m_settle));
    const TvDisplayRepository repository = m_repository.ownedBy(owner);
    auto displays = co_await owner.attempt(asApiFailure(repository.list(m_dealerId)));
    // The link itself has succeeded by now, so a failed read still sets justLinked and reports
    // through refreshErrorCode, and the old list stays.
    if (!displays) {
        co_return emit(state().copyWith({.linking = false,
                                         .justLinked = true,
                                         .refreshErrorCode = displays.error().code()}));
    }
    emit(state().copyWith(
        {.displays = std::move(displays).value(), .linking = false, .justLinked = true}));
}

QCoro::Task<void> TvDisplayCubit::revoke(QString displayId)
{
    if (m_dealerId.isEmpty())
        co_return;
    const Owner owner = this->owner();
    TvRevokeWrite write{m_repository, m_dealerId, displayId};
    WriteResult<bool> removed = co_await m_revoke.run(owner, std::move(write));
    // A busy end leaves the state untouched, so no removal error appears for it.
    if (removed.end == WriteEnd::busy)
        co_return;
    if (!removed.written())
        co_return emit(state().copyWith({.removeErrorCode = removed.code()}));
    // Taken from the current state after the await, so a reload that finished meanwhile is not
    // undone. Removing t2 from t1,t2,t3 leaves t1,t3, and an id that is already gone changes
    // nothing.
    std::vector<TvDisplayModel> left = state().displays;
    std::erase_if(left, [&displayId](const TvDisplayModel &d) { return d.id == displayId; });
    emit(state().copyWith({.displays = std::move(left)}));
}

}  // namespace vorna
