/*
 * Fixed tables describing the kinds of admin content: the type keys in display order, the extra
 * payload inputs of a type, and the types limited to a single entry. The three functions share
 * nothing but the string keys, so a new type must be entered in each table that concerns it. The
 * lists are built on first use and handed out by reference for the life of the program.
 */
#include "admin_content_types.h"

#include <map>

namespace vorna {

const QStringList &adminContentTypes()
{
    static const QStringList types{
        QStringLiteral("safety"),        QStringLiteral("faq"),
        QStringLiteral("notif"),         QStringLiteral("onboard"),
        QStringLiteral("policy_text"),   QStringLiteral("tutorial"),
        QStringLiteral("legal_tos"),     QStringLiteral("legal_privacy"),
        QStringLiteral("legal_insurance"), QStringLiteral("legal_credit"),
        QStringLiteral("ad")};
    return types;
}

const std::vector<AdminContentPayloadField> &adminContentPayloadFields(const QString &type)
{
    using Field = AdminContentPayloadField;
    // Only "unitCost" passes true for numeric; the other fields keep the struct's default of
    // false.
    static const std::map<QString, std::vector<Field>> fields{
        {QStringLiteral("safety"),
         {Field{QStringLiteral("illustration"),
                QStringLiteral("Illustration (asset path, optional)")}}},
        {QStringLiteral("faq"),
         {Field{QStringLiteral("question"), QStringLiteral("Question")},
          Field{QStringLiteral("questionNe"), QStringLiteral("Question (Nepali)")},
          Field{QStringLiteral("category"), QStringLiteral("Category")},
          Field{QStringLiteral("categoryNe"), QStringLiteral("Category (Nepali)")}}},
        {QStringLiteral("notif"),
         {Field{QStringLiteral("channel"), QStringLiteral("Channel (sms / push / in_app)")},
          Field{QStringLiteral("triggerKey"), QStringLiteral("Trigger key")},
          Field{QStringLiteral("variables"), QStringLiteral("Variables (comma-separated)")},
          Field{QStringLiteral("unitCost"), QStringLiteral("Unit cost (SMS only)"), true}}},
        {QStringLiteral("onboard"), {Field{QStringLiteral("headline"), QStringLiteral("Headline")}}},
        {QStringLiteral("policy_text"),
         {Field{QStringLiteral("label"), QStringLiteral("Label (e.g. \"Fire damage\")")}}},
        {QStringLiteral("tutorial"),
         {Field{QStringLiteral("videoUrl"), QStringLiteral("Video URL")},
          Field{QStringLiteral("category"),
                QStringLiteral("Category (matches FAQ categories, optional)")}}},
    };
    // Static because the function returns a reference: a local list would be gone before the
    // caller could read it. For example "legal_tos" has no row above and gets this one.
    static const std::vector<Field> none;
    const auto found = fields.find(type);
    return found == fields.end() ? none : found->second;
}

bool adminContentIsSingleton(const QString &type)
{
    // Any other key gives false, so an unknown type counts as one that may hold several entries.
    return type == QLatin1String("legal_tos") || type == QLatin1String("legal_privacy")
        || type == QLatin1String("legal_insurance") || type == QLatin1String("legal_credit");
}

}  // namespace vorna
