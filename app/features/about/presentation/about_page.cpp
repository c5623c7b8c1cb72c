/*
 * Builds the about page once, as a scrolling column of cards, and fills in what arrives later. The
 * constructor lays out the fixed parts, shows the social links of the cached configuration, then
 * launches two coroutines: one reads the running patch number for the version line, the other
 * fetches fresh links. Pulling to refresh runs the second one again. They end in showVersion() and
 * showSocialLinks(), which can be called repeatedly. Taps launch coroutines too, to open a link or
 * push another route, and each coroutine awaits through an Owner made on the page.
 */
#include "about_page.h"

#include "about_texts.h"
#include "widgets/about_controls.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/vorna_mark.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/tile_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/openers/url_launcher.h"
#include "core/patch/patch_updater_service.h"
#include "core/text/cus_text_style.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/coverage_map/coverage_map_widget.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/patch/app_version_label.h"
#include "l10n/l10n.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kAboutMarkTile = 64;
constexpr qreal kAboutMarkSize = 42;
constexpr qreal kAboutMarkTileRadius = 16;
constexpr int kAboutTaglineWidth = 220;
constexpr int kAboutMapHeight = 200;
constexpr int kAboutSocialGap = 10;
constexpr int kAboutSocialColumns = 3;
constexpr qreal kAboutCaptionSpacing = 0.6;

// The tile behind the mark, in the secondary colour.
class MarkTile final : public QWidget
{
public:
    MarkTile()
    {
        setFixedSize(kAboutMarkTile, kAboutMarkTile);
        auto *mark = new VornaMark(kAboutMarkSize, QColor(), this);
        // Centres the mark: (64 - 42) / 2 puts it 11 pixels from the left and the top.
        mark->move((kAboutMarkTile - qRound(kAboutMarkSize)) / 2,
                   (kAboutMarkTile - qRound(kAboutMarkSize)) / 2);
        m_mark = mark;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VornaTheme &theme = VornaTheme::of(this);
        m_mark->setColor(theme.primary);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.accentTint);
        painter.drawRoundedRect(QRectF(rect()), kAboutMarkTileRadius, kAboutMarkTileRadius);
    }

private:
    VornaMark *m_mark;
};

KitText *caption(TextKey key)
{
    return new KitText({.key = [key](const QWidget *c) -> QString {
                            // Upper-casing happens inside the key, so it applies to whatever
                            // language the text is read in; a missing text becomes an empty
                            // caption.
                            return key.read(c).value_or(QString()).toUpper();
                        },
                        .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary},
                        .letterSpacing = kAboutCaptionSpacing});
}

KitText *bodyText(TextKey key)
{
    return new KitText(
        {.key = std::move(key), .style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}});
}

VornaCard *card()
{
    auto *made = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    made->boxLayout()->setSpacing(Spacing::s8);
    return made;
}

struct SocialEntry
{
    // Compared with the keys from aboutSocialKeys() and passed to links.valueOf(), so a spelling
    // that differs from theirs means no button.
    const char *key;
    const char *icon;
    TextKey label;
};

const std::vector<SocialEntry> &socialEntries()
{
    // The order here is the order of the buttons, whatever the order of the configured links. X
    // and LinkedIn read the same in every language, so their labels are plain functions that
    // ignore the widget.
    static const std::vector<SocialEntry> entries = {
        {"facebook", "facebook", &l10n::facebook},
        {"instagram", "photo_camera", &l10n::instagram},
        {"tiktok", "music_note", &l10n::tiktok},
        {"youtube", "smart_display", &l10n::youtube},
        {"x", "alternate_email", [](const QWidget *) { return QStringLiteral("X"); }},
        {"linkedin", "work", [](const QWidget *) { return QStringLiteral("LinkedIn"); }},
        {"website", "language", &l10n::website}};
    return entries;
}

}  // namespace

AboutPage::AboutPage(QWidget *parent)
    : QWidget(parent)
    , m_version(new AboutVersionLine([this] { launch(openGame()); }))
    , m_map(new CoverageMapWidget(kAboutMapHeight))
    , m_column(new QWidget)
{
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(Spacing::s16, Spacing::s24, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s16);

    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(Spacing::s8);
    headerColumn->addWidget(new MarkTile, 0, Qt::AlignHCenter);
    auto *tagline = new KitText({.key = &l10n::aboutTagline,
                                 .style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary},
                                 .alignment = Qt::AlignHCenter});
    tagline->setMaximumWidth(kAboutTaglineWidth);
    // Centred by stretches, so that its height follows its width.
    auto *taglineRow = new QHBoxLayout;
    // The tagline's weight of 100 against 1 and 1 lets it take nearly the whole row up to its
    // maximum of 220. In a row of 320 it stops at 220, and the stretches share the other 100, 50
    // on each side.
    taglineRow->addStretch(1);
    taglineRow->addWidget(tagline, 100);
    taglineRow->addStretch(1);
    headerColumn->addLayout(taglineRow);
    headerColumn->addWidget(m_version, 0, Qt::AlignHCenter);
    column->addWidget(header);

    VornaCard *what = card();
    what->addWidget(new KitText(
        {.key = &l10n::aboutWhatTitle, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    what->addWidget(bodyText(&l10n::aboutVornaDesc));
    column->addWidget(what);

    VornaCard *mission = card();
    mission->addWidget(caption(&l10n::mission));
    mission->addWidget(bodyText(&l10n::missionDesc));
    mission->addWidget(new KitDivider);
    mission->addWidget(caption(&l10n::vision));
    mission->addWidget(bodyText(&l10n::visionDesc));
    column->addWidget(mission);

    VornaCard *coverage = card();
    coverage->addWidget(caption(&l10n::coverage));
    coverage->addWidget(bodyText(&l10n::aboutCoverageBody));
    coverage->addWidget(m_map);
    column->addWidget(coverage);

    auto *links = new VornaCard;
    // aboutSetting() is called on each tap and not while the page is built.
    links->addWidget(new AboutLinkRow(&l10n::termsOfUse, false, [this] {
        launch(openLink(aboutSetting(QStringLiteral("VORNA_TERMS_URL")), true));
    }));
    links->addWidget(new AboutLinkRow(&l10n::authPrivacyLabel, false, [this] {
        launch(openLink(aboutSetting(QStringLiteral("VORNA_PRIVACY_URL")), true));
    }));
    links->addWidget(new AboutLinkRow(&l10n::contactUs, false, [this] { launch(openSupport()); }));
    links->addWidget(new AboutLinkRow(&l10n::visitWebsite, true, [this] {
        launch(openLink(aboutSetting(QStringLiteral("VORNA_WEBSITE_URL")), true));
    }));
    column->addWidget(links);
    // Must stay the last item: it takes the spare height, and showSocialLinks() inserts its card
    // just in front of it.
    column->addStretch(1);

    m_refresh = new VornaRefreshIndicator([this] { return refreshSocial(); },
                                          VornaScaffold::scrollingBody(m_column));
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::aboutUs)), .body = m_refresh}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Words the line again from the kept parts, so a language change doesn't read the patch number
    // a second time.
    followLanguage(m_version, [this] { showVersion(m_versionText, m_build, m_patch); });

    // The cached links go up before refreshSocial() is launched: a coroutine may finish early, and
    // the older links must not replace the fresh ones. Without a cached configuration a default
    // model is used instead.
    const std::optional<PlatformShellConfigModel> cached = PlatformConfigRepository::cached();
    showSocialLinks(cached ? cached->socialLinks : SocialLinksModel());
    launch(readVersion());
    launch(refreshSocial());
}

// The strings are taken by value because the language callback passes the members themselves: the
// arguments are copies by the time they are moved back into those members.
void AboutPage::showVersion(QString version, QString buildNumber, std::optional<int> patch)
{
    m_versionText = std::move(version);
    m_build = std::move(buildNumber);
    m_patch = patch;
    m_version->setText(aboutVersionLine(m_version, m_versionText, m_build, m_patch));
}

void AboutPage::showSocialLinks(const SocialLinksModel &links)
{
    // Deleting the card takes its grid and buttons along, and the layout drops it too. The
    // pointers into it are cleared right away, since the return for an empty key list leaves no
    // new card to point to.
    delete m_socialCard;
    m_socialCard = nullptr;
    m_socialGrid = nullptr;
    m_social.clear();
    const QStringList keys = aboutSocialKeys(links);
    if (keys.isEmpty())
        return;
    m_socialCard = card();
    m_socialCard->addWidget(new KitText(
        {.key = &l10n::followUs, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    auto *grid = new QWidget;
    m_socialGrid = new QGridLayout(grid);
    m_socialGrid->setContentsMargins(0, 0, 0, 0);
    m_socialGrid->setSpacing(kAboutSocialGap);
    // Equal stretches keep three columns of the same width even when a row isn't full.
    for (int column = 0; column < kAboutSocialColumns; ++column)
        m_socialGrid->setColumnStretch(column, 1);
    int at = 0;
    for (const SocialEntry &entry : socialEntries()) {
        const QString key = QString::fromLatin1(entry.key);
        if (!keys.contains(key))
            continue;
        const QString url = links.valueOf(key);
        auto *button = new AboutSocialButton(VornaIcon{QString::fromLatin1(entry.icon)}, entry.label,
                                             [this, url] { launch(openLink(url, false)); });
        // at counts placed buttons, not entries, so skipped ones leave no holes: the fifth button
        // has at = 4 and lands in row 1, column 1.
        m_socialGrid->addWidget(button, at / kAboutSocialColumns, at % kAboutSocialColumns);
        m_social.push_back(button);
        ++at;
    }
    m_socialCard->addWidget(grid);
    auto *layout = static_cast<QVBoxLayout *>(m_column->layout());
    // Before the closing stretch.
    layout->insertWidget(layout->count() - 1, m_socialCard);
}

QCoro::Task<void> AboutPage::readVersion()
{
    const Owner owner(this);
    const AppPackageInfo info = AppPackageInfo::current();
    QCoro::Task<std::optional<int>> reading = runningPatchNumber();
    // The line is set only after this, so version, build and patch, if there is one, appear
    // together.
    const std::optional<int> patch = co_await owner.call(std::move(reading));
    showVersion(info.version, info.buildNumber, patch);
}

QCoro::Task<void> AboutPage::refreshSocial()
{
    const Owner owner(this);
    const PlatformConfigRepository repository = PlatformConfigRepository().ownedBy(owner);
    QCoro::Task<std::optional<PlatformShellConfigModel>> fetching = repository.fetchPublic();
    // An empty optional changes nothing, but a configuration without links removes the card, as
    // showSocialLinks() deletes the old one before it looks at the keys.
    const std::optional<PlatformShellConfigModel> config = co_await owner.call(std::move(fetching));
    // A failed refresh keeps the buttons shown.
    if (config)
        showSocialLinks(config->socialLinks);
}

// url is a value so that it lives in the coroutine's frame, as the launcher does, until the
// opening has ended. The rows of the links card ask for the in-app browser, the social buttons for
// launcher.open().
QCoro::Task<void> AboutPage::openLink(QString url, bool inAppBrowser)
{
    const Owner owner(this);
    UrlLauncher launcher;
    QCoro::Task<bool> opening = inAppBrowser ? launcher.openInAppBrowser(this, url, LinkScope::web())
                                             : launcher.open(this, url, LinkScope::web());
    co_await owner.call(std::move(opening));
}

QCoro::Task<void> AboutPage::openGame()
{
    const Owner owner(this);
    // Without a navigator around the page the tap does nothing.
    if (VornaNavigator *navigator = VornaNavigator::of(this)) {
        auto opening = navigator->push(kGameRoute);
        co_await owner.call(std::move(opening));
    }
}

QCoro::Task<void> AboutPage::openSupport()
{
    const Owner owner(this);
    if (VornaNavigator *navigator = VornaNavigator::of(this)) {
        auto opening = navigator->push(kSupportRoute);
        co_await owner.call(std::move(opening));
    }
}

}  // namespace vorna
