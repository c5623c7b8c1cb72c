/*
 * Reorders the tiles of one More group on a private copy and hands the ids back to the page that
 * opened it. Each move changes m_tiles, sets m_changed and redraws the list through showTiles.
 * Nothing is stored here: the back handler returns the order as the route's result, and the
 * opening page decides when to save it.
 */
#include "admin_more_tile_order_page.h"

#include "widget/more_order_list.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/kit_metrics.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

QString moreRoleLabel(const QWidget *context, UserType role)
{
    switch (role) {
    case UserType::admin:
        return l10n::adminPage(context);
    case UserType::business:
        return l10n::newConversationMerchant(context);
    case UserType::member:
        return l10n::roleDelivery(context);
    case UserType::customer:
        return l10n::newConversationCustomer(context);
    }
    // Reached only by a value outside the four roles; the switch has no default, so a compiler can
    // warn when a role is added.
    return {};
}

// An unset visibleTo means everyone, while a set but empty list gives an empty text.
QString seenByText(const QWidget *context, const MoreTileSpec &tile)
{
    if (!tile.visibleTo)
        return l10n::adminMoreLayoutEveryone(context);
    QStringList roles;
    for (UserType role : *tile.visibleTo)
        roles << moreRoleLabel(context, role);
    return roles.join(QStringLiteral(", "));
}

}  // namespace

AdminMoreTileOrderPage::AdminMoreTileOrderPage(AdminMoreTileOrderArgs args, QWidget *parent)
    : QWidget(parent)
    , m_tiles(std::move(args.tiles))
    , m_list(new MoreOrderList(
          [this](int from, int to) {
              // The target is the position after removal: moving 0 to 2 in A, B, C first leaves B,
              // C and then inserts at 2, giving B, C, A.
              MoreTileSpec moved = m_tiles[from];
              m_tiles.erase(m_tiles.begin() + from);
              m_tiles.insert(m_tiles.begin() + to, std::move(moved));
              m_changed = true;
              showTiles();
          },
          [](int) {}))
{
    // Only args.tiles was moved from above, so the title is still intact here.
    auto *appBar = new VornaAppBar(args.title, this);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->addWidget(m_list);
    column->addStretch(1);
    auto *frame =
        new VornaScaffold({.appBar = appBar, .body = VornaScaffold::scrollingBody(content)}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    VornaNavigator::guardBack(this, [this] {
        VornaNavigator *navigator = VornaNavigator::of(this);
        if (!navigator)
            return;
        // Without a move the page closes with no result, so the opener does not count the visit as
        // a change.
        if (!m_changed)
            return navigator->pop();
        QStringList ids;
        for (const MoreTileSpec &tile : m_tiles)
            ids << tile.id;
        navigator->pop(kAdminMoreTileOrderRoute, ids);
    });
    showTiles();
}

void AdminMoreTileOrderPage::showTiles()
{
    std::vector<MoreOrderItem> items;
    for (const MoreTileSpec &tile : m_tiles)
        items.push_back({.id = tile.id,
                         .title = tile.label,
                         .subtitle = {},
                         .icon = tile.icon,
                         .seenBy = seenByText(this, tile)});
    m_list->setItems(items);
}

}  // namespace vorna
