#pragma once

#include "core/notifications/notification_catalog.h"

#include <QString>

#include <optional>
#include <variant>

namespace vorna {

struct OrderLink final
{
    QString orderId;
    bool operator==(const OrderLink &) const = default;
};

struct ClaimLink final
{
    QString claimId;
    bool operator==(const ClaimLink &) const = default;
};

struct ReferralLink final
{
    QString code;  // upper case
    bool operator==(const ReferralLink &) const = default;
};

struct InviteLink final
{
    bool operator==(const InviteLink &) const = default;
};

struct ReorderLink final
{
    bool operator==(const ReorderLink &) const = default;
};

struct OrdersLink final
{
    bool operator==(const OrdersLink &) const = default;
};

// One of the page paths a link may open ("/FaqPage").
struct PageLink final
{
    QString path;

    // The role the page is for; none for every role.
    std::optional<NotificationAudience> audience() const;
    bool operator==(const PageLink &) const = default;
};

struct HomeLink final
{
    bool operator==(const HomeLink &) const = default;
};

// A link to the product's web site, read into the place it opens.
struct DeepLink final
{
    using Kind = std::variant<OrderLink, ClaimLink, ReferralLink, InviteLink, ReorderLink,
                              OrdersLink, PageLink, HomeLink>;

    Kind kind;

    template <typename T> const T *as() const { return std::get_if<T>(&kind); }
    template <typename T> bool is() const { return std::holds_alternative<T>(kind); }

    // The product's web hosts a link may name (DeepLinkHosts::web()).
    struct Hosts
    {
        QString production;
        QString development;
    };

    // The link a URI names; none for another scheme or host, an unknown path or an id
    // outside 1 to 64 letters, digits, "_" and "-". A URI without a scheme (a route path)
    // is read without the scheme and host tests; paths compare with their case.
    static std::optional<DeepLink> parse(const QString &uri, const Hosts &hosts);

    bool operator==(const DeepLink &) const = default;
};

}  // namespace vorna
