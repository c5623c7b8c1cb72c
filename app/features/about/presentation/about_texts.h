#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace vorna {

class SocialLinksModel;

// "Version 1.4.0 (37)", then " · Patch 5" while a patch runs; empty while the version is
// unknown.
QString aboutVersionLine(const QWidget *context, const QString &version,
                         const QString &buildNumber, std::optional<int> patch);

// The keys of the social links that are set, in the order the buttons show them.
QStringList aboutSocialKeys(const SocialLinksModel &links);

// The addresses of the deployment: the terms of use, the privacy policy and the product's
// website (VORNA_TERMS_URL, VORNA_PRIVACY_URL, VORNA_WEBSITE_URL); empty when unset.
QString aboutSetting(const QString &key);

}  // namespace vorna
