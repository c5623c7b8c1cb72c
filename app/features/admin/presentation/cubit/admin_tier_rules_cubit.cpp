/*
 * Reads the tier rules, moves a rule between published and draft, and creates new ones. Both
 * writes are values that hold a repository copy and the figures to send, and each can look for its
 * own effect in a new reading of the rules. setPublished runs its write for one row, create runs
 * one that has no row yet. A look-up that finds no match gives none, which leaves the outcome open
 * and does not call it a failure.
 */
#include "admin_tier_rules_cubit.h"

namespace vorna {

namespace {

QCoro::Task<bool> sendTierPublished(AdminCatalogRepository repository, QString id, bool published)
{
    co_await repository.setTierRulePublished(std::move(id), published);
    co_return true;
}

// Looks for the state that was asked for, not for a change: a rule that was already published
// counts as a match for publishing. One still in the other state gives none.
QCoro::Task<std::optional<bool>> tierShowsPublished(AdminCatalogRepository repository, QString id,
                                                    bool published)
{
    // The repository is made fresh first, so that the look-up is not answered from rows read
    // before the write.
    const AdminCatalogRepository fresh = repository.fresh();
    const std::vector<AdminTierRuleRow> rows = co_await fresh.tierRules();
    for (const AdminTierRuleRow &row : rows) {
        if (row.id == id && row.isPublished() == published)
            co_return true;
    }
    co_return std::nullopt;
}

struct TierPublishWrite final
{
    using Value = bool;

    AdminCatalogRepository repository;
    QString id;
    bool published = false;

    // Rule "t1" gives "t1:published" or "t1:draft", so publishing a rule and taking it back have
    // different figures.
    QString figures() const { return id + (published ? u":published" : u":draft"); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        return sendTierPublished(repository, id, published);
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        return tierShowsPublished(repository, id, published);
    }
};

struct NewTier final
{
    QString name;
    QString nameNe;
    qint64 minPoints = 0;
    double earnRate = 1.0;
    QString rewardCopy;
};

QCoro::Task<bool> sendNewTier(AdminCatalogRepository repository, NewTier tier)
{
    co_await repository.createTierRule(tier.name, tier.nameNe, tier.minPoints, tier.earnRate,
                                       tier.rewardCopy);
    co_return true;
}

// A new rule has no id known here, so it is recognised by its content. nameNe takes no part in the
// match, and the rate is compared exactly, so the row has to give back the same double that was
// sent.
QCoro::Task<std::optional<bool>> tierListed(AdminCatalogRepository repository, NewTier tier)
{
    const AdminCatalogRepository fresh = repository.fresh();
    const std::vector<AdminTierRuleRow> rows = co_await fresh.tierRules();
    for (const AdminTierRuleRow &row : rows) {
        if (row.name == tier.name && row.minPoints == tier.minPoints &&
            row.earnRate == tier.earnRate && row.rewardCopy == tier.rewardCopy)
            co_return true;
    }
    co_return std::nullopt;
}

struct NewTierWrite final
{
    using Value = bool;

    AdminCatalogRepository repository;
    NewTier tier;

    // Seventeen significant digits tell any two doubles apart. With the default of six, 1.5 and
    // 1.5000001 would both read "1.5" and two different tiers would have the same figures.
    QString figures() const
    {
        return QStringList{tier.name, tier.nameNe, QString::number(tier.minPoints),
                           QString::number(tier.earnRate, 'g', 17), tier.rewardCopy}
            .join(u'\x1f');
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const { return sendNewTier(repository, tier); }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        return tierListed(repository, tier);
    }
};

}  // namespace

AdminTierRulesCubit::AdminTierRulesCubit(AdminCatalogRepository repository)
    : AdminCatalogCubit(std::move(repository))
{}

QCoro::Task<std::vector<AdminTierRuleRow>>
AdminTierRulesCubit::readRows(AdminCatalogRepository repository) const
{
    // The rules come in a single call, so no loop over pages is needed as it is for the rates.
    return repository.tierRules();
}

QCoro::Task<WriteResult<bool>> AdminTierRulesCubit::setPublished(QString id, bool published)
{
    // The write takes a copy of id, since the following line moves the original away as the row's
    // key.
    TierPublishWrite write{.repository = m_repository, .id = id, .published = published};
    return runRowWrite(std::move(id), std::move(write));
}

QCoro::Task<WriteResult<bool>> AdminTierRulesCubit::create(qint64 minPoints, QString name,
                                                           QString nameNe, QString rewardCopy,
                                                           double earnRate)
{
    // Values are tied to members by name because the parameters come in another order, minPoints
    // first. The designators themselves have to follow the order in which NewTier declares its
    // members.
    NewTierWrite write{.repository = m_repository,
                       .tier = {.name = std::move(name),
                                .nameNe = std::move(nameNe),
                                .minPoints = minPoints,
                                .earnRate = earnRate,
                                .rewardCopy = std::move(rewardCopy)}};
    return runCreate(std::move(write));
}

}  // namespace vorna
