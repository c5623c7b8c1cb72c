#include "notification_kind.h"

#include "l10n/l10n.h"

#include <vector>

namespace vorna {

namespace {

NotificationKind row(const char *type, std::optional<NotificationAudience> audience,
                     NotificationTap tap, const char *icon, bool outlined)
{
    return {QString::fromLatin1(type), audience, tap,
            VornaIcon{QString::fromLatin1(icon), outlined}};
}

using TypeName = QString (*)(const QWidget *);

struct NamedType
{
    QString type;
    TypeName name;
};

}  // namespace

std::span<const NotificationKind> notificationCatalog()
{
    static const std::vector<NotificationKind> catalog{
        row("OrderPlaced", NotificationAudience::merchant, NotificationTap::order, "receipt_long",
            true),
        row("OrderPendingDocs", NotificationAudience::customer, NotificationTap::order,
            "description", true),
        row("OrderAccepted", NotificationAudience::customer, NotificationTap::order,
            "check_circle_outline", false),
        row("OrderPreparing", NotificationAudience::customer, NotificationTap::order, "inventory_2",
            true),
        row("OrderOutForDelivery", NotificationAudience::customer, NotificationTap::order,
            "local_shipping", true),
        row("OrderAssigned", NotificationAudience::agent, NotificationTap::order, "assignment_ind",
            true),
        row("OrderArrived", NotificationAudience::customer, NotificationTap::order, "where_to_vote",
            true),
        row("OrderNearby", NotificationAudience::customer, NotificationTap::order,
            "directions_bike", true),
        row("OrderDelivered", NotificationAudience::customer, NotificationTap::order, "done_all",
            false),
        row("OrderFailedDelivery", NotificationAudience::customer, NotificationTap::order,
            "error_outline", false),
        row("OrderCancelled", NotificationAudience::customer, NotificationTap::order, "cancel",
            true),
        row("OrderCancelled", NotificationAudience::merchant, NotificationTap::order, "cancel",
            true),
        row("OrderCorrected", NotificationAudience::customer, NotificationTap::order, "edit_note",
            true),
        row("InvoiceIssued", NotificationAudience::merchant, NotificationTap::home, "request_quote",
            true),
        row("InvoiceReminder", NotificationAudience::merchant, NotificationTap::home,
            "request_quote", true),
        row("DealerLocked", NotificationAudience::merchant, NotificationTap::home, "lock_outline",
            false),
        row("PaymentReceived", NotificationAudience::merchant, NotificationTap::home, "payments",
            true),
        row("PaymentReceived", NotificationAudience::customer, NotificationTap::credit, "payments",
            true),
        row("CreditSettlementRequested", NotificationAudience::merchant, NotificationTap::customers,
            "account_balance_wallet", true),
        row("CreditDisputeRaised", NotificationAudience::merchant, NotificationTap::customers,
            "report_problem", true),
        row("CashSettledWithAgent", NotificationAudience::agent, NotificationTap::home, "payments",
            true),
        row("LowStockAlert", NotificationAudience::merchant, NotificationTap::stock,
            "warning_amber", false),
        row("StockEntryPendingReview", NotificationAudience::merchant, NotificationTap::stock,
            "pending_actions", true),
        row("StockEntryApproved", NotificationAudience::agent, NotificationTap::stock, "inventory",
            true),
        row("StockEntryDeclined", NotificationAudience::agent, NotificationTap::stock, "inventory",
            true),
        row("ClaimSubmitted", NotificationAudience::merchant, NotificationTap::businessClaims,
            "fact_check", true),
        row("ClaimVerified", NotificationAudience::customer, NotificationTap::claim, "verified",
            true),
        row("ClaimDisputed", NotificationAudience::customer, NotificationTap::claim, "gavel", true),
        row("ClaimEvidenceRejected", NotificationAudience::customer, NotificationTap::claim,
            "image_not_supported", true),
        row("ClaimDecided", NotificationAudience::customer, NotificationTap::claim, "fact_check",
            true),
        row("ClaimPaid", NotificationAudience::customer, NotificationTap::claim, "price_check",
            true),
        row("AreaAvailable", NotificationAudience::customer, NotificationTap::home,
            "add_location_alt", true),
        row("DealerPriceChanged", NotificationAudience::customer, NotificationTap::home, "sell",
            true),
        row("NocPriceMoved", NotificationAudience::customer, NotificationTap::nocPrices,
            "trending_up", true),
        row("Linked", NotificationAudience::agent, NotificationTap::employer, "link", false),
        row("Unlinked", NotificationAudience::customer, NotificationTap::home, "link_off", false),
        row("MemberUnlinked", NotificationAudience::merchant, NotificationTap::staff,
            "person_remove", true),
        row("NoAction", NotificationAudience::merchant, NotificationTap::home, "upgrade", true),
        row("DealerLive", NotificationAudience::merchant, NotificationTap::home, "storefront",
            true),
        row("SupportReply", NotificationAudience::customer, NotificationTap::supportThread,
            "support_agent", true),
        row("SupportReply", NotificationAudience::merchant, NotificationTap::supportThread,
            "support_agent", true),
        row("MerchantReply", NotificationAudience::customer, NotificationTap::supportThread,
            "chat_bubble_outline", false),
        row("CustomerMessageToMerchant", NotificationAudience::merchant,
            NotificationTap::supportThread, "chat_bubble_outline", false),
        row("StaffMessage", NotificationAudience::merchant, NotificationTap::supportThread,
            "chat_bubble_outline", false),
        row("DealerMessageToStaff", NotificationAudience::agent, NotificationTap::supportThread,
            "chat_bubble_outline", false),
        row("AdminAreaRequested", NotificationAudience::admin, NotificationTap::demandHotspots,
            "add_location", true),
        row("AdminPartnerRequested", NotificationAudience::admin, NotificationTap::coverageQueue,
            "handshake", true),
        row("AdminSupportMessage", NotificationAudience::admin, NotificationTap::adminSupport,
            "support_agent", true),
        row("AdminNocSyncFailing", NotificationAudience::admin, NotificationTap::nocPrices,
            "sync_problem", false),
        row("AdminNocSyncRecovered", NotificationAudience::admin, NotificationTap::nocPrices,
            "sync", false),
        row("AdminDeliveryFailing", NotificationAudience::admin, NotificationTap::systemHealth,
            "warning_amber", false),
        row("AdminDeliveryRecovered", NotificationAudience::admin, NotificationTap::systemHealth,
            "check_circle_outline", false),
        row("AdminSmsCreditLow", NotificationAudience::admin, NotificationTap::systemHealth, "sms",
            true),
        row("RatingCompleted", NotificationAudience::customer, NotificationTap::none, "star",
            false),
        row("RatingCancelled", NotificationAudience::customer, NotificationTap::none, "star_border",
            false),
        row("Availability", NotificationAudience::admin, NotificationTap::demandHotspots, "map",
            true),
        row("Partnership", NotificationAudience::admin, NotificationTap::coverageQueue, "groups",
            true),
        row("DebugTestPush", std::nullopt, NotificationTap::none, "bug_report", true),
    };
    return catalog;
}

std::optional<NotificationKind> notificationKindFor(const QString &type,
                                                    std::optional<NotificationAudience> audience)
{
    const NotificationKind *firstOfType = nullptr;
    for (const NotificationKind &kind : notificationCatalog()) {
        if (kind.type != type)
            continue;
        if (kind.audience == audience)
            return kind;
        if (!firstOfType)
            firstOfType = &kind;
    }
    if (firstOfType)
        return *firstOfType;
    return std::nullopt;
}

QString notificationTypeName(const QWidget *context, const QString &type)
{
    static const std::vector<NamedType> names{
        {QStringLiteral("OrderPlaced"), &l10n::notifTypeOrderPlaced},
        {QStringLiteral("OrderPendingDocs"), &l10n::notifTypeOrderPendingDocs},
        {QStringLiteral("OrderAccepted"), &l10n::notifTypeOrderAccepted},
        {QStringLiteral("OrderPreparing"), &l10n::notifTypeOrderPreparing},
        {QStringLiteral("OrderOutForDelivery"), &l10n::notifTypeOrderOutForDelivery},
        {QStringLiteral("OrderAssigned"), &l10n::notifTypeOrderAssigned},
        {QStringLiteral("OrderArrived"), &l10n::notifTypeOrderArrived},
        {QStringLiteral("OrderNearby"), &l10n::notifTypeOrderNearby},
        {QStringLiteral("OrderDelivered"), &l10n::notifTypeOrderDelivered},
        {QStringLiteral("OrderFailedDelivery"), &l10n::notifTypeOrderFailedDelivery},
        {QStringLiteral("OrderCancelled"), &l10n::activityOrderCancelled},
        {QStringLiteral("OrderCorrected"), &l10n::correctOrderSaved},
        {QStringLiteral("InvoiceIssued"), &l10n::notifTypeInvoiceIssued},
        {QStringLiteral("InvoiceReminder"), &l10n::notifTypeInvoiceReminder},
        {QStringLiteral("DealerLocked"), &l10n::notifTypeDealerLocked},
        {QStringLiteral("PaymentReceived"), &l10n::notifTypePaymentReceived},
        {QStringLiteral("CreditSettlementRequested"), &l10n::notifTypeCreditSettlementRequested},
        {QStringLiteral("CreditDisputeRaised"), &l10n::notifTypeCreditDisputeRaised},
        {QStringLiteral("CashSettledWithAgent"), &l10n::notifTypeCashSettledWithAgent},
        {QStringLiteral("LowStockAlert"), &l10n::notifTypeLowStockAlert},
        {QStringLiteral("StockEntryPendingReview"), &l10n::notifTypeStockEntryPendingReview},
        {QStringLiteral("StockEntryApproved"), &l10n::notifTypeStockEntryApproved},
        {QStringLiteral("StockEntryDeclined"), &l10n::notifTypeStockEntryDeclined},
        {QStringLiteral("ClaimSubmitted"), &l10n::notifTypeClaimSubmitted},
        {QStringLiteral("ClaimVerified"), &l10n::notifTypeClaimVerified},
        {QStringLiteral("ClaimDisputed"), &l10n::notifTypeClaimDisputed},
        {QStringLiteral("ClaimEvidenceRejected"), &l10n::notifTypeClaimEvidenceRejected},
        {QStringLiteral("ClaimDecided"), &l10n::notifTypeClaimDecided},
        {QStringLiteral("ClaimPaid"), &l10n::notifTypeClaimPaid},
        {QStringLiteral("AreaAvailable"), &l10n::notifTypeAreaAvailable},
        {QStringLiteral("DealerPriceChanged"), &l10n::notifTypeDealerPriceChanged},
        {QStringLiteral("NocPriceMoved"), &l10n::notifTypeNocPriceMoved},
        {QStringLiteral("Linked"), &l10n::notifTypeLinked},
        {QStringLiteral("Unlinked"), &l10n::notifTypeUnlinked},
        {QStringLiteral("MemberUnlinked"), &l10n::notifTypeMemberUnlinked},
        {QStringLiteral("NoAction"), &l10n::notifTypeNoAction},
        {QStringLiteral("DealerLive"), &l10n::notifTypeDealerLive},
        {QStringLiteral("SupportReply"), &l10n::notifTypeSupportReply},
        {QStringLiteral("MerchantReply"), &l10n::notifTypeMerchantReply},
        {QStringLiteral("CustomerMessageToMerchant"), &l10n::notifTypeCustomerMessageToMerchant},
        {QStringLiteral("StaffMessage"), &l10n::notifTypeStaffMessage},
        {QStringLiteral("DealerMessageToStaff"), &l10n::notifTypeDealerMessageToStaff},
        {QStringLiteral("AdminAreaRequested"), &l10n::notifTypeAdminAreaRequested},
        {QStringLiteral("AdminPartnerRequested"), &l10n::notifTypeAdminPartnerRequested},
        {QStringLiteral("AdminSupportMessage"), &l10n::notifTypeAdminSupportMessage},
        {QStringLiteral("AdminNocSyncFailing"), &l10n::notifTypeAdminNocSyncFailing},
        {QStringLiteral("AdminNocSyncRecovered"), &l10n::notifTypeAdminNocSyncRecovered},
        {QStringLiteral("AdminDeliveryFailing"), &l10n::notifTypeAdminDeliveryFailing},
        {QStringLiteral("AdminDeliveryRecovered"), &l10n::notifTypeAdminDeliveryRecovered},
        {QStringLiteral("AdminSmsCreditLow"), &l10n::notifTypeAdminSmsCreditLow},
        {QStringLiteral("RatingCompleted"), &l10n::notifTypeRatingCompleted},
        {QStringLiteral("RatingCancelled"), &l10n::notifTypeRatingCancelled},
        {QStringLiteral("Availability"), &l10n::notifTypeAvailability},
        {QStringLiteral("Partnership"), &l10n::notifTypePartnership},
        {QStringLiteral("DebugTestPush"), &l10n::notifTypeDebugTestPush},
    };
    for (const NamedType &named : names) {
        if (named.type == type)
            return named.name(context);
    }
    return type;
}

}  // namespace vorna
