#include "notification_catalog.h"

#include "core/user_type/user_type.h"

#include <vector>

namespace vorna {

namespace notification_audience {

QString wire(NotificationAudience audience)
{
    switch (audience) {
    case NotificationAudience::customer:
        return QStringLiteral("customer");
    case NotificationAudience::agent:
        return QStringLiteral("agent");
    case NotificationAudience::merchant:
        return QStringLiteral("merchant");
    case NotificationAudience::admin:
        return QStringLiteral("admin");
    }
    return {};
}

std::optional<NotificationAudience> fromWire(const QString &text)
{
    for (const NotificationAudience audience :
         {NotificationAudience::customer, NotificationAudience::agent,
          NotificationAudience::merchant, NotificationAudience::admin}) {
        if (text == wire(audience))
            return audience;
    }
    return std::nullopt;
}

QString debugName(NotificationAudience audience)
{
    return QStringLiteral("NotificationAudience.") + wire(audience);
}

NotificationAudience current(const QString &status, const QString &userTypeAsString)
{
    if (userTypeFromString(status) == UserType::member)
        return NotificationAudience::agent;
    switch (userTypeFromString(userTypeAsString).value_or(UserType::customer)) {
    case UserType::admin:
        return NotificationAudience::admin;
    case UserType::business:
        return NotificationAudience::merchant;
    case UserType::member:
        return NotificationAudience::agent;
    case UserType::customer:
        break;
    }
    return NotificationAudience::customer;
}

}  // namespace notification_audience

std::span<const NotificationCatalogRow> notificationCatalog()
{
    static const std::vector<NotificationCatalogRow> catalog{
        {QStringLiteral("OrderPlaced"), NotificationAudience::merchant, NotificationTap::order},
        {QStringLiteral("OrderPendingDocs"), NotificationAudience::customer,
         NotificationTap::order},
        {QStringLiteral("OrderAccepted"), NotificationAudience::customer, NotificationTap::order},
        {QStringLiteral("OrderPreparing"), NotificationAudience::customer, NotificationTap::order},
        {QStringLiteral("OrderOutForDelivery"), NotificationAudience::customer,
         NotificationTap::order},
        {QStringLiteral("OrderAssigned"), NotificationAudience::agent, NotificationTap::order},
        {QStringLiteral("OrderArrived"), NotificationAudience::customer, NotificationTap::order},
        {QStringLiteral("OrderNearby"), NotificationAudience::customer, NotificationTap::order},
        {QStringLiteral("OrderDelivered"), NotificationAudience::customer, NotificationTap::order},
        {QStringLiteral("OrderFailedDelivery"), NotificationAudience::customer,
         NotificationTap::order},
        {QStringLiteral("OrderCancelled"), NotificationAudience::customer, NotificationTap::order},
        {QStringLiteral("OrderCancelled"), NotificationAudience::merchant, NotificationTap::order},
        {QStringLiteral("OrderCorrected"), NotificationAudience::customer, NotificationTap::order},
        {QStringLiteral("InvoiceIssued"), NotificationAudience::merchant, NotificationTap::home},
        {QStringLiteral("InvoiceReminder"), NotificationAudience::merchant, NotificationTap::home},
        {QStringLiteral("DealerLocked"), NotificationAudience::merchant, NotificationTap::home},
        {QStringLiteral("PaymentReceived"), NotificationAudience::merchant, NotificationTap::home},
        {QStringLiteral("PaymentReceived"), NotificationAudience::customer,
         NotificationTap::credit},
        {QStringLiteral("CreditSettlementRequested"), NotificationAudience::merchant,
         NotificationTap::customers},
        {QStringLiteral("CreditDisputeRaised"), NotificationAudience::merchant,
         NotificationTap::customers},
        {QStringLiteral("CashSettledWithAgent"), NotificationAudience::agent,
         NotificationTap::home},
        {QStringLiteral("LowStockAlert"), NotificationAudience::merchant, NotificationTap::stock},
        {QStringLiteral("StockEntryPendingReview"), NotificationAudience::merchant,
         NotificationTap::stock},
        {QStringLiteral("StockEntryApproved"), NotificationAudience::agent, NotificationTap::stock},
        {QStringLiteral("StockEntryDeclined"), NotificationAudience::agent, NotificationTap::stock},
        {QStringLiteral("ClaimSubmitted"), NotificationAudience::merchant,
         NotificationTap::businessClaims},
        {QStringLiteral("ClaimVerified"), NotificationAudience::customer, NotificationTap::claim},
        {QStringLiteral("ClaimDisputed"), NotificationAudience::customer, NotificationTap::claim},
        {QStringLiteral("ClaimEvidenceRejected"), NotificationAudience::customer,
         NotificationTap::claim},
        {QStringLiteral("ClaimDecided"), NotificationAudience::customer, NotificationTap::claim},
        {QStringLiteral("ClaimPaid"), NotificationAudience::customer, NotificationTap::claim},
        {QStringLiteral("AreaAvailable"), NotificationAudience::customer, NotificationTap::home},
        {QStringLiteral("DealerPriceChanged"), NotificationAudience::customer,
         NotificationTap::home},
        {QStringLiteral("NocPriceMoved"), NotificationAudience::customer,
         NotificationTap::nocPrices},
        {QStringLiteral("Linked"), NotificationAudience::agent, NotificationTap::employer},
        {QStringLiteral("Unlinked"), NotificationAudience::customer, NotificationTap::home},
        {QStringLiteral("MemberUnlinked"), NotificationAudience::merchant, NotificationTap::staff},
        {QStringLiteral("NoAction"), NotificationAudience::merchant, NotificationTap::home},
        {QStringLiteral("DealerLive"), NotificationAudience::merchant, NotificationTap::home},
        {QStringLiteral("SupportReply"), NotificationAudience::customer,
         NotificationTap::supportThread},
        {QStringLiteral("SupportReply"), NotificationAudience::merchant,
         NotificationTap::supportThread},
        {QStringLiteral("MerchantReply"), NotificationAudience::customer,
         NotificationTap::supportThread},
        {QStringLiteral("CustomerMessageToMerchant"), NotificationAudience::merchant,
         NotificationTap::supportThread},
        {QStringLiteral("StaffMessage"), NotificationAudience::merchant,
         NotificationTap::supportThread},
        {QStringLiteral("DealerMessageToStaff"), NotificationAudience::agent,
         NotificationTap::supportThread},
        {QStringLiteral("AdminAreaRequested"), NotificationAudience::admin,
         NotificationTap::demandHotspots},
        {QStringLiteral("AdminPartnerRequested"), NotificationAudience::admin,
         NotificationTap::coverageQueue},
        {QStringLiteral("AdminSupportMessage"), NotificationAudience::admin,
         NotificationTap::adminSupport},
        {QStringLiteral("AdminNocSyncFailing"), NotificationAudience::admin,
         NotificationTap::nocPrices},
        {QStringLiteral("AdminNocSyncRecovered"), NotificationAudience::admin,
         NotificationTap::nocPrices},
        {QStringLiteral("AdminDeliveryFailing"), NotificationAudience::admin,
         NotificationTap::systemHealth},
        {QStringLiteral("AdminDeliveryRecovered"), NotificationAudience::admin,
         NotificationTap::systemHealth},
        {QStringLiteral("AdminSmsCreditLow"), NotificationAudience::admin,
         NotificationTap::systemHealth},
        {QStringLiteral("RatingCompleted"), NotificationAudience::customer, NotificationTap::none},
        {QStringLiteral("RatingCancelled"), NotificationAudience::customer, NotificationTap::none},
        {QStringLiteral("Availability"), NotificationAudience::admin,
         NotificationTap::demandHotspots},
        {QStringLiteral("Partnership"), NotificationAudience::admin,
         NotificationTap::coverageQueue},
        {QStringLiteral("DebugTestPush"), std::nullopt, NotificationTap::none},
    };
    return catalog;
}

std::optional<NotificationCatalogRow>
notificationKindFor(const QString &type, std::optional<NotificationAudience> audience)
{
    const NotificationCatalogRow *firstOfType = nullptr;
    for (const NotificationCatalogRow &row : notificationCatalog()) {
        if (row.type != type)
            continue;
        if (row.audience == audience)
            return row;
        if (!firstOfType)
            firstOfType = &row;
    }
    if (firstOfType)
        return *firstOfType;
    return std::nullopt;
}

}  // namespace vorna
