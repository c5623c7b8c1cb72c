/*
 * Reads and writes the content entries of the admin area. Reads turn an answer into counts or
 * entries; writes build a JSON body from the caller's struct and send it to a path made of the
 * type, the entry id and, for publishing, an action. Entry lists take a special way: they are
 * parsed once per cached answer and kept in a table shared by every repository object, from which
 * each caller gets a copy.
 */
#include "admin_content_repository.h"

#include "core/network/api_path.h"

#include <nlohmann/json.hpp>

#include <map>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

QString contentPath(const QString &type)
{
    return apiPath({QStringLiteral("admin"), QStringLiteral("content"), type});
}

Json newEntryBody(const AdminContentNewEntry &entry)
{
    Json payload = Json::object();
    // Assigning by key means that a key given twice keeps its last text.
    for (const auto &[key, text] : entry.payload)
        payload[key.toStdString()] = text.toStdString();
    Json body{{"bodyEn", entry.bodyEn.toStdString()},
              {"bodyNe", entry.bodyNe.toStdString()},
              {"sortOrder", entry.sortOrder}};
    // An empty role is left out of the body altogether, unlike an empty Nepali body, which a new
    // entry sends as "".
    if (!entry.roleTarget.isEmpty())
        body["roleTarget"] = entry.roleTarget.toStdString();
    body["payload"] = std::move(payload);
    return body;
}

Json draftBody(const AdminContentDraft &draft)
{
    // With exceptions switched off, broken JSON gives a discarded value, which is no object. It is
    // therefore replaced by {} below, as is a valid but wrong shape such as [1].
    Json payload = Json::parse(draft.payloadJson, nullptr, false);
    if (!payload.is_object())
        payload = Json::object();
    Json body{{"bodyEn", draft.bodyEn.toStdString()},
              {"bodyNe", draft.bodyNe.isEmpty() ? Json(nullptr) : Json(draft.bodyNe.toStdString())},
              {"payload", std::move(payload)},
              {"active", draft.active}};
    return body;
}

// The entries last read from a type's answer. The cache hands out the same answer until it
// reads the list anew, so a second visit within the cache's time reads no entry again.
struct ReadEntries
{
    // Weak, so this table does not keep an answer alive after its other holders have dropped it.
    std::weak_ptr<const Json> answer;
    std::vector<AdminContentEntryModel> entries;
};

const std::vector<AdminContentEntryModel> &entriesOf(const QString &path,
                                                     const std::shared_ptr<const Json> &answer)
{
    static std::map<QString, ReadEntries> read;
    // Drops the rows of every path whose answer is gone, so the table does not hold on to entries
    // nobody can ask for again.
    std::erase_if(read, [](const auto &type) { return type.second.answer.expired(); });
    ReadEntries &last = read[path];
    // Compares the pointers, not the contents. A row just made by operator[] locks to null,
    // differs from the answer and is filled; the same answer a second time skips the parsing.
    if (last.answer.lock() != answer)
        last = {answer, adminContentEntriesOf(*answer)};
    // Refers into the static table, so it holds only until a later call replaces or erases the
    // row; take a copy before the next suspension.
    return last.entries;
}

}  // namespace

QCoro::Task<AdminContentCounts> AdminContentRepository::hubCounts() const
{
    const ApiServiceV2 client = api();
    const Json answer = co_await client.get(QStringLiteral("/admin/content"));
    co_return adminContentCountsOf(answer);
}

QCoro::Task<std::vector<AdminContentEntryModel>>
AdminContentRepository::listEntries(QString type) const
{
    const ApiServiceV2 client = api();
    const QString path = contentPath(type);
    // A type may hold hundreds of entries: they are read from the cached answer itself.
    const std::shared_ptr<const Json> answer = co_await client.getShared(path);
    // A copy: the task's co_return moves from a named value.
    co_return std::vector<AdminContentEntryModel>(entriesOf(path, answer));
}

QCoro::Task<void> AdminContentRepository::createEntry(QString type,
                                                      AdminContentNewEntry entry) const
{
    const ApiServiceV2 client = api();
    const QString path = contentPath(type);
    Json body = newEntryBody(entry);
    co_await client.post(path, std::move(body));
}

QCoro::Task<void> AdminContentRepository::saveDraft(QString type, QString entryId,
                                                    AdminContentDraft draft) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({QStringLiteral("admin"), QStringLiteral("content"), type, entryId});
    Json body = draftBody(draft);
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminContentRepository::publish(QString type, QString entryId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("content"), type,
                                  entryId, QStringLiteral("publish")});
    // Publishing carries no values, but an empty object is still sent as the body.
    Json body = Json::object();
    co_await client.post(path, std::move(body));
}

}  // namespace vorna
