/*
 * Turns the type text of a notification into what the inbox shows for it: an icon and a localized
 * name. Two fixed tables, keyed by the same type texts in the same order, are searched from the
 * top by two independent lookups. NotificationKind takes its icon from the first lookup when it is
 * built, while the name is looked up on request because it needs a widget as context. A text that
 * is in neither table still gives a result: a default icon and the text itself. A new type
 * therefore needs an entry in both tables.
 */
#include "notification_kind.h"

#include "l10n/l10n.h"

#include <vector>

namespace vorna {

namespace {

using TypeName = QString (*)(const QWidget *);

// Pairs a type with the function that produces its name, not with the name itself. The table is
// built once, so a finished string would stay as it was at the first call, whereas the function is
// run again for each lookup with that caller's context.
struct NamedType
{
    QString type;
    TypeName name;
};

// Pairs a type with a ready icon. Unlike a name, the icon depends on no context, so the finished
// value can be kept in the table and copied out.
struct TypeIcon
{
    QString type;
    VornaIcon icon;
};

}  // namespace

// Copies the row's own fields and derives the icon from the type alone, so two rows of one type
// with different audiences or taps get equal icons. The lookup runs once here and its result is
// stored; changing type on an existing object would leave the old icon in place.
NotificationKind::NotificationKind(const NotificationCatalogRow &row)
    : type(row.type)
    , audience(row.audience)
    , tap(row.tap)
    , icon(notificationTypeIcon(row.type))
{}

// Finds the icon by comparing type with each entry until one is equal. The comparison is exact and
// case-sensitive: "LowStockAlert" gives warning_amber, while "lowstockalert" runs through the
// whole table and gives the default icon.
VornaIcon notificationTypeIcon(const QString &type)
{
    // Built on the first call and kept for the life of the process, so later calls only read it.
    // Several types share an icon, such as InvoiceIssued and InvoiceReminder with request_quote,
    // so an icon can't be turned back into its type.
    static const std::vector<TypeIcon> icons{
        {QStringLiteral("OrderPlaced"), {QStringLiteral("receipt_long"), true}},
        {QStringLiteral("OrderPendingDocs"), {QStringLiteral("description"), true}},
        {QStringLiteral("OrderAccepted"), {QStringLiteral("check_circle_outline"), false}},
        {QStringLiteral("OrderPreparing"), {QStringLiteral("inventory_2"), true}},
        {QStringLiteral("OrderOutForDelivery"), {QStringLiteral("local_shipping"), true}},
        {QStringLiteral("OrderAssigned"), {QStringLiteral("assignment_ind"), true}},
        {QStringLiteral("OrderArrived"), {QStringLiteral("where_to_vote"), true}},
        {QStringLiteral("OrderNearby"), {QStringLiteral("directions_bike"), true}},
        {QStringLiteral("OrderDelivered"), {QStringLiteral("done_all"), false}},
        {QStringLiteral("OrderFailedDelivery"), {QStringLiteral("error_outline"), false}},
        {QStringLiteral("OrderCancelled"), {QStringLiteral("cancel"), true}},
        {QStringLiteral("OrderCorrected"), {QStringLiteral("edit_note"), true}},
        {QStringLiteral("InvoiceIssued"), {QStringLiteral("request_quote"), true}},
        {QStringLiteral("InvoiceReminder"), {QStringLiteral("request_quote"), true}},
        {QStringLiteral("DealerLocked"), {QStringLiteral("lock_outline"), false}},
        {QStringLiteral("PaymentReceived"), {QStringLiteral("payments"), true}},
        {QStringLiteral("CreditSettlementRequested"),
         {QStringLiteral("account_balance_wallet"), true}},
        {QStringLiteral("CreditDisputeRaised"), {QStringLiteral("report_problem"), true}},
        {QStringLiteral("CashSettledWithAgent"), {QStringLiteral("payments"), true}},
        {QStringLiteral("LowStockAlert"), {QStringLiteral("warning_amber"), false}},
        {QStringLiteral("StockEntryPendingReview"), {QStringLiteral("pending_actions"), true}},
        {QStringLiteral("StockEntryApproved"), {QStringLiteral("inventory"), true}},
        {QStringLiteral("StockEntryDeclined"), {QStringLiteral("inventory"), true}},
        {QStringLiteral("ClaimSubmitted"), {QStringLiteral("fact_check"), true}},
        {QStringLiteral("ClaimVerified"), {QStringLiteral("verified"), true}},
        {QStringLiteral("ClaimDisputed"), {QStringLiteral("gavel"), true}},
        {QStringLiteral("ClaimEvidenceRejected"), {QStringLiteral("image_not_supported"), true}},
        {QStringLiteral("ClaimDecided"), {QStringLiteral("fact_check"), true}},
        {QStringLiteral("ClaimPaid"), {QStringLiteral("price_check"), true}},
        {QStringLiteral("AreaAvailable"), {QStringLiteral("add_location_alt"), true}},
        {QStringLiteral("DealerPriceChanged"), {QStringLiteral("sell"), true}},
        {QStringLiteral("NocPriceMoved"), {QStringLiteral("trending_up"), true}},
        {QStringLiteral("Linked"), {QStringLiteral("link"), false}},
        {QStringLiteral("Unlinked"), {QStringLiteral("link_off"), false}},
        {QStringLiteral("MemberUnlinked"), {QStringLiteral("person_remove"), true}},
        {QStringLiteral("NoAction"), {QStringLiteral("upgrade"), true}},
        {QStringLiteral("DealerLive"), {QStringLiteral("storefront"), true}},
        {QStringLiteral("SupportReply"), {QStringLiteral("support_agent"), true}},
        {QStringLiteral("MerchantReply"), {QStringLiteral("chat_bubble_outline"), false}},
        {QStringLiteral("CustomerMessageToMerchant"),
         {QStringLiteral("chat_bubble_outline"), false}},
        {QStringLiteral("StaffMessage"), {QStringLiteral("chat_bubble_outline"), false}},
        {QStringLiteral("DealerMessageToStaff"), {QStringLiteral("chat_bubble_outline"), false}},
        {QStringLiteral("AdminAreaRequested"), {QStringLiteral("add_location"), true}},
        {QStringLiteral("AdminPartnerRequested"), {QStringLiteral("handshake"), true}},
        {QStringLiteral("AdminSupportMessage"), {QStringLiteral("support_agent"), true}},
        {QStringLiteral("AdminNocSyncFailing"), {QStringLiteral("sync_problem"), false}},
        {QStringLiteral("AdminNocSyncRecovered"), {QStringLiteral("sync"), false}},
        {QStringLiteral("AdminDeliveryFailing"), {QStringLiteral("warning_amber"), false}},
        {QStringLiteral("AdminDeliveryRecovered"), {QStringLiteral("check_circle_outline"), false}},
        {QStringLiteral("AdminSmsCreditLow"), {QStringLiteral("sms"), true}},
        {QStringLiteral("RatingCompleted"), {QStringLiteral("star"), false}},
        {QStringLiteral("RatingCancelled"), {QStringLiteral("star_border"), false}},
        {QStringLiteral("Availability"), {QStringLiteral("map"), true}},
        {QStringLiteral("Partnership"), {QStringLiteral("groups"), true}},
        {QStringLiteral("DebugTestPush"), {QStringLiteral("bug_report"), true}},
    };
    // The first equal entry wins. Each type stands here once, so the order of the entries doesn't
    // affect the result; a second entry for a type further down would never be reached.
    for (const TypeIcon &entry : icons) {
        if (entry.type == type)
            return entry.icon;
    }
    // An unlisted or empty type ends here with a default-constructed icon rather than an error, so
    // a NotificationKind can be built from a row whose type has no entry.
    return {};
}

// Works like notificationTypeIcon up to the match, then calls the function found there with
// context. For "OrderPlaced" that is l10n::notifTypeOrderPlaced(context), whose text is returned
// unchanged.
QString notificationTypeName(const QWidget *context, const QString &type)
{
    // The key is the type text and the function beside it may be named differently: OrderCancelled
    // and OrderCorrected use activityOrderCancelled and correctOrderSaved, so a change to either
    // of those texts also changes the name shown here. The table holds only function pointers,
    // which keeps it independent of the context of the call that built it.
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
    // The name function runs only for the entry that matches, so one call produces at most one
    // localized text however long the table is.
    for (const NamedType &named : names) {
        if (named.type == type)
            return named.name(context);
    }
    // Falling back to the type keeps an unlisted notification identifiable: a type "Foo" is shown
    // as "Foo". An entry left out of this table shows up the same way, as the raw type in place of
    // a name. An empty type gives an empty name.
    return type;
}

}  // namespace vorna
