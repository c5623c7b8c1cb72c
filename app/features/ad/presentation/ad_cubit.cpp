/*
 * Drives one advertisement carousel: it checks the connection, fetches the ads, publishes the
 * states and reports impressions and clicks. load launches loadAds, which reports the first ad
 * itself; later pages are reported through onPageChanged. Reports skip bundled banners and go
 * through reportQuietly, so a failed count does not change the state.
 */
#include "ad_cubit.h"

#include "features/ad/data/models/ad_banners.h"

#include "core/network/connection_kind.h"

namespace vorna {

namespace {

// Counts are best effort: a failed report is dropped.
QCoro::Task<void> reportQuietly(QCoro::Task<void> report)
{
    try {
        co_await std::move(report);
    } catch (...) {
    }
}

}  // namespace

AdCubit::AdCubit(QString placement, AdRepository repository)
    : Cubit(AdState(AdInitial{}))
    , m_placement(std::move(placement))
    , m_repository(std::move(repository))
{}

std::vector<AdModel> AdCubit::ads() const
{
    const AdLoaded *loaded = state().as<AdLoaded>();
    return loaded ? loaded->ads : std::vector<AdModel>{};
}

void AdCubit::load(QString dealerId)
{
    launch(loadAds(std::move(dealerId)));
}

QCoro::Task<void> AdCubit::loadAds(QString dealerId)
{
    const Owner owner = this->owner();
    const AdRepository repository = m_repository.ownedBy(owner);
    const QString placement = m_placement;
    emit(AdLoading{});
    QCoro::Task<QString> asking = activeConnectionKind();
    const QString kind = co_await owner.call(std::move(asking));
    // The cubit may have been closed while the coroutine was suspended, so this is checked after
    // each await and before the next emit.
    if (isClosed())
        co_return;
    if (!isUnmeteredConnection(kind))
        co_return emit(AdLoaded{});
    QCoro::Task<std::vector<AdModel>> fetching =
        asApiFailure(repository.getAds(placement, dealerId));
    auto ads = co_await owner.attempt(std::move(fetching));
    if (isClosed())
        co_return;
    if (!ads)
        co_return emit(AdError{});
    const std::vector<AdModel> loaded = std::move(ads).value();
    emit(AdLoaded{loaded});
    // Uses the local list, which stays valid even if handling the emit replaces the state.
    if (!loaded.empty())
        recordImpression(loaded.front());
}

void AdCubit::onPageChanged(int index)
{
    const AdLoaded *loaded = state().as<AdLoaded>();
    // With an empty loaded list every index is out of range, so turning the pages of fallback
    // banners reports nothing.
    if (!loaded || index < 0 || index >= int(loaded->ads.size()))
        return;
    recordImpression(loaded->ads[std::size_t(index)]);
}

void AdCubit::recordImpression(const AdModel &ad)
{
    if (isFallbackAdId(ad.id))
        return;
    launch(reportQuietly(m_repository.recordImpression(ad.id)));
}

QCoro::Task<void> AdCubit::recordClick(AdModel ad)
{
    if (isFallbackAdId(ad.id))
        co_return;
    // The copy lives in the coroutine, so the report does not need the cubit's own repository to
    // last until it ends.
    const AdRepository repository = m_repository;
    co_await reportQuietly(repository.recordClick(ad.id));
}

}  // namespace vorna
