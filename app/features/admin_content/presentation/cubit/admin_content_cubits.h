#pragma once

#include "features/admin_content/data/repository/admin_content_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

struct AdminContentHubState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    AdminContentCounts counts{};
    QString errorCode{};

    bool operator==(const AdminContentHubState &) const = default;
};

// The counts of entries and drafts per content type.
class AdminContentHubCubit final : public Cubit<AdminContentHubState>
{
public:
    explicit AdminContentHubCubit(AdminContentRepository repository = {});

    void load() { launch(reload()); }
    QCoro::Task<void> reload();

private:
    AdminContentRepository m_repository;
    int m_generation = 0;
};

struct AdminContentEntriesState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    std::vector<AdminContentEntryModel> entries{};
    QString errorCode{};
    // A create, or a save or publish of an entry, is under way.
    bool creating = false;
    bool saving = false;
    bool publishing = false;

    bool isEmpty() const { return entries.empty(); }
    // The last entry of the list that carries id.
    const AdminContentEntryModel *entry(const QString &id) const;

    bool operator==(const AdminContentEntriesState &) const = default;
};

// What a save of a draft came to.
struct AdminContentSaveResult final
{
    enum class Kind { saved, conflict, failed, busy };

    Kind kind = Kind::failed;
    // For conflict: the entry as another administrator left it since the form was filled.
    std::optional<AdminContentEntryModel> theirs{};
    // For failed: the code to show.
    QString code{};
};

// The entries of one content type and the writes on them. A save and a publish of an entry
// run one at a time (one intent for both), so a publish never acts on a draft still being
// saved. A save first reads the entry fresh: when its draft changed since the form was
// filled it reports the conflict and sends nothing, and it sends the stored payload with only
// the form's keys replaced, so that keys no form shows are kept.
class AdminContentEntriesCubit final : public Cubit<AdminContentEntriesState>
{
public:
    explicit AdminContentEntriesCubit(QString type, AdminContentRepository repository = {});

    const QString &type() const { return m_type; }

    void load() { launch(reload()); }
    // fresh: past the memory cache (pull to refresh, the read before a save).
    QCoro::Task<void> reload(bool fresh = false);

    // A new entry; reloads once it went through. An entry whose English body is blank is
    // refused with "contentBodyEnRequired" before anything is sent.
    QCoro::Task<WriteResult<bool>> create(AdminContentNewEntry entry);
    // Saves the form as the entry's draft. base: the version the form was filled from (none
    // when the entry had none); edits: the form's payload texts by key.
    QCoro::Task<AdminContentSaveResult>
    saveDraft(QString entryId, std::optional<AdminContentVersionModel> base, bool active,
              QString bodyEn, QString bodyNe, std::vector<std::pair<QString, QString>> edits);
    QCoro::Task<WriteResult<bool>> publish(QString entryId);

private:
    void markEntryWrite(WritePhase phase, bool publishing);

    QString m_type;
    AdminContentRepository m_repository;
    int m_generation = 0;
    WriteIntent m_create;
    WriteIntent m_entryWrite;
    bool m_writeIsPublish = false;
};

}  // namespace vorna
