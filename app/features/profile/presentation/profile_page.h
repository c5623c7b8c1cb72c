#pragma once

#include "features/auth/api/me_response_model.h"
#include "features/linked/api/business_unlink.h"
#include "features/loyalty/api/loyalty_summary_model.h"
#include "features/profile/presentation/widgets/linked_accounts_card.h"
#include "features/profile/presentation/widgets/profile_identity_card.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vorna {

struct RouteRequest;

class BusinessLinkBox;
class ConnectivityWrapper;
class ContactDetailsCard;
class FullNameCard;
class ProfileCubit;
class ProfilePlaceholderCard;
class UsernameCard;
class VornaAppBar;
class VornaGroupedTile;
class VornaRefreshIndicator;
class VornaStateCard;

// What the page reads the account with and uploads an avatar with.
struct ProfilePageServices final
{
    // fresh: past the memory cache (the pull-down).
    std::function<QCoro::Task<MeResponseModel>(bool fresh)> fetchMe{};
    // The loyalty teaser's summary (one entry).
    std::function<QCoro::Task<LoyaltySummaryModel>(bool fresh)> fetchLoyalty{};
    AvatarUpload uploadAvatar{};
    // The name of the business a customer is still linked to.
    std::function<QCoro::Task<QString>(QString dealerId, bool fresh)> fetchBusinessName{};
    ProviderTokenCalls tokens = ProviderTokenCalls::nativeSignIn();
};

// The user's own account: the account document in five cards that edit it, the signature
// and loyalty links. The Profile tab of every role and "/ProfilePage".
class ProfilePage final : public QWidget
{
    Q_OBJECT

public:
    // Reads ProfileCubit from the scope above parent.
    ProfilePage(ProfilePageServices services, QWidget *parent);
    ~ProfilePage() override;

    const std::optional<MeResponseModel> &me() const { return m_me; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &errorCode() const { return m_errorCode; }

    VornaAppBar *appBar() const { return m_appBar; }
    VornaRefreshIndicator *refreshIndicator() const { return m_refresh; }
    // The offline banner over the page.
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    ProfilePlaceholderCard *placeholder() const { return m_placeholder; }
    // Null unless shown.
    VornaStateCard *errorCard() const { return m_errorCard; }
    ProfileIdentityCard *identityCard() const { return m_identity; }
    FullNameCard *fullNameCard() const { return m_fullName; }
    UsernameCard *usernameCard() const { return m_username; }
    ContactDetailsCard *contactCard() const { return m_contact; }
    LinkedAccountsCard *linkedAccountsCard() const { return m_linked; }
    VornaGroupedTile *signatureTile() const { return m_signature; }
    VornaGroupedTile *loyaltyTile() const { return m_loyaltyTile; }
    const std::optional<LoyaltySummaryModel> &loyalty() const { return m_loyalty; }
    // The legacy business link of a customer; null unless shown.
    BusinessLinkBox *businessLinkBox() const;
    // The employer or admin access card; null when the identity has none.
    QWidget *roleCard() const { return m_roleCard; }

    // The pull-down: the account read fresh, the cards kept on screen.
    QCoro::Task<void> refresh();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBody();
    QCoro::Task<void> loadMe(bool fresh);
    QCoro::Task<void> loadLoyaltyTeaser(bool fresh);
    // The linked business's name for the box; a failure keeps what the box shows.
    QCoro::Task<void> loadBusinessName(bool fresh);
    void retryMe();
    // Selecting the Profile tab loads the teaser again, and the account when none is shown.
    void onTabChanged(std::optional<int> tab);
    void onMeUpdated(const MeResponseModel &me);
    void showState();
    // The business-link box and the role card, as the identity holder says.
    void showIdentityParts();
    void showRoleCard();
    QCoro::Task<void> confirmUnlink();
    // Announces each state the unlink holder publishes while the page is open.
    void onUnlinkState(const UnlinkState &state);
    void buildCards();
    void buildLinks();
    QCoro::Task<void> open(RouteRequest request);
    void readTexts();

    ProfileCubit &m_profile;
    ProfilePageServices m_services;
    std::optional<MeResponseModel> m_me;
    bool m_loading = true;
    std::optional<QString> m_errorCode;
    VornaAppBar *m_appBar;
    VornaRefreshIndicator *m_refresh = nullptr;
    ConnectivityWrapper *m_connectivity = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_identitySection = nullptr;
    QVBoxLayout *m_links = nullptr;
    ProfilePlaceholderCard *m_placeholder = nullptr;
    VornaStateCard *m_errorCard = nullptr;
    QWidget *m_cards = nullptr;
    ProfileIdentityCard *m_identity = nullptr;
    FullNameCard *m_fullName = nullptr;
    UsernameCard *m_username = nullptr;
    ContactDetailsCard *m_contact = nullptr;
    LinkedAccountsCard *m_linked = nullptr;
    VornaGroupedTile *m_signature = nullptr;
    VornaGroupedTile *m_loyaltyTile = nullptr;
    QWidget *m_signatureCard = nullptr;
    QWidget *m_loyaltyCard = nullptr;
    BusinessUnlink *m_unlink = nullptr;
    BusinessLinkBox *m_linkBox = nullptr;
    // The dealer the box shows, empty while it is hidden.
    QString m_businessId;
    QVBoxLayout *m_roleSection = nullptr;
    QWidget *m_roleCard = nullptr;
    // What the role card shows: "employer" with its dealer, "admin" or nothing.
    QString m_roleCardKey;
    std::optional<LoyaltySummaryModel> m_loyalty;
    Subscription m_profileSubscription;
    Subscription m_loyaltySubscription;
    Subscription m_tabSubscription;
    Subscription m_unlinkSubscription;
};

}  // namespace vorna
