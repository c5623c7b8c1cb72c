/*
 * Builds the settings page and keeps its cards in step with role, layout, language and search
 * text. A change of role, layout or language goes through rebuild(), which recomputes the groups
 * and creates both the grouped cards and one flat card of tiles for search results. A change of
 * search text goes through search() to showQuery(), which only shows and hides widgets already
 * built. The layout starts from the cached copy and is replaced if fetchLayout() gets a
 * configuration.
 */
#include "setting_page.h"

#include "more_account_actions.h"
#include "more_catalogue.h"

#include "features/app_version/api/platform_config_repository.h"
#include "features/business_details/api/business_details_gate.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/layout/vorna_content_width.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/patch/app_version_label.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kSettingPagePadding = 16;

QCoro::Task<void> openBusinessDetails(QWidget *context)
{
    VornaNavigator *navigator = VornaNavigator::of(context);
    if (!navigator)
        co_return;
    const Owner owner(navigator);
    co_await owner.call(navigator->push(kBusinessDetailsRoute));
}

}  // namespace

SettingPage::SettingPage(QWidget *parent)
    : QWidget(parent)
    , m_layout(cachedMoreLayout())
{
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(kSettingPagePadding, kSettingPagePadding, kSettingPagePadding,
                                 kBottomPadding);
    m_column->setSpacing(Spacing::s16);
    m_search = new SearchField({.onChanged = [this](const QString &text) { search(text); }});
    m_column->addWidget(m_search);
    // Empty at first, but needed: rebuild() finds the cards' place in the column by replacing this
    // widget.
    m_cards = new QWidget;
    m_column->addWidget(m_cards);
    m_column->addWidget(new AppVersionLabel({.navigatorContext = this}), 0, Qt::AlignHCenter);
    m_column->addStretch(1);

    auto *body = new ConnectivityWrapper(
        {.loaderUntilAnswered = false},
        new VornaContentWidth(VornaScaffold::scrollingBody(content)));
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::settings)), .body = body, .pattern = true},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_search->setHint(l10n::searchSettingsHint(this));
    m_identity = ShellHooks(this).listenIdentity([this] { rebuild(); });
    rebuild();
    launch(fetchLayout());
    // Runs on a later turn of the event loop, after the constructor has returned; with this as the
    // timer's context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { ShellHooks(this).refreshIdentity(); });
}

void SettingPage::search(const QString &text)
{
    const QString query = text.trimmed().toLower();
    // Compares the normalised text, so an edit to case or outer spaces costs nothing: with "lang"
    // shown, "Lang " becomes "lang" and returns here.
    if (query == m_query)
        return;
    m_query = query;
    showQuery();
}

void SettingPage::changeEvent(QEvent *event)
{
    // Tile labels, group titles and their lower-cased copies are strings taken at build time, so a
    // new language needs new cards. m_query stays and is matched against the new texts.
    if (event->type() == QEvent::LanguageChange) {
        m_search->setHint(l10n::searchSettingsHint(this));
        rebuild();
    }
    QWidget::changeEvent(event);
}

QCoro::Task<void> SettingPage::fetchLayout()
{
    const Owner owner(this);
    const std::optional<PlatformShellConfigModel> config =
        co_await owner.call(PlatformConfigRepository().fetchPublic());
    if (!config)
        co_return;
    m_layout = config->moreTileLayout;
    rebuild();
}

void SettingPage::rebuild()
{
    const ShellIdentity identity = ShellHooks(this).identity();
    const VornaNavigator *navigator = VornaNavigator::of(this);
    const RouteTable &routes = navigator ? navigator->routes() : RouteTable::instance();
    m_groups = visibleMoreGroups(this, moreTileActionsFor(), identity.agentMode(),
                                 identity.userType, routes, m_layout);

    auto *cards = new QWidget;
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_groupCards = new QWidget;
    auto *groups = new QVBoxLayout(m_groupCards);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(Spacing::s16);
    const UserType role = identity.userType;
    const bool customerSide = role != UserType::business && role != UserType::admin;
    for (const MoreGroupSpec &group : m_groups)
        groups->addWidget(groupCard(group, customerSide && group.id == QLatin1String("account")));
    column->addWidget(m_groupCards);

    // Every tile once, in the groups' order; the query picks which show.
    MoreGroupSpec everyTile{QStringLiteral("search_results"),
                            l10n::settingsSearchResultsTitle(this), {}};
    // Runs parallel to everyTile.tiles, one lower-cased group title per tile: groups of 2 and 3
    // tiles give five entries, the first two alike.
    std::vector<QString> groupTitles;
    for (const MoreGroupSpec &group : m_groups) {
        for (const MoreTileSpec &tile : group.tiles) {
            everyTile.tiles.push_back(tile);
            groupTitles.push_back(group.title.toLower());
        }
    }
    std::vector<VornaGroupedTile *> rows;
    m_results = groupCard(everyTile, false, &rows);
    m_resultRows.clear();
    // One index serves all three lists because groupCard() reports one row per tile, in tile
    // order; skipping or reordering tiles there would pair rows with the wrong search text.
    for (std::size_t index = 0; index < rows.size(); ++index)
        m_resultRows.push_back(
            {rows[index], groupTitles[index], everyTile.tiles[index].label.toLower()});
    column->addWidget(m_results);
    m_noResults = new EmptyData({.icon = {QStringLiteral("search_off")},
                                 .title = l10n::noSettingsSearchResults(this)});
    column->addWidget(m_noResults);

    // replaceWidget() returns the old layout item, which the caller must delete, and leaves the
    // old widget alive. That widget is hidden at once and deleted later, so an event it is still
    // handling can finish.
    delete m_column->replaceWidget(m_cards, cards);
    m_cards->hide();
    m_cards->deleteLater();
    m_cards = cards;
    // Applies the current query before the cards are shown, so a rebuild during a search doesn't
    // flash the full groups.
    showQuery();
    m_cards->show();
}

QWidget *SettingPage::groupCard(const MoreGroupSpec &group, bool withBusinessDetails,
                                std::vector<VornaGroupedTile *> *tileRows)
{
    // The rows in order; none stands for the "Business Details" row, which customers and
    // agents get after "reminder" (first without it).
    std::vector<const MoreTileSpec *> order;
    for (const MoreTileSpec &tile : group.tiles)
        order.push_back(&tile);
    if (withBusinessDetails) {
        const auto reminder = std::ranges::find_if(
            order, [](const MoreTileSpec *tile) { return tile->id == QLatin1String("reminder"); });
        // Tiles language, reminder, help become language, reminder, null, help; without a reminder
        // tile the null goes in front.
        order.insert(reminder == order.end() ? order.begin() : reminder + 1, nullptr);
    }
    const bool agentMode = ShellHooks(this).identity().agentMode();
    QList<QWidget *> rows;
    for (std::size_t index = 0; index < order.size(); ++index) {
        const bool isLast = index + 1 == order.size();
        if (const MoreTileSpec *tile = order[index]) {
            // The tap handler keeps its own copy of the tile: order points into the caller's
            // group, either a local of rebuild() or an entry of m_groups, which the next rebuild
            // replaces.
            auto *row = new VornaGroupedTile({.icon = tile->icon,
                                              .title = tile->label,
                                              .onTap = [this, spec = *tile] {
                                                  runMoreTile(spec, this);
                                              },
                                              .isLast = isLast});
            row->setObjectName(tile->id);
            rows << row;
            if (tileRows)
                tileRows->push_back(row);
            continue;
        }
        auto *row = new VornaGroupedTile({.icon = {QStringLiteral("business")},
                                          .title = l10n::businessDetails(this),
                                          .onTap = [this] { launch(openBusinessDetails(this)); },
                                          .isLast = isLast});
        row->setObjectName(QStringLiteral("business_details"));
        QWidget *shown = agentMode ? static_cast<QWidget *>(row) : new BusinessDetailsGate(row, this);
        shown->setObjectName(QStringLiteral("business_details"));
        rows << shown;
    }
    auto *section = new VornaGroupedSection({.title = group.title, .tiles = rows});
    section->setObjectName(group.id);
    return section;
}

void SettingPage::showQuery()
{
    if (!m_cards)
        return;
    const bool searching = !m_query.isEmpty();
    VornaGroupedTile *last = nullptr;
    for (const ResultRow &result : m_resultRows) {
        // Any string contains the empty query, so searching is tested first. A match on the group
        // title brings in all of that group's tiles, whatever their own labels say.
        const bool match = searching && (result.groupTitle.contains(m_query) ||
                                         result.label.contains(m_query));
        result.row->setVisible(match);
        if (match) {
            // Each match loses the last-row mark and the final one gets it back: with rows 1, 4
            // and 6 matching, only 6 ends up marked. The mark set at build time belongs to the
            // last tile overall, which may be hidden.
            result.row->setLast(false);
            last = result.row;
        }
    }
    if (last)
        last->setLast(true);
    m_groupCards->setVisible(!searching);
    m_results->setVisible(last != nullptr);
    m_noResults->setVisible(searching && last == nullptr);
}

}  // namespace vorna
