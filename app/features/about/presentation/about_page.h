#pragma once

#include "features/app_version/api/platform_config_repository.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>
#include <vector>

class QGridLayout;

namespace vorna {

class AboutSocialButton;
class AboutVersionLine;
class CoverageMapWidget;
class VornaCard;
class VornaRefreshIndicator;

// About Us: the mark and tagline, the version line (a tap opens the hidden game), what the
// service is, its mission and vision, the served areas on a map, the links and the
// platform's social links three to a row. A pull reads the social links again.
class AboutPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AboutPage(QWidget *parent = nullptr);

    AboutVersionLine *versionLine() const { return m_version; }
    CoverageMapWidget *coverageMap() const { return m_map; }
    VornaRefreshIndicator *refreshIndicator() const { return m_refresh; }
    // Null while no social link is set.
    VornaCard *socialCard() const { return m_socialCard; }
    const std::vector<AboutSocialButton *> &socialButtons() const { return m_social; }
    QGridLayout *socialGrid() const { return m_socialGrid; }

    // The version, build and patch as the page shows them.
    void showVersion(QString version, QString buildNumber, std::optional<int> patch);
    void showSocialLinks(const SocialLinksModel &links);

private:
    QCoro::Task<void> readVersion();
    QCoro::Task<void> refreshSocial();
    QCoro::Task<void> openLink(QString url, bool inAppBrowser);
    QCoro::Task<void> openGame();
    QCoro::Task<void> openSupport();

    AboutVersionLine *m_version;
    CoverageMapWidget *m_map;
    VornaRefreshIndicator *m_refresh = nullptr;
    QWidget *m_column;
    VornaCard *m_socialCard = nullptr;
    QGridLayout *m_socialGrid = nullptr;
    std::vector<AboutSocialButton *> m_social;
    QString m_versionText;
    QString m_build;
    std::optional<int> m_patch;
};

}  // namespace vorna
