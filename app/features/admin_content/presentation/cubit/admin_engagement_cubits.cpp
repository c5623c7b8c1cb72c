/*
 * Runs the admin lists of advertisements, reward videos, legal acceptances and e-mail campaigns,
 * and the writes on all but the acceptances. A write is a small struct with its own copy of the
 * repository and the data: figures() puts what is written into one text, send() does it, and
 * readBack(), where there is one, looks for its effect in the list. The cubit hands the struct to
 * a WriteIntent, whose phase callback puts the progress into the state, and reloads once it was
 * written, except after a test e-mail. Each reload takes a number from m_generation and drops its
 * answer when a later one has begun.
 */
#include "admin_engagement_cubits.h"

#include "core/utils/clock.h"

#include <QStringList>

namespace vorna {

namespace {

// The draft as one text, so that two drafts can be compared by it. A field left out here would
// make drafts that differ in that field alone look the same.
QString adFigures(const AdminAdDraft &draft)
{
    // The separator keeps neighbouring fields apart: without it the titles "ab" and "c" would give
    // the same text as "a" and "bc".
    return QStringList{draft.title,          draft.titleNe,      draft.imageUrl,
                       draft.imageUrlNe,     draft.placement,    QString::number(draft.weight),
                       draft.advertiserName, draft.contactPhone, draft.link}
        .join(QChar(0x1e));
}

// A new advertisement; after a lost answer it is found as one with its title and image.
struct CreateAd final
{
    using Value = bool;

    AdminAdsRepository repository{};
    AdminAdDraft draft{};

    QString figures() const { return adFigures(draft); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.create(draft);
        co_return true;
    }
    // Compares title and image exactly as the draft holds them. The answer is true or nothing, not
    // false: a missing row says no more than that the advertisement was not seen.
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        // The answer of an earlier list read could predate the create, so the look goes through
        // fresh().
        const auto fresh = repository.fresh();
        const std::vector<AdminAdModel> ads = co_await fresh.list();
        for (const AdminAdModel &ad : ads) {
            if (ad.title == draft.title && ad.imageUrl == draft.imageUrl)
                co_return true;
        }
        co_return std::nullopt;
    }
};

// Pausing or resuming; the same again is harmless, so a lost answer is sent again.
template <typename Repository> struct SetListedActive final
{
    using Value = bool;

    Repository repository{};
    QString id{};
    bool active = false;

    // The target state is part of the text, so pausing and resuming one entry are different
    // writes: id 7 gives "7=0" and "7=1".
    QString figures() const { return id + (active ? QStringLiteral("=1") : QStringLiteral("=0")); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.setActive(id, active);
        co_return true;
    }
};

// Uses the JSON of the draft, so a field counts as a difference when toJson() writes it.
QString videoFigures(const AdminRewardVideoDraft &draft)
{
    return QString::fromStdString(draft.toJson());
}

// A new reward video; after a lost answer it is found by its English title and link, both compared
// exactly.
struct CreateRewardVideo final
{
    using Value = bool;

    AdminRewardVideoRepository repository{};
    AdminRewardVideoDraft draft{};

    QString figures() const { return videoFigures(draft); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.create(draft);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const auto fresh = repository.fresh();
        const std::vector<AdminRewardVideoModel> videos = co_await fresh.list();
        for (const AdminRewardVideoModel &video : videos) {
            if (video.title == draft.title && video.youtubeUrl == draft.youtubeUrl)
                co_return true;
        }
        co_return std::nullopt;
    }
};

// Sends the whole draft for one video. There is no readBack here: the same draft sent twice leaves
// the same values.
struct UpdateRewardVideo final
{
    using Value = bool;

    AdminRewardVideoRepository repository{};
    QString id{};
    AdminRewardVideoDraft draft{};

    // The id leads the text, so one draft saved to two videos counts as two writes.
    QString figures() const { return id + QChar(0x1e) + videoFigures(draft); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.update(id, draft);
        co_return true;
    }
};

// A deletion went through when the video is no longer listed.
struct RemoveRewardVideo final
{
    using Value = bool;

    AdminRewardVideoRepository repository{};
    QString id{};

    // The writes on one video share an intent, so the prefix sets a deletion apart from a pause or
    // an update of the same id: "delete=7" against "7=0".
    QString figures() const { return QStringLiteral("delete=") + id; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.remove(id);
        co_return true;
    }
    // The reverse of the create's look: finding the id means the deletion is not confirmed, and
    // not finding it, also in an empty list, means it went through. A failed read throws out of
    // here and so is not taken for an empty list.
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const auto fresh = repository.fresh();
        const std::vector<AdminRewardVideoModel> videos = co_await fresh.list();
        for (const AdminRewardVideoModel &video : videos) {
            if (video.id == id)
                co_return std::nullopt;
        }
        co_return true;
    }
};

// The last field is "test" or empty, so a test and a real send of the same message give different
// texts, and a test does not pass for the campaign itself.
QString emailFigures(const AdminEmailMessage &message)
{
    return QStringList{message.subject, message.body, message.audience, message.buttonLabel,
                       message.buttonUrl, message.test ? QStringLiteral("test") : QString()}
        .join(QChar(0x1e));
}

// A test goes to the administrator alone: sending it again is harmless.
struct SendTestEmail final
{
    using Value = bool;

    AdminEmailRepository repository{};
    AdminEmailMessage message{};

    QString figures() const { return emailFigures(message); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.send(message);
        co_return true;
    }
};

// A real send mails everyone in the audience: after a lost answer the history tells whether
// the campaign went out (one with its subject and audience that was not listed before).
struct SendCampaign final
{
    using Value = bool;

    AdminEmailRepository repository{};
    AdminEmailMessage message{};
    // The history as it stood before the send: the ids listed then, and how many rows without an
    // id already had this subject and audience. AdminEmailCampaignsCubit::send fills both;
    // readBack judges against them.
    QSet<QString> knownIds{};
    int knownMatches = 0;

    QString figures() const { return emailFigures(message); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        co_await repository.send(message);
        co_return true;
    }
    // Looks at rows with the message's subject and audience only. A row with an id is judged by
    // that id; rows without one can't be told apart and are counted instead.
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt attempt) const
    {
        const AdminEmailCampaignsModel document = co_await repository.campaigns();
        int matches = 0;
        for (const AdminEmailCampaign &campaign : document.items) {
            if (campaign.subject != message.subject || campaign.audience != message.audience)
                continue;
            // One matching row whose id was not listed before settles it, so the count is not
            // needed.
            if (campaign.id && !knownIds.contains(*campaign.id))
                co_return true;
            // A row without an id counts when it has no creation time or one no more than 60 s
            // before the start: for a send at 10:00:00, rows from 09:59:00 on count.
            if (!campaign.id
                && (!campaign.createdAt || *campaign.createdAt >= attempt.startedAt.addSecs(-60)))
                ++matches;
        }
        // With knownMatches 1, one matching row proves nothing and two mean the campaign went out.
        co_return matches > knownMatches ? std::optional<bool>(true) : std::nullopt;
    }
};

bool httpsLink(const QString &link)
{
    return link.startsWith(QLatin1String("https://")) && link.size() > 8
        && !link.contains(QLatin1Char(' '));
}

}  // namespace

// Advertisements.

AdminAdsCubit::AdminAdsCubit(AdminAdsRepository repository)
    : Cubit(AdminAdsState{})
    , m_repository(std::move(repository))
    , m_create([this](WritePhase phase) {
        AdminAdsState next = state();
        next.creating = phase != WritePhase::idle;
        emit(std::move(next));
    })
{}

// Shows the loading status over the old rows, reads, and then puts either the new rows or the
// error code into the state.
QCoro::Task<void> AdminAdsCubit::reload(bool fresh)
{
    using Status = AdminAdsState::Status;
    // With two reloads under way as 1 and 2, the answer to 1 finds m_generation at 2 and is
    // dropped, whichever comes back first.
    const int generation = ++m_generation;
    AdminAdsState loading = state();
    loading.status = Status::loading;
    emit(std::move(loading));
    const Owner owner = this->owner();
    const AdminAdsRepository repository =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    // A failed read comes back as a value in the Outcome, so the error branch below handles it and
    // no exception leaves the reload.
    auto read = asApiFailure(repository.list());
    Outcome<std::vector<AdminAdModel>> ads = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    // The state is taken anew after the wait. A write may have changed writing or creating
    // meanwhile, and emitting the earlier copy would undo that.
    AdminAdsState next = state();
    if (ads) {
        next.status = Status::loaded;
        next.items = std::move(ads).value();
        next.errorCode.clear();
    } else {
        // The items are left alone, so the rows of the last good read stay in the state beside the
        // error code.
        next.status = Status::error;
        next.errorCode = ads.error().code();
    }
    emit(std::move(next));
}

void AdminAdsCubit::markWriting(const QString &id, WritePhase phase)
{
    AdminAdsState next = state();
    if (phase == WritePhase::idle)
        next.writing.remove(id);
    else
        next.writing.insert(id);
    emit(std::move(next));
}

// One intent per advertisement, made on first use and kept. Callers hold the reference across a
// co_await, which works because a std::map does not move its elements when others are added; a
// container that does would leave them a dangling reference.
WriteIntent &AdminAdsCubit::intentFor(const QString &id)
{
    const auto found = m_intents.find(id);
    if (found != m_intents.end())
        return found->second;
    // The callback outlives this call, so it captures the id by value and not the reference passed
    // in.
    return m_intents.try_emplace(id, [this, id](WritePhase phase) { markWriting(id, phase); })
        .first->second;
}

// Writes on different ids have separate intents and can overlap. The reload is awaited before the
// result is returned, so the caller goes on after the list was read again.
QCoro::Task<WriteResult<bool>> AdminAdsCubit::setActive(QString id, bool active)
{
    const Owner owner = this->owner();
    WriteIntent &intent = intentFor(id);
    SetListedActive<AdminAdsRepository> write{.repository = m_repository, .id = id,
                                              .active = active};
    WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    if (result.written())
        co_await owner.call(reload());
    co_return result;
}

QCoro::Task<WriteResult<bool>> AdminAdsCubit::create(AdminAdDraft draft)
{
    // Checked before the intent is touched, so a refused link does not flip creating. The 0 stands
    // where a server's status would be, as no request was made.
    if (!AdminAdTarget::of(draft.link))
        co_return WriteResult<bool>{
            .end = WriteEnd::refused,
            .error = ApiException(0, QStringLiteral("adLinkInvalid"), QString())};
    const Owner owner = this->owner();
    CreateAd write{.repository = m_repository, .draft = std::move(draft)};
    WriteResult<bool> result = co_await m_create.run(owner, std::move(write));
    if (result.written())
        co_await owner.call(reload());
    co_return result;
}

// Reward videos.

std::optional<QString> adminRewardVideoRefusal(const AdminRewardVideoDraft &draft)
{
    // The checks run in the order of this list and the first failure is the one reported: a blank
    // title with a duration of 0 gives "rewardVideoTitleRequired".
    if (draft.title.trimmed().isEmpty())
        return QStringLiteral("rewardVideoTitleRequired");
    // Only a trimmed copy is tested; the draft keeps its text as typed.
    if (!httpsLink(draft.youtubeUrl.trimmed()))
        return QStringLiteral("rewardVideoUrlInvalid");
    // The Nepali link is optional: blank passes, but once given it has to meet the same rule as
    // the English one.
    if (!draft.youtubeUrlNe.trimmed().isEmpty() && !httpsLink(draft.youtubeUrlNe.trimmed()))
        return QStringLiteral("rewardVideoUrlNeInvalid");
    if (draft.durationSeconds <= 0)
        return QStringLiteral("rewardVideoDurationInvalid");
    if (draft.points <= 0)
        return QStringLiteral("rewardVideoPointsInvalid");
    return std::nullopt;
}

AdminRewardVideosCubit::AdminRewardVideosCubit(AdminRewardVideoRepository repository)
    : Cubit(AdminRewardVideosState{})
    , m_repository(std::move(repository))
{}

// Works like the advertisements' reload: old rows stay during the read and after a failure, and an
// overtaken answer is dropped.
QCoro::Task<void> AdminRewardVideosCubit::reload(bool fresh)
{
    using Status = AdminRewardVideosState::Status;
    const int generation = ++m_generation;
    AdminRewardVideosState loading = state();
    loading.status = Status::loading;
    emit(std::move(loading));
    const Owner owner = this->owner();
    const AdminRewardVideoRepository repository =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    auto read = asApiFailure(repository.list());
    Outcome<std::vector<AdminRewardVideoModel>> videos = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    AdminRewardVideosState next = state();
    if (videos) {
        next.status = Status::loaded;
        next.items = std::move(videos).value();
        next.errorCode.clear();
    } else {
        next.status = Status::error;
        next.errorCode = videos.error().code();
    }
    emit(std::move(next));
}

// Creates come here with an empty id, since a new video has none yet, and so share the set with
// the writes on listed videos.
void AdminRewardVideosCubit::markWriting(const QString &id, WritePhase phase)
{
    AdminRewardVideosState next = state();
    if (phase == WritePhase::idle)
        next.writing.remove(id);
    else
        next.writing.insert(id);
    // A create puts the empty id into writing, which turns creating on; at idle the id is removed
    // and creating goes off. A write on video 7 leaves it as it was.
    next.creating = next.writing.contains(QString());
    emit(std::move(next));
}

// The empty id gets an intent of its own, shared by the creates. The entries stay in the map, so
// the reference returned lasts as long as the cubit.
WriteIntent &AdminRewardVideosCubit::intentFor(const QString &id)
{
    const auto found = m_intents.find(id);
    if (found != m_intents.end())
        return found->second;
    return m_intents.try_emplace(id, [this, id](WritePhase phase) { markWriting(id, phase); })
        .first->second;
}

// The common path of create, update, setActive and remove: run under the intent of the id, then
// reload if it was written. Because the intent goes by id and not by kind of write, an update and
// a deletion of one video meet in the same one. Both parameters are taken by value, as the
// coroutine uses them after the caller's own may be gone.
template <typename Write>
QCoro::Task<WriteResult<bool>> AdminRewardVideosCubit::runFor(QString id, Write write)
{
    const Owner owner = this->owner();
    WriteIntent &intent = intentFor(id);
    WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    if (result.written())
        co_await owner.call(reload());
    co_return result;
}

QCoro::Task<WriteResult<bool>> AdminRewardVideosCubit::create(AdminRewardVideoDraft draft)
{
    if (const std::optional<QString> refusal = adminRewardVideoRefusal(draft))
        co_return WriteResult<bool>{.end = WriteEnd::refused,
                                    .error = ApiException(0, *refusal, QString())};
    CreateRewardVideo write{.repository = m_repository, .draft = std::move(draft)};
    QCoro::Task<WriteResult<bool>> creating = runFor(QString(), std::move(write));
    co_return co_await std::move(creating);
}

// An edit passes the same checks as a create, and a refused one does not reach the intent, so the
// video is not marked as being written.
QCoro::Task<WriteResult<bool>> AdminRewardVideosCubit::update(QString id,
                                                             AdminRewardVideoDraft draft)
{
    if (const std::optional<QString> refusal = adminRewardVideoRefusal(draft))
        co_return WriteResult<bool>{.end = WriteEnd::refused,
                                    .error = ApiException(0, *refusal, QString())};
    UpdateRewardVideo write{.repository = m_repository, .id = id, .draft = std::move(draft)};
    QCoro::Task<WriteResult<bool>> updating = runFor(id, std::move(write));
    co_return co_await std::move(updating);
}

// No coroutine itself: it hands on the task of runFor, which keeps its own copies of the id and
// the write.
QCoro::Task<WriteResult<bool>> AdminRewardVideosCubit::setActive(QString id, bool active)
{
    return runFor(id, SetListedActive<AdminRewardVideoRepository>{
                          .repository = m_repository, .id = id, .active = active});
}

QCoro::Task<WriteResult<bool>> AdminRewardVideosCubit::remove(QString id)
{
    return runFor(id, RemoveRewardVideo{.repository = m_repository, .id = id});
}

// Legal acceptances.

AdminLegalAcceptancesCubit::AdminLegalAcceptancesCubit(AdminLegalRepository repository)
    : Cubit(AdminLegalAcceptancesState{})
    , m_repository(std::move(repository))
{}

// The filters are taken by value and moved into the request. Unlike the other lists, this one
// drops its rows as soon as a read begins.
QCoro::Task<void> AdminLegalAcceptancesCubit::reload(QString contentType, QString role, bool fresh)
{
    using Status = AdminLegalAcceptancesState::Status;
    const int generation = ++m_generation;
    // A state built from nothing, so rows of the former filters are not shown under the new ones.
    // The error state below has no rows either.
    emit(AdminLegalAcceptancesState{.status = Status::loading});
    const Owner owner = this->owner();
    const AdminLegalRepository repository =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    auto read = asApiFailure(repository.list(std::move(contentType), std::move(role)));
    Outcome<std::vector<AdminLegalAcceptanceModel>> rows = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    if (!rows)
        co_return emit(AdminLegalAcceptancesState{.status = Status::error,
                                                  .errorCode = rows.error().code()});
    emit(AdminLegalAcceptancesState{.status = Status::loaded, .items = std::move(rows).value()});
}

// E-mail campaigns.

AdminEmailCampaignsCubit::AdminEmailCampaignsCubit(AdminEmailRepository repository)
    : Cubit(AdminEmailCampaignsState{})
    , m_repository(std::move(repository))
    , m_real([this](WritePhase phase) {
        // Sending covers the whole run, and checking is on only in the phase that looks for a lost
        // answer.
        AdminEmailCampaignsState next = state();
        next.sending = phase != WritePhase::idle;
        next.checking = phase == WritePhase::checking;
        emit(std::move(next));
    })
    , m_test([this](WritePhase phase) {
        // Both intents write the same sending flag. That holds together because send() starts
        // neither while the other runs; otherwise the first to finish would clear the flag of the
        // other.
        AdminEmailCampaignsState next = state();
        next.sending = phase != WritePhase::idle;
        emit(std::move(next));
    })
{}

// The timer's callback holds a pointer to this cubit, so a pending one has to be cancelled before
// the cubit goes.
AdminEmailCampaignsCubit::~AdminEmailCampaignsCubit()
{
    cancelPoll();
}

QCoro::Task<void> AdminEmailCampaignsCubit::reload()
{
    const int generation = ++m_generation;
    AdminEmailCampaignsState loading = state();
    loading.loading = true;
    loading.loadError.clear();
    emit(std::move(loading));
    const Owner owner = this->owner();
    const AdminEmailRepository repository = m_repository.ownedBy(owner);
    auto read = asApiFailure(repository.campaigns());
    Outcome<AdminEmailCampaignsModel> document = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    AdminEmailCampaignsState next = state();
    next.loading = false;
    // A failed read becomes loadError only when there is no document yet. With one on the page,
    // the old document stays and the failure is not shown, so a failed poll does not replace the
    // history.
    if (document)
        next.document = std::move(document).value();
    else if (!next.document)
        next.loadError = document.error().code();
    emit(std::move(next));
    // Has to follow the emit, as schedulePoll reads the document from the state. This closes the
    // polling loop: read, timer, load, read. A dropped answer returns earlier and leaves it to the
    // later reload.
    schedulePoll();
}

std::optional<QString> adminEmailRefusal(const AdminEmailMessage &message)
{
    if (message.subject.trimmed().isEmpty())
        return QStringLiteral("emailCampaignErrSubject");
    if (message.body.trimmed().isEmpty())
        return QStringLiteral("emailCampaignErrBody");
    // A link of spaces only counts as none given and passes.
    const QString link = message.buttonUrl.trimmed();
    if (!link.isEmpty() && !link.startsWith(QLatin1String("https://")))
        return QStringLiteral("emailCampaignErrLink");
    return std::nullopt;
}

// Checks the message, then takes one of two paths: a test is sent and its result returned as it
// is, while a real send first notes the known history, so that a doubtful outcome can be settled
// against it.
QCoro::Task<WriteResult<bool>> AdminEmailCampaignsCubit::send(AdminEmailMessage message)
{
    if (const std::optional<QString> refusal = adminEmailRefusal(message))
        co_return WriteResult<bool>{.end = WriteEnd::refused,
                                    .error = ApiException(0, *refusal, QString())};
    const Owner owner = this->owner();
    // One send at a time, test or real. Nothing is awaited between this check and the run below,
    // so no second call can slip in between.
    if (m_real.running() || m_test.running())
        co_return WriteResult<bool>{};
    if (message.test) {
        SendTestEmail write{.repository = m_repository, .message = std::move(message)};
        co_return co_await m_test.run(owner, std::move(write));
    }
    // The message is copied here, not moved, because the loop below still compares its subject and
    // audience.
    SendCampaign write{.repository = m_repository, .message = message};
    // Has to happen before the send, or the new campaign could be noted as known. Rows c1 and c2
    // and one without an id that has the same subject and audience give knownIds {c1, c2} and
    // knownMatches 1.
    if (state().document) {
        for (const AdminEmailCampaign &campaign : state().document->items) {
            if (campaign.id)
                write.knownIds.insert(*campaign.id);
            else if (campaign.subject == message.subject && campaign.audience == message.audience)
                ++write.knownMatches;
        }
    }
    // The write is moved into the intent, so a copy with the same known history is kept for the
    // look after a server error.
    const SendCampaign check = write;
    // Taken before the send, as readBack measures the age of rows without an id from this moment.
    const QDateTime pressed = Clock::current().now().toUTC();
    WriteResult<bool> result = co_await m_real.run(owner, std::move(write));
    // A server error may come after the campaign was taken: look before saying it failed.
    if (result.end == WriteEnd::refused && result.error && result.error->status() >= 500) {
        // The intent's run has already returned, so the checking flag is set and cleared by hand
        // around this look.
        AdminEmailCampaignsState checking = state();
        checking.checking = true;
        emit(std::move(checking));
        auto look = asApiFailure(check.readBack(WriteAttempt{.key = QString(), .startedAt = pressed}));
        Outcome<std::optional<bool>> found = co_await owner.attempt(std::move(look));
        AdminEmailCampaignsState settled = state();
        settled.checking = false;
        emit(std::move(settled));
        // readBack gives true or nothing, so holding a value is enough. If the look fails or finds
        // nothing, the refusal stands.
        if (found && *found)
            result = WriteResult<bool>{.end = WriteEnd::foundDone, .value = true};
    }
    // Comes after the look, so a result turned into foundDone is judged here too. An end of
    // notDone also reloads the history.
    if (result.written() || result.end == WriteEnd::notDone)
        co_await owner.call(reload());
    co_return result;
}

// Turning it on arms a timer at once if the loaded document has a campaign still sending. Turning
// it off cancels the pending timer; a read already under way still finishes, but its schedulePoll
// then returns at the first check.
void AdminEmailCampaignsCubit::setPolling(bool on)
{
    if (m_polling == on)
        return;
    m_polling = on;
    if (on)
        schedulePoll();
    else
        cancelPoll();
}

void AdminEmailCampaignsCubit::schedulePoll()
{
    // A held m_pollTimer means one is pending, so at most one runs. The document is tested before
    // anySending() is asked, as there may be none yet.
    if (!m_polling || m_pollTimer || isClosed() || !state().document
        || !state().document->anySending())
        return;
    m_pollTimer = Clock::current().startTimer(kSendingPoll, [this] {
        // The id is cleared first: otherwise the reload started below would end in a schedulePoll
        // that sees a pending timer, and polling would stop after one round. The 10 s thus run
        // from the end of one read, not from its start.
        m_pollTimer.reset();
        if (m_polling && !isClosed())
            load();
    });
}

// Does nothing when no timer is pending. Clearing the id lets a later schedulePoll arm a new one.
void AdminEmailCampaignsCubit::cancelPoll()
{
    if (m_pollTimer)
        Clock::current().cancelTimer(*m_pollTimer);
    m_pollTimer.reset();
}

}  // namespace vorna
