/*
 * Converts roles to and from text and matches membership roles against them. Parsing compares with
 * userTypeName, so each spelling is written once.
 */
#include "user_type.h"

namespace vorna {

QString userTypeName(UserType type)
{
    switch (type) {
    case UserType::admin:
        return QStringLiteral("admin");
    case UserType::business:
        return QStringLiteral("business");
    case UserType::member:
        return QStringLiteral("member");
    case UserType::customer:
        break;
    }
    // Customer leaves the switch to arrive here, as would a value outside the enum.
    return QStringLiteral("customer");
}

QString userTypeDebugName(UserType type)
{
    return QStringLiteral("UserType.") + userTypeName(type);
}

std::optional<UserType> userTypeFromString(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // " Admin " becomes "admin" and matches; a text of spaces alone passes the check above but
    // matches nothing.
    const QString name = text.toLower().trimmed();
    for (const UserType type :
         {UserType::admin, UserType::business, UserType::member, UserType::customer}) {
        if (name == userTypeName(type))
            return type;
    }
    return std::nullopt;
}

bool membershipRoleFits(const QString &role, UserType type)
{
    switch (type) {
    case UserType::business:
        // Compared exactly, unlike in userTypeFromString: "Owner" does not fit.
        return role == QLatin1String("owner") || role == QLatin1String("manager");
    case UserType::member:
        return role == QLatin1String("delivery");
    case UserType::admin:
    case UserType::customer:
        break;
    }
    return true;
}

}  // namespace vorna
