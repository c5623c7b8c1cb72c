/*
 * Holds the state behind the dealer's home. Reads put their answers into it through update(), and
 * writes go out through a WriteIntent as one of three small write structs. A profile brought back
 * by a write, or a notice shown before its answer, passes through showProfile(), which raises
 * m_profileVersion; load() and refreshQuietly() note that number before fetching and drop a
 * profile that arrives after it has moved. Offering changes wait in a queue that one loop in
 * sendOfferings() drains, while the notice and the rules are sent directly. A failed offering or
 * notice plays the refusal cue and is kept for its retry.
 */
#include "business_home_cubit.h"

#include "core/utils/vorna_haptics.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using Offering = DealerProfileRepository::Offering;

// The offering and accepting switch, as one PATCH; the profile read back shows whether it
// took place.
struct OfferingWrite final
{
    using Value = DealerProfileModel;

    DealerProfileRepository repository;
    QString dealerId;
    Offering offering;

    // The request body as text, so two offerings give the same figures when their bodies are the
    // same.
    QString figures() const
    {
        return QString::fromStdString(DealerProfileRepository::offeringBody(offering).dump());
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<DealerProfileModel> send(WriteAttempt) const
    {
        return repository.updateOffering(dealerId, offering);
    }
    // Fetches through a fresh repository, since a cached profile could date from before the write.
    // Only an equal offering counts as written; another one gives nullopt.
    QCoro::Task<std::optional<DealerProfileModel>> readBack(WriteAttempt) const
    {
        const DealerProfileRepository profiles = repository.fresh();
        const Offering wanted = offering;
        DealerProfileModel profile = co_await profiles.fetch(dealerId);
        if (Offering::of(profile) == wanted)
            co_return profile;
        co_return std::nullopt;
    }
};

// The shortage notice as one write. Reading back compares the notice alone, so a profile whose
// prices changed meanwhile still counts as a match.
struct NoticeWrite final
{
    using Value = DealerProfileModel;

    DealerProfileRepository repository;
    QString dealerId;
    ShortageNoticeModel notice;

    QString figures() const
    {
        return QString::fromStdString(DealerProfileRepository::shortageNoticeBody(notice).dump());
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<DealerProfileModel> send(WriteAttempt) const
    {
        return repository.updateShortageNotice(dealerId, notice);
    }
    QCoro::Task<std::optional<DealerProfileModel>> readBack(WriteAttempt) const
    {
        const DealerProfileRepository profiles = repository.fresh();
        const ShortageNoticeModel wanted = notice;
        DealerProfileModel profile = co_await profiles.fetch(dealerId);
        if (profile.shortageNotice == wanted)
            co_return profile;
        co_return std::nullopt;
    }
};

// The in-house rules as one write. The read-back comparison is exact, and saveInHouseRules() trims
// the text before it gets here, so the text sent and the text looked for are the same.
struct RulesWrite final
{
    using Value = DealerProfileModel;

    DealerProfileRepository repository;
    QString dealerId;
    QString text;

    QString figures() const { return text; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<DealerProfileModel> send(WriteAttempt) const
    {
        return repository.updateInHouseRules(dealerId, text);
    }
    QCoro::Task<std::optional<DealerProfileModel>> readBack(WriteAttempt) const
    {
        const DealerProfileRepository profiles = repository.fresh();
        const QString wanted = text;
        DealerProfileModel profile = co_await profiles.fetch(dealerId);
        if (profile.inHouseRules == wanted)
            co_return profile;
        co_return std::nullopt;
    }
};

const QString kNoDealerCode = QStringLiteral("noDealer");

}  // namespace

// Nothing is requested here: the state starts with loading set and stays so until load() has run.
BusinessHomeCubit::BusinessHomeCubit(QString dealerId, DealerProfileRepository profiles,
                                     DealerProductRepository products, CreditRepository credit)
    : Cubit(BusinessHomeState{})
    , m_dealerId(std::move(dealerId))
    , m_profiles(std::move(profiles))
    , m_products(std::move(products))
    , m_credit(std::move(credit))
    , m_refusalCue([] { return VornaHaptics::refuseSequence(); })
{}

// The change is made on a copy and emitted once, so fields set together in one call reach the
// listeners together.
void BusinessHomeCubit::update(const std::function<void(BusinessHomeState &)> &change)
{
    BusinessHomeState next = state();
    change(next);
    emit(std::move(next));
}

// For profiles that must win over reads already under way. A plain read must not come through
// here, or it would make other running reads stale.
void BusinessHomeCubit::showProfile(DealerProfileModel profile)
{
    ++m_profileVersion;
    update([&profile](BusinessHomeState &next) { next.profile = std::move(profile); });
}

// Waits for the cue to finish, so callers set the failed state only afterwards. An empty cue is
// skipped.
QCoro::Task<void> BusinessHomeCubit::refuse()
{
    const Owner owner = this->owner();
    if (m_refusalCue)
        co_await owner.call(m_refusalCue());
}

QCoro::Task<void> BusinessHomeCubit::load(bool fresh)
{
    const Owner owner = this->owner();
    // Runs beside the profile read; a failure there leaves the profile and the error code alone.
    launch(loadLent());
    update([](BusinessHomeState &next) {
        next.loading = true;
        next.errorCode.reset();
    });
    if (m_dealerId.isEmpty()) {
        update([](BusinessHomeState &next) {
            next.loading = false;
            next.errorCode = kNoDealerCode;
        });
        co_return;
    }
    // Noted before the fetch starts. If it is 3 here and a notice change raises it to 4 before the
    // answer, the answer still clears the loading flag but its profile is dropped.
    const int version = m_profileVersion;
    const DealerProfileRepository profiles =
        fresh ? m_profiles.fresh().ownedBy(owner) : m_profiles.ownedBy(owner);
    QCoro::Task<DealerProfileModel> fetch = profiles.fetch(m_dealerId);
    Outcome<DealerProfileModel> answer = co_await owner.attempt(asApiFailure(std::move(fetch)));
    // A failure sets the code and leaves the earlier profile in the state.
    update([&](BusinessHomeState &next) {
        next.loading = false;
        if (!answer)
            next.errorCode = answer.error().code();
        else if (version == m_profileVersion)
            next.profile = std::move(answer).value();
    });
}

QCoro::Task<void> BusinessHomeCubit::loadLent()
{
    const Owner owner = this->owner();
    if (m_dealerId.isEmpty())
        co_return;
    const CreditRepository credit = m_credit.ownedBy(owner);
    // One account is enough, because only the totals that come with the page are used.
    CreditRepository::AccountQuery query{.aging = QStringLiteral("lent"), .limit = 1};
    QCoro::Task<CreditAccountListPage> read = credit.dealerAccounts(m_dealerId, std::move(query));
    Outcome<CreditAccountListPage> page = co_await owner.attempt(asApiFailure(std::move(read)));
    // A failed read keeps the totals shown before.
    if (!page)
        co_return;
    const LentTotals totals{.lentOutTotal = page->lentOutTotal,
                            .lentAccounts = page->lentAccounts,
                            .depositHeldTotal = page->depositHeldTotal};
    update([totals](BusinessHomeState &next) { next.lent = totals; });
}

// Counts the listed items that are on sale, not the whole list; a failure keeps the previous
// count.
QCoro::Task<void> BusinessHomeCubit::loadProductCount()
{
    const Owner owner = this->owner();
    if (m_dealerId.isEmpty())
        co_return;
    const DealerProductRepository products = m_products.ownedBy(owner);
    QCoro::Task<std::vector<DealerProductModel>> read = products.list(m_dealerId);
    auto listed = co_await owner.attempt(asApiFailure(std::move(read)));
    if (!listed)
        co_return;
    const qint64 count = std::count_if(listed->begin(), listed->end(),
                                       [](const DealerProductModel &item) { return item.isOnSale; });
    update([count](BusinessHomeState &next) { next.productCount = count; });
}

QCoro::Task<void> BusinessHomeCubit::refreshQuietly()
{
    const Owner owner = this->owner();
    if (m_dealerId.isEmpty())
        co_return;
    const int version = m_profileVersion;
    const DealerProfileRepository profiles = m_profiles.ownedBy(owner);
    QCoro::Task<DealerProfileModel> fetch = profiles.fetch(m_dealerId);
    Outcome<DealerProfileModel> answer = co_await owner.attempt(asApiFailure(std::move(fetch)));
    // The same version check as in load(), so a quiet refresh cannot undo a notice shown early.
    if (answer && version == m_profileVersion)
        update([&answer](BusinessHomeState &next) { next.profile = std::move(answer).value(); });
}

// Queues the whole offering of the edited profile without marking the status as saving. It needs a
// loaded profile, because sendOfferings() builds on one.
QCoro::Task<void> BusinessHomeCubit::savePrices(DealerProfileModel edited)
{
    if (!state().profile)
        co_return;
    m_offerings.push_back({.prices = Offering::of(edited)});
    co_await sendOfferings();
}

// A press while the status is saving is ignored. A prices save does not set that status, so a
// press during one is accepted and queued.
QCoro::Task<void> BusinessHomeCubit::toggleAcceptingOrders(bool accepting)
{
    if (!state().profile || state().offeringStatus == SaveStatus::saving)
        co_return;
    update([](BusinessHomeState &next) { next.offeringStatus = SaveStatus::saving; });
    m_offerings.push_back({.accepting = accepting});
    co_await sendOfferings();
}

QCoro::Task<void> BusinessHomeCubit::retryOffering()
{
    if (!m_failedOffering || !state().profile || state().offeringStatus == SaveStatus::saving)
        co_return;
    // A copy, because a successful write resets m_failedOffering.
    OfferingChange change = *m_failedOffering;
    if (change.accepting)
        update([](BusinessHomeState &next) { next.offeringStatus = SaveStatus::saving; });
    m_offerings.push_back(std::move(change));
    co_await sendOfferings();
}

// Drains the queue one write at a time. Say a prices save is running and the switch is turned off:
// the second call returns at the flag, the running loop takes the queued change, and it sends the
// prices just saved with accepting false.
QCoro::Task<void> BusinessHomeCubit::sendOfferings()
{
    const Owner owner = this->owner();
    if (m_sendingOfferings)
        co_return;
    m_sendingOfferings = true;
    while (!m_offerings.empty() && state().profile) {
        const OfferingChange change = m_offerings.front();
        m_offerings.pop_front();
        // A switch waiting behind a failed save shows its own progress.
        if (change.accepting)
            update([](BusinessHomeState &next) { next.offeringStatus = SaveStatus::saving; });
        // Built on the profile as it is now, so no save undoes the one before it.
        Offering offering = Offering::of(*state().profile);
        // The sheet's figures replace all but the accepting flag. A sheet opened while orders were
        // accepted and saved after the switch went off still sends off.
        if (change.prices) {
            const bool accepting = offering.acceptingOrders;
            offering = *change.prices;
            offering.acceptingOrders = accepting;
        }
        if (change.accepting)
            offering.acceptingOrders = *change.accepting;
        OfferingWrite write{.repository = m_profiles, .dealerId = m_dealerId, .offering = offering};
        WriteResult<DealerProfileModel> result = co_await m_offeringIntent.run(owner, write);
        if (result.written()) {
            m_failedOffering.reset();
            showProfile(std::move(*result.value));
            // With changes still waiting the status is left alone, so a queued switch does not
            // flash idle before its turn.
            if (m_offerings.empty())
                update([](BusinessHomeState &next) { next.offeringStatus = SaveStatus::idle; });
            continue;
        }
        co_await refuse();
        // The change is kept, not the offering built from it, so a retry applies it to the profile
        // of that moment.
        m_failedOffering = change;
        update([](BusinessHomeState &next) { next.offeringStatus = SaveStatus::failed; });
    }
    m_sendingOfferings = false;
}

// Shows the notice first and sends it after. A second save is ignored while one is running, so
// there is a single previous notice to go back to.
QCoro::Task<void> BusinessHomeCubit::saveShortageNotice(ShortageNoticeModel notice)
{
    const Owner owner = this->owner();
    if (!state().profile || state().noticeStatus == SaveStatus::saving)
        co_return;
    // Must be read before the next line replaces it in the state.
    const ShortageNoticeModel previous = state().profile->shortageNotice;
    showProfile(state().profile->copyWith(notice));
    update([](BusinessHomeState &next) { next.noticeStatus = SaveStatus::saving; });
    NoticeWrite write{.repository = m_profiles, .dealerId = m_dealerId, .notice = notice};
    WriteResult<DealerProfileModel> result = co_await m_noticeIntent.run(owner, write);
    if (result.written()) {
        m_failedNotice.reset();
        showProfile(std::move(*result.value));
        update([](BusinessHomeState &next) { next.noticeStatus = SaveStatus::idle; });
        co_return;
    }
    co_await refuse();
    m_failedNotice = notice;
    // Put back on the profile as it is now, so prices saved while the notice was being sent are
    // kept.
    if (state().profile)
        showProfile(state().profile->copyWith(previous));
    update([](BusinessHomeState &next) { next.noticeStatus = SaveStatus::failed; });
}

// The notice is passed by value, so the reset on success does not touch the one being sent.
QCoro::Task<void> BusinessHomeCubit::retryShortageNotice()
{
    if (m_failedNotice)
        co_await saveShortageNotice(*m_failedNotice);
}

// Nothing is shown early and no status is set: the caller learns the result from the returned
// bool, and a failure leaves the profile unchanged.
QCoro::Task<bool> BusinessHomeCubit::saveInHouseRules(QString text)
{
    const Owner owner = this->owner();
    RulesWrite write{.repository = m_profiles, .dealerId = m_dealerId, .text = text.trimmed()};
    WriteResult<DealerProfileModel> result = co_await m_rulesIntent.run(owner, write);
    if (!result.written())
        co_return false;
    showProfile(std::move(*result.value));
    co_return true;
}

}  // namespace vorna
