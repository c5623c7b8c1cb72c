#pragma once

#include "features/admin_content/data/repository/admin_ads_repository.h"
#include "features/admin_content/data/repository/admin_engagement_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace vorna {

// The read state of a list page: its rows, or the code of the failed read.
template <typename Row> struct AdminListState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    std::vector<Row> items{};
    QString errorCode{};
    // The ids whose write is under way, and whether a create is.
    QSet<QString> writing{};
    bool creating = false;

    bool isEmpty() const { return items.empty(); }
    bool operator==(const AdminListState &) const = default;
};

using AdminAdsState = AdminListState<AdminAdModel>;
using AdminRewardVideosState = AdminListState<AdminRewardVideoModel>;
using AdminLegalAcceptancesState = AdminListState<AdminLegalAcceptanceModel>;

// The advertisements: the list, pausing or resuming one and creating one, each write through
// its intent and followed by a reload once it went through. A link that is neither blank, an
// in-app path nor an https address is refused ("adLinkInvalid") before anything is sent.
class AdminAdsCubit final : public Cubit<AdminAdsState>
{
public:
    explicit AdminAdsCubit(AdminAdsRepository repository = {});

    const AdminAdsRepository &repository() const { return m_repository; }

    void load() { launch(reload()); }
    QCoro::Task<void> reload(bool fresh = false);
    QCoro::Task<WriteResult<bool>> setActive(QString id, bool active);
    QCoro::Task<WriteResult<bool>> create(AdminAdDraft draft);

private:
    void markWriting(const QString &id, WritePhase phase);
    WriteIntent &intentFor(const QString &id);

    AdminAdsRepository m_repository;
    int m_generation = 0;
    WriteIntent m_create;
    std::map<QString, WriteIntent> m_intents;
};

// The reward videos: the list and the writes on one video. A video whose English title or
// link is missing, whose link is not https, or whose duration or points are not above 0 is
// refused before anything is sent (the sheet shows these on its fields).
class AdminRewardVideosCubit final : public Cubit<AdminRewardVideosState>
{
public:
    explicit AdminRewardVideosCubit(AdminRewardVideoRepository repository = {});

    void load() { launch(reload()); }
    QCoro::Task<void> reload(bool fresh = false);
    QCoro::Task<WriteResult<bool>> create(AdminRewardVideoDraft draft);
    QCoro::Task<WriteResult<bool>> update(QString id, AdminRewardVideoDraft draft);
    QCoro::Task<WriteResult<bool>> setActive(QString id, bool active);
    QCoro::Task<WriteResult<bool>> remove(QString id);

private:
    template <typename Write> QCoro::Task<WriteResult<bool>> runFor(QString id, Write write);
    WriteIntent &intentFor(const QString &id);
    void markWriting(const QString &id, WritePhase phase);

    AdminRewardVideoRepository m_repository;
    int m_generation = 0;
    std::map<QString, WriteIntent> m_intents;
};

// The legal acceptances for a document and role filter (empty for all). The list shown
// always belongs to the latest filters asked: an answer for earlier ones is dropped.
class AdminLegalAcceptancesCubit final : public Cubit<AdminLegalAcceptancesState>
{
public:
    explicit AdminLegalAcceptancesCubit(AdminLegalRepository repository = {});

    void load(QString contentType = {}, QString role = {}, bool fresh = false)
    {
        launch(reload(std::move(contentType), std::move(role), fresh));
    }
    QCoro::Task<void> reload(QString contentType, QString role, bool fresh = false);

private:
    AdminLegalRepository m_repository;
    int m_generation = 0;
};

struct AdminEmailCampaignsState final
{
    // No document yet, or the first read failed (loadError).
    std::optional<AdminEmailCampaignsModel> document{};
    bool loading = true;
    QString loadError{};
    bool sending = false;
    bool checking = false;

    bool operator==(const AdminEmailCampaignsState &) const = default;
};

// The e-mail campaigns page's document and its sends. A real send whose answer was lost
// (no answer, a time-out, a server error) is settled by reading the history: a campaign
// with its subject and audience that was not there before means it went out, and it is not
// sent again. While a campaign is still sending the history is read again every 10 s, as long
// as polling is on (the page's window is shown).
class AdminEmailCampaignsCubit final : public Cubit<AdminEmailCampaignsState>
{
public:
    static constexpr std::chrono::milliseconds kSendingPoll{10'000};

    explicit AdminEmailCampaignsCubit(AdminEmailRepository repository = {});
    ~AdminEmailCampaignsCubit() override;

    void load() { launch(reload()); }
    QCoro::Task<void> reload();
    QCoro::Task<WriteResult<bool>> send(AdminEmailMessage message);
    void setPolling(bool on);

private:
    void schedulePoll();
    void cancelPoll();

    AdminEmailRepository m_repository;
    int m_generation = 0;
    WriteIntent m_real;
    WriteIntent m_test;
    bool m_polling = false;
    std::optional<quint64> m_pollTimer;
};

// The first refusal of an e-mail's checks, or none: a blank subject ("emailCampaignErrSubject"),
// a blank message ("emailCampaignErrBody"), a button link that is given but does not start
// with "https://" ("emailCampaignErrLink").
std::optional<QString> adminEmailRefusal(const AdminEmailMessage &message);

// The first message of the reward video form's checks, or none: a blank English title, a
// blank or non-https English link, a Nepali link that is given but not https, a duration or
// points not above 0.
std::optional<QString> adminRewardVideoRefusal(const AdminRewardVideoDraft &draft);

}  // namespace vorna
