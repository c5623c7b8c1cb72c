/*
 * State holders for the content hub and for the entries of one type, together with the writes they
 * run. A write is a small struct holding its values, a text of its figures, the sending and, where
 * needed, a way to read back whether it went through. The entries cubit passes such structs to two
 * runners, one for creating and one shared by saving and publishing, and reloads the list after a
 * success. Reloads are numbered, so an answer overtaken by a newer reload is dropped. Saving first
 * reads the entry anew to notice a change by someone else.
 */
#include "admin_content_cubits.h"

#include "features/admin_content/data/model/admin_content_entry.h"

#include <QSet>
#include <QStringList>

namespace vorna {

namespace {

// Pairs are joined by 0x1f while figures() joins its fields by 0x1e, which keeps the two levels
// apart: "question=A" and "category=B" remain one field.
QString entryPayloadFigures(const std::vector<std::pair<QString, QString>> &payload)
{
    QStringList parts;
    for (const auto &[key, text] : payload)
        parts << key + QLatin1Char('=') + text;
    return parts.join(QChar(0x1f));
}

// A new entry; after a lost answer it is found as an entry the list did not hold before,
// with the same English body and sort order.
struct CreateContentEntry final
{
    using Value = bool;

    AdminContentRepository repository{};
    QString type{};
    AdminContentNewEntry entry{};
    // The ids on the list before the write was sent; readBack relies on them to tell a new entry
    // from an older twin.
    QSet<QString> knownIds{};

    QString figures() const
    {
        // The type is not part of the text, since a cubit uses its own m_type for each write.
        return QStringList{entry.bodyEn, entry.bodyNe, entry.roleTarget,
                           QString::number(entry.sortOrder), entryPayloadFigures(entry.payload)}
            .join(QChar(0x1e));
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.createEntry(type, entry);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        // A fresh read is needed, because a cached list could date from before the write and would
        // not show the new entry.
        const auto fresh = repository.fresh();
        const std::vector<AdminContentEntryModel> entries =
            co_await fresh.listEntries(type);
        for (const AdminContentEntryModel &found : entries) {
            const auto &version = found.source();
            // If the list held a and b and now holds a, b and c, then c counts as ours when its
            // English body and sort order match. An older entry with equal text is passed over
            // because its id is known.
            if (!knownIds.contains(found.id) && version && version->bodyEn == entry.bodyEn
                && found.sortOrder == entry.sortOrder)
                co_return true;
        }
        // No match gives no verdict, which is different from a proven failure.
        co_return std::nullopt;
    }
};

// A draft; sending it again writes the same document, so a lost answer is simply sent again.
struct SaveContentDraft final
{
    using Value = bool;

    AdminContentRepository repository{};
    QString type{};
    QString entryId{};
    AdminContentDraft draft{};

    QString figures() const
    {
        // The leading "save" sets these figures apart from those of a publish, which goes through
        // the same runner.
        return QStringList{QStringLiteral("save"), entryId, draft.bodyEn, draft.bodyNe,
                           QString::fromStdString(draft.payloadJson),
                           draft.active ? QStringLiteral("1") : QStringLiteral("0")}
            .join(QChar(0x1e));
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.saveDraft(type, entryId, draft);
        co_return true;
    }
};

// A publish; after a lost answer it went through when the entry holds no draft any more.
struct PublishContentEntry final
{
    using Value = bool;

    AdminContentRepository repository{};
    QString type{};
    QString entryId{};

    QString figures() const { return QStringLiteral("publish") + QChar(0x1e) + entryId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.publish(type, entryId);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const auto fresh = repository.fresh();
        const std::vector<AdminContentEntryModel> entries =
            co_await fresh.listEntries(type);
        // Searches from the back, as AdminContentEntriesState::entry does, so both pick the last
        // entry should an id occur twice.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            // A draft still present means the publish is not confirmed, so the result is nullopt
            // and not false.
            if (it->id == entryId)
                co_return it->draftVersion ? std::nullopt : std::optional<bool>(true);
        }
        co_return std::nullopt;
    }
};

// Whether version holds what a save of these texts would store.
bool contentVersionHolds(const std::optional<AdminContentVersionModel> &version,
                         const AdminContentDraft &draft)
{
    if (!version)
        return false;
    // A missing Nepali body equals an empty one here, because an empty one is sent as null.
    const QString storedNe = version->bodyNe.value_or(QString());
    // The stored payload goes through the merge with no edits so that both sides were written by
    // the same function; comparing raw texts could differ by form alone.
    return version->bodyEn == draft.bodyEn && storedNe == draft.bodyNe
        && adminContentMergedPayload(version->payloadJson(), {}) == draft.payloadJson;
}

}  // namespace

AdminContentHubCubit::AdminContentHubCubit(AdminContentRepository repository)
    : Cubit(AdminContentHubState{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> AdminContentHubCubit::reload()
{
    using Status = AdminContentHubState::Status;
    // Each reload takes the next number. If reload 1 is still waiting when reload 2 starts, the
    // member is 2, and the answer to reload 1 is dropped at the check below.
    const int generation = ++m_generation;
    // Copying the state keeps the previous counts while the new ones load.
    AdminContentHubState loading = state();
    loading.status = Status::loading;
    emit(std::move(loading));
    const Owner owner = this->owner();
    const AdminContentRepository repository = m_repository.ownedBy(owner);
    auto read = asApiFailure(repository.hubCounts());
    Outcome<AdminContentCounts> counts = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    // A failed read keeps the counts already held and adds the error code beside them.
    if (!counts)
        co_return emit(AdminContentHubState{.status = Status::error,
                                            .counts = state().counts,
                                            .errorCode = counts.error().code()});
    emit(AdminContentHubState{.status = Status::loaded, .counts = std::move(counts).value()});
}

const AdminContentEntryModel *AdminContentEntriesState::entry(const QString &id) const
{
    // The pointer refers into this state's own entries, so it is valid only while that state
    // exists and its list is unchanged.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->id == id)
            return &*it;
    }
    return nullptr;
}

AdminContentEntriesCubit::AdminContentEntriesCubit(QString type, AdminContentRepository repository)
    : Cubit(AdminContentEntriesState{})
    , m_type(std::move(type))
    , m_repository(std::move(repository))
    , m_create([this](WritePhase phase) {
        AdminContentEntriesState next = state();
        next.creating = phase != WritePhase::idle;
        // The runner reports a phase but not which write it belongs to, so m_writeIsPublish must
        // be set before each run.
        emit(std::move(next));
    })
    , m_entryWrite([this](WritePhase phase) { markEntryWrite(phase, m_writeIsPublish); })
{}

// Raises at most one of the two flags, and idle clears both: a running phase with publishing true
// gives saving false, publishing true.
void AdminContentEntriesCubit::markEntryWrite(WritePhase phase, bool publishing)
{
    AdminContentEntriesState next = state();
    const bool running = phase != WritePhase::idle;
    next.saving = running && !publishing;
    next.publishing = running && publishing;
    emit(std::move(next));
}

QCoro::Task<void> AdminContentEntriesCubit::reload(bool fresh)
{
    using Status = AdminContentEntriesState::Status;
    const int generation = ++m_generation;
    AdminContentEntriesState loading = state();
    loading.status = Status::loading;
    emit(std::move(loading));
    const Owner owner = this->owner();
    const AdminContentRepository repository =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    auto read = asApiFailure(repository.listEntries(m_type));
    Outcome<std::vector<AdminContentEntryModel>> entries = co_await owner.attempt(std::move(read));
    // A newer reload has taken over; writing this answer would replace its state with older
    // entries.
    if (generation != m_generation)
        co_return;
    // Taken anew after the wait, since the creating, saving or publishing flags may have changed
    // meanwhile and the earlier copy would undo that.
    AdminContentEntriesState next = state();
    if (entries) {
        next.status = Status::loaded;
        next.entries = std::move(entries).value();
        next.errorCode.clear();
    } else {
        // The entries stay as they were, so a failed reload does not empty the list.
        next.status = Status::error;
        next.errorCode = entries.error().code();
    }
    emit(std::move(next));
}

QCoro::Task<WriteResult<bool>> AdminContentEntriesCubit::create(AdminContentNewEntry entry)
{
    // Refused before anything is sent. The trimming serves this test alone; the entry goes out as
    // it was given.
    if (entry.bodyEn.trimmed().isEmpty())
        co_return WriteResult<bool>{
            .end = WriteEnd::refused,
            .error = ApiException(0, QStringLiteral("contentBodyEnRequired"), QString())};
    const Owner owner = this->owner();
    // Collected before the write runs, as afterwards the new entry could already be among them.
    QSet<QString> known{};
    for (const AdminContentEntryModel &present : state().entries)
        known.insert(present.id);
    CreateContentEntry write{.repository = m_repository,
                             .type = m_type,
                             .entry = std::move(entry),
                             .knownIds = std::move(known)};
    WriteResult<bool> result = co_await m_create.run(owner, std::move(write));
    // The write's result is returned even if this reload fails; that failure shows in the state
    // instead.
    if (result.written())
        co_await owner.call(reload());
    co_return result;
}

QCoro::Task<AdminContentSaveResult>
AdminContentEntriesCubit::saveDraft(QString entryId, std::optional<AdminContentVersionModel> base,
                                    bool active, QString bodyEn, QString bodyNe,
                                    std::vector<std::pair<QString, QString>> edits)
{
    using Kind = AdminContentSaveResult::Kind;
    if (bodyEn.trimmed().isEmpty())
        co_return AdminContentSaveResult{.kind = Kind::failed,
                                         .code = QStringLiteral("contentBodyEnRequired")};
    // The runner is not yet running during the fresh read below, so the state's flags must be
    // checked as well to keep a second save out.
    if (m_entryWrite.running() || state().saving || state().publishing)
        co_return AdminContentSaveResult{.kind = Kind::busy};
    const Owner owner = this->owner();
    // Busy from here, through the fresh read, until the write's own answer.
    m_writeIsPublish = false;
    markEntryWrite(WritePhase::sending, false);
    auto read = asApiFailure(m_repository.fresh().listEntries(m_type));
    Outcome<std::vector<AdminContentEntryModel>> fresh = co_await owner.attempt(std::move(read));
    // Clears the flags so that the early returns below do not leave the page busy; the runner
    // reports its own phases once the write starts.
    markEntryWrite(WritePhase::idle, false);
    if (!fresh)
        co_return AdminContentSaveResult{.kind = Kind::failed, .code = fresh.error().code()};
    // Wraps the list to reuse entry(). It must outlive current and stored, which both refer into
    // it.
    const AdminContentEntriesState freshState{.entries = std::move(fresh).value()};
    const AdminContentEntryModel *current = freshState.entry(entryId);
    if (!current)
        co_return AdminContentSaveResult{.kind = Kind::failed,
                                         .code = QStringLiteral("contentEntryGone")};
    const std::optional<AdminContentVersionModel> &stored = current->source();
    const std::string storedPayload = stored ? stored->payloadJson() : std::string("{}");
    // The edits are merged into the payload just read and not into the one in base.
    AdminContentDraft draft{.active = active,
                            .bodyEn = bodyEn,
                            .bodyNe = bodyNe,
                            .payloadJson = adminContentMergedPayload(storedPayload, edits)};
    // Someone else saved since the form was filled, and not these very texts (a save of ours
    // whose answer was lost reads back as ours).
    if (stored != base && !contentVersionHolds(stored, draft))
        co_return AdminContentSaveResult{.kind = Kind::conflict, .theirs = *current};
    SaveContentDraft write{.repository = m_repository,
                           .type = m_type,
                           .entryId = entryId,
                           .draft = std::move(draft)};
    // Set directly before the run, because the phase callback reads it to choose which flag to
    // raise.
    m_writeIsPublish = false;
    WriteResult<bool> result = co_await m_entryWrite.run(owner, std::move(write));
    // Busy is told apart from a failure, as it carries no error code.
    if (result.end == WriteEnd::busy)
        co_return AdminContentSaveResult{.kind = Kind::busy};
    if (!result.written())
        co_return AdminContentSaveResult{.kind = Kind::failed, .code = result.code()};
    co_await owner.call(reload());
    co_return AdminContentSaveResult{.kind = Kind::saved};
}

QCoro::Task<WriteResult<bool>> AdminContentEntriesCubit::publish(QString entryId)
{
    const Owner owner = this->owner();
    // Also checks saving, which covers the time a save spends on its fresh read before the shared
    // runner starts.
    if (m_entryWrite.running() || state().saving)
        co_return WriteResult<bool>{};
    // Must come before the run, or the phases would be shown as a save.
    m_writeIsPublish = true;
    PublishContentEntry write{.repository = m_repository, .type = m_type, .entryId = entryId};
    WriteResult<bool> result = co_await m_entryWrite.run(owner, std::move(write));
    if (result.written())
        co_await owner.call(reload());
    co_return result;
}

}  // namespace vorna
