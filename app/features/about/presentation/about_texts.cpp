/*
 * Turns app data into what the About page shows: the version text, the list of social links that
 * are set, and deployment settings read from DotEnv. Each function reports missing data as an
 * empty result, so callers test for empty.
 */
#include "about_texts.h"

#include "features/app_version/api/platform_config_repository.h"

#include "core/config/dot_env.h"
#include "l10n/l10n.h"

namespace vorna {

QString aboutVersionLine(const QWidget *context, const QString &version,
                         const QString &buildNumber, std::optional<int> patch)
{
    if (version.isEmpty())
        return {};
    QString line = l10n::appVersionLabel(context, version, buildNumber);
    // Tests presence, not value: a patch of 0 is still appended.
    if (patch)
        line += QStringLiteral(" · ") + l10n::appVersionPatch(context, QString::number(*patch));
    return line;
}

QStringList aboutSocialKeys(const SocialLinksModel &links)
{
    // This list decides both order and membership: a key missing here is not returned even when
    // its link is set.
    static const QStringList order = {QStringLiteral("facebook"), QStringLiteral("instagram"),
                                      QStringLiteral("tiktok"),   QStringLiteral("youtube"),
                                      QStringLiteral("x"),        QStringLiteral("linkedin"),
                                      QStringLiteral("website")};
    QStringList set;
    for (const QString &key : order) {
        if (!links.valueOf(key).isEmpty())
            set << key;
    }
    return set;
}

QString aboutSetting(const QString &key)
{
    if (!DotEnv::isInitialized())
        return {};
    const QString value = DotEnv::env().value(key).trimmed();
    // Trimming comes first, so " null " counts as unset too.
    return value == QLatin1String("null") ? QString() : value;
}

}  // namespace vorna
