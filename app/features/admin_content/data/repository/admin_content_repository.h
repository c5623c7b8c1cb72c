#pragma once

#include "features/admin_content/data/model/admin_content_entry.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The fields of a new content entry, every text already trimmed.
struct AdminContentNewEntry final
{
    QString bodyEn{};
    QString bodyNe{};
    std::vector<std::pair<QString, QString>> payload{};
    QString roleTarget{};
    qint64 sortOrder = 0;

    bool operator==(const AdminContentNewEntry &) const = default;
};

// A draft as the editor saves it: the bodies, the whole payload object (compact JSON) and
// the active flag. An empty Nepali body is sent as null.
struct AdminContentDraft final
{
    bool active = true;
    QString bodyEn{};
    QString bodyNe{};
    std::string payloadJson = "{}";

    bool operator==(const AdminContentDraft &) const = default;
};

// The content documents of "/admin/content": the counts per type, the entries of one type
// and the writes on them. Ids are sent as one path segment each.
class AdminContentRepository final : public ApiRepository<AdminContentRepository>
{
public:
    AdminContentRepository() = default;

    QCoro::Task<AdminContentCounts> hubCounts() const;
    QCoro::Task<std::vector<AdminContentEntryModel>> listEntries(QString type) const;
    QCoro::Task<void> createEntry(QString type, AdminContentNewEntry entry) const;
    QCoro::Task<void> saveDraft(QString type, QString entryId, AdminContentDraft draft) const;
    QCoro::Task<void> publish(QString type, QString entryId) const;
};

}  // namespace vorna
