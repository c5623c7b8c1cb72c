#pragma once

#include "route.h"

#include <QString>

#include <array>
#include <optional>

// The routes that the core opens or names (the shell's tabs, the notification and link
// openers, the entry's redirects), for features to register their pages under and to open.
// Pages whose feature is still to be built are declared here too, with the extra their
// callers pass.

namespace vorna {

struct CoverageModel;
struct CreditAccountRef;
struct DealerSummary;
struct LoginPageArgs;
struct MeResponseModel;
struct OnboardingArgs;
struct OrderDraftModel;
struct OrderV2Model;
struct OtpPageArgs;
struct RoleSwitchArgs;
struct SupportThreadChoice;

// The splash, where every start and restart goes.
inline constexpr Route<> kStartRoute{"/"};
// The tab shell: the tab's index, else the query's initialTab (NavBottom::argsFrom).
inline constexpr Route<std::optional<int>> kNavBottomRoute{"/NavBottom"};

// Sign-in and its gates. The entry's pages open each other in a ring (the language page
// opens the sign-in or the role page, which open the first-run slides and the partnership
// request, and the sign-in's pages go back to the language page), so they are declared here.
inline constexpr Route<OtpPageArgs> kOtpRoute{"/OtpPage"};
inline constexpr Route<MeResponseModel> kFullNameGateRoute{"/FullNameGatePage"};
inline constexpr Route<> kSessionExpiredRoute{"/SessionExpiredPage"};
// The language page; the extra says whether it opens from the settings (absent: false).
inline constexpr Route<std::optional<bool>> kLanguageRoute{"/LanguagePage"};
// The choice of sign-in methods.
inline constexpr Route<> kAuthMethodsRoute{"/AuthMethodsPage"};
// The channel and what follows the sign-in; none opens the phone channel.
inline constexpr Route<std::optional<LoginPageArgs>> kLoginRoute{"/LoginPage"};
// The role page: the switch with its arguments, else the first-run choice.
inline constexpr Route<std::optional<RoleSwitchArgs>> kRoleRoute{"/RolePage"};
// The first-run slides: their arguments, or the customer's without.
inline constexpr Route<std::optional<OnboardingArgs>> kOnboardingRoute{"/OnboardingPage"};
// The request to partner with the platform.
inline constexpr Route<> kPartnerWithVornaRoute{"/PartnerWithVornaPage"};
inline constexpr Route<> kDeveloperRoute{"/DeveloperPage"};

// The customer's tabs and what the home opens.
inline constexpr Route<> kCustomerOrderRoute{"/CustomerOrderPage"};
inline constexpr Route<> kProfileRoute{"/ProfilePage"};
inline constexpr Route<> kSettingRoute{"/SettingPage"};
inline constexpr Route<> kMyOrdersRoute{"/MyOrdersPage"};
inline constexpr Route<> kSavedAddressesRoute{"/SavedAddressesPage"};
inline constexpr Route<> kNotificationRoute{"/NotificationPage"};
inline constexpr Route<CoverageModel> kCustomerOrderbRoute{"/CustomerOrderbPage"};
inline constexpr Route<CoverageModel> kEasyOrderRoute{"/EasyOrderPage"};
inline constexpr Route<OrderDraftModel> kPaymentRoute{"/PaymentPage"};
inline constexpr Route<OrderV2Model> kOrderDetailRoute{"/OrderDetailPage"};
inline constexpr Route<OrderV2Model> kInvoiceRoute{"/InvoicePage"};
inline constexpr Route<OrderV2Model> kLiveTrackingRoute{"/LiveTrackingPage"};
inline constexpr Route<DealerSummary> kMerchantDetailRoute{"/MerchantDetailPage"};

// The business, agent and administrator tabs.
inline constexpr Route<> kStockLedgerRoute{"/StockLedgerPage"};
inline constexpr Route<> kAdminDashboardRoute{"/AdminDashboardPage"};
inline constexpr Route<> kAdminRoute{"/AdminPage"};
inline constexpr Route<> kAdminSupportRoute{"/AdminSupportPage"};
inline constexpr Route<> kBusinessRoute{"/BusinessPage"};
inline constexpr Route<> kBusinessOrdersRoute{"/BusinessOrdersPage"};
inline constexpr Route<> kBusinessDetailsRoute{"/BusinessDetailsPage"};
inline constexpr Route<> kAgentHomeRoute{"/AgentHomePage"};
inline constexpr Route<> kMyDeliveriesRoute{"/MyDeliveriesPage"};
inline constexpr Route<> kStaffRoute{"/StaffPage"};

// What notifications and links open.
inline constexpr Route<> kSupportRoute{"/SupportPage"};
inline constexpr Route<SupportThreadChoice> kSupportThreadRoute{"/SupportThreadPage"};
inline constexpr Route<> kBusinessSupportRoute{"/BusinessSupportPage"};
inline constexpr Route<SupportThreadChoice> kBusinessSupportThreadRoute{
    "/BusinessSupportThreadPage"};
inline constexpr Route<QString> kClaimTrackerRoute{"/ClaimTrackerPage"};
// The order's id from the order's page; none from a notification or a link.
inline constexpr Route<std::optional<QString>> kInsuranceRoute{"/InsurancePage"};
inline constexpr Route<> kBusinessClaimsRoute{"/BusinessClaimsPage"};
// The reseller list's first filter ("lent" from the business home); none: "all".
inline constexpr Route<std::optional<QString>> kCustomersRoute{"/CustomersPage"};
inline constexpr Route<> kMyCreditListRoute{"/MyCreditListPage"};
inline constexpr Route<> kEmployerInfoRoute{"/EmployerInfoPage"};
inline constexpr Route<> kNocPriceByLocationRoute{"/NocPriceByLocationPage"};
inline constexpr Route<> kAdminDemandHotspotsRoute{"/AdminDemandHotspotsPage"};
inline constexpr Route<> kAdminCoverageQueueRoute{"/AdminCoverageQueuePage"};
inline constexpr Route<> kAdminSystemHealthRoute{"/AdminSystemHealthPage"};
// The referral code of a link; none from the profile.
inline constexpr Route<std::optional<QString>> kLoyaltyRoute{"/LoyaltyPage"};
inline constexpr Route<> kReferAndEarnRoute{"/ReferAndEarnPage"};
inline constexpr Route<> kSafetyRoute{"/SafetyPage"};
inline constexpr Route<> kFaqRoute{"/FaqPage"};
inline constexpr Route<> kWhatsNewRoute{"/WhatsNewPage"};

// Pages still to be built that several features open.
// The credit account pages: the customer's account by its id, and a dealer's account.
inline constexpr Route<QString> kMyCreditAccountRoute{"/MyCreditAccountPage"};
inline constexpr Route<CreditAccountRef> kDealerCreditAccountDetailRoute{
    "/DealerCreditAccountDetailPage"};
inline constexpr Route<NoExtra, bool> kMySignatureRoute{"/MySignaturePage"};
inline constexpr Route<> kReminderRoute{"/ReminderPage"};
inline constexpr Route<> kPermissionRoute{"/PermissionPage"};

// What the More tab opens of pages that role libraries or features still to come hold.
// The order report shows the activity or the invoices and receipts.
enum class OrderReportMode { activity, invoices };
inline constexpr Route<OrderReportMode> kOrderReportRoute{"/OrderReportPage"};
inline constexpr Route<> kMyStockRoute{"/MyStockPage"};
inline constexpr Route<> kDayEndRoute{"/DayEndPage"};
inline constexpr Route<> kDealerAnalyticsRoute{"/DealerAnalyticsPage"};
inline constexpr Route<> kCompanyDetailsRoute{"/CompanyDetailsPage"};
inline constexpr Route<> kCompanyDetailsEditRoute{"/CompanyDetailsEditPage"};
inline constexpr Route<> kTvDisplayRoute{"/TvDisplayPage"};
inline constexpr Route<> kNocListRoute{"/NocListPage"};
inline constexpr Route<> kVornaInvoicesRoute{"/VornaInvoicesPage"};
inline constexpr Route<> kAppLockRoute{"/AppLockPage"};
inline constexpr Route<> kDevicesRoute{"/DevicesPage"};
inline constexpr Route<> kAiIntegrationsRoute{"/AiIntegrationsPage"};
inline constexpr Route<> kAdminLegalAcceptancesRoute{"/AdminLegalAcceptancesPage"};

// Pages still to be built that open only with an extra, whose type their feature decides
// and which nothing opens yet: the entry's redirects know them by path.
inline constexpr std::array<const char *, 4> kExtraOnlyPathsToCome{
    "/ClaimChecklistPage", "/ClaimProofPage", "/ClaimDistributorPage",
    "/AdminClaimDetailPage"};

}  // namespace vorna
