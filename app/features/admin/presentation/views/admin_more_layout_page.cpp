/*
 * Lets an administrator reorder the groups of the More tab, and through a second page the tiles
 * inside each, and stores the result as one layout. load reads the platform document into m_stored
 * and derives m_groupOrder and m_tileOrder from it; dragging, openGroup and the reset button
 * change only those two and set m_dirty. Nothing is sent until save merges them with m_stored.
 * After changing an order, call showGroups to redraw the rows; after changing a flag or m_error,
 * call syncControls to update the buttons and the state view.
 */
#include "admin_more_layout_page.h"

#include "more_tile_order_routes.h"
#include "widget/leave_unsaved_question.h"
#include "widget/more_order_list.h"

#include "features/admin/data/repository/admin_config_repository.h"
#include "features/admin/domain/more_layout_keeping.h"
#include "features/setting/api/more_layout_order.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_type.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QVBoxLayout>

namespace vorna {

namespace {

// A document without the key, or with null or another non-object under it, gives an empty layout
// instead of a parse error.
MoreTileLayout storedLayoutOf(const AdminPlatformConfigModel &document)
{
    const nlohmann::ordered_json &raw = document.raw();
    const auto found = raw.find("moreTileLayout");
    return found != raw.end() && found->is_object() ? MoreTileLayout::fromJson(*found)
                                                    : MoreTileLayout{};
}

// Both parameters are taken by value, so the coroutine frame owns them and they outlast the
// MoreLayoutWrite that started the call.
QCoro::Task<bool> sendMoreLayout(AdminConfigRepository repository, MoreTileLayout layout)
{
    co_await repository.updateMoreTileLayout(std::move(layout));
    co_return true;
}

// Tells whether a write arrived by reading the document again and comparing the whole layout. The
// answer is true or no value, never false: a different layout is not reported as a definite
// failure.
QCoro::Task<std::optional<bool>> moreLayoutStored(AdminConfigRepository repository,
                                                  MoreTileLayout layout)
{
    const AdminConfigRepository fresh = repository.fresh();
    const AdminPlatformConfigModel document = co_await fresh.get();
    if (storedLayoutOf(document) == layout)
        co_return true;
    co_return std::nullopt;
}

// One save in the form WriteIntent runs. The layout is fixed when the write is built, so send and
// readBack work on the same order even if the rows are moved in the meantime.
struct MoreLayoutWrite final
{
    using Value = bool;

    AdminConfigRepository repository;
    MoreTileLayout layout;

    // The JSON text of the layout, so two writes of the same order have the same figures.
    QString figures() const { return QString::fromStdString(layout.toJson().dump()); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const { return sendMoreLayout(repository, layout); }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        return moreLayoutStored(repository, layout);
    }
};

}  // namespace

AdminMoreLayoutPage::AdminMoreLayoutPage(QWidget *parent)
    : QWidget(parent)
    , m_state(nullptr)
    , m_groups(new MoreOrderList(
          [this](int from, int to) {
              // The row numbers index m_groupOrder directly. The flag is not worked out by
              // comparison, so dragging a group away and back still counts as a change.
              m_groupOrder.move(from, to);
              m_dirty = true;
              showGroups();
              syncControls();
          },
          [this](int index) { launch(openGroup(index)); }))
    , m_save(new CusButton({.labelKey = &l10n::adminMoreLayoutSave,
                            .disabled = true,
                            .onPressed = [this] { launch(save()); }}))
    , m_reset(new VornaIconButton(
          {.icon = {QStringLiteral("restart_alt")}, .color = ColorRole::accent, .onTap = [this] {
               if (m_loading)
                   return;
               // An empty layout leaves the catalogue's own order. m_stored stays as it was, so
               // the next save can still merge the ids this catalogue lacks, and the reset itself
               // reaches the platform only through Save.
               applyLayout({});
               m_dirty = true;
               showGroups();
               syncControls();
           }}))
{
    // The button shows only an icon, so its meaning has to come from the tooltip and the
    // accessible name.
    followLanguage(m_reset, [reset = m_reset] {
        reset->setToolTip(l10n::adminMoreLayoutReset(reset));
        reset->setAccessibleName(l10n::adminMoreLayoutReset(reset));
    });
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminMoreLayoutTitle), this);
    appBar->addAction(m_reset);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(
        new KitText({.key = &l10n::adminMoreLayoutHint,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column->addWidget(m_groups);
    column->addStretch(1);
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, Spacing::s16);
    bodyColumn->addWidget(VornaScaffold::scrollingBody(content), 1);
    auto *saveRow = new QVBoxLayout;
    saveRow->setContentsMargins(Spacing::s16, 0, Spacing::s16, 0);
    saveRow->addWidget(m_save);
    bodyColumn->addLayout(saveRow);
    // Built late because it wraps the finished body. Until here m_state is null, and syncControls
    // dereferences it, so nothing before this point may call syncControls or load.
    m_state = new ReadStateView(
        {.loading = true, .onRetry = [this] { launch(load()); }, .child = body});
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_state}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Going back runs leave instead of closing the page directly, which gives the question about
    // unsaved changes its chance.
    VornaNavigator::guardBack(this, [this] { launch(leave()); });
    launch(load());
}

// Built anew on each call, so an iterator into the result is good only while the caller keeps the
// vector. The cast is needed because this method is const and moreGroups takes a pointer to a
// non-const widget.
std::vector<MoreGroupSpec> AdminMoreLayoutPage::catalog() const
{
    // The groups, tiles and labels an administrator's More tab holds.
    return ShellHooks(this).moreGroups(const_cast<AdminMoreLayoutPage *>(this), false,
                                       UserType::admin);
}

// Replaces both orders completely, so unsaved moves are lost. It leaves m_dirty alone: load clears
// the flag afterwards, the reset button sets it.
void AdminMoreLayoutPage::applyLayout(const MoreTileLayout &layout)
{
    m_groupOrder.clear();
    m_tileOrder.clear();
    for (const MoreGroupSpec &group : applyMoreLayout(catalog(), layout)) {
        m_groupOrder << group.id;
        QStringList tiles;
        for (const MoreTileSpec &tile : group.tiles)
            tiles << tile.id;
        m_tileOrder[group.id] = tiles;
    }
}

// Joins the edited order with the catalogue's current titles and labels. An id the catalogue does
// not know gets no row or label; tiles labelled A and B give the subtitle "A · B".
void AdminMoreLayoutPage::showGroups()
{
    const std::vector<MoreGroupSpec> groups = catalog();
    std::vector<MoreOrderItem> items;
    for (const QString &id : m_groupOrder) {
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&id](const MoreGroupSpec &g) { return g.id == id; });
        if (group == groups.end())
            continue;
        QStringList labels;
        for (const QString &tileId : m_tileOrder[id]) {
            for (const MoreTileSpec &tile : group->tiles) {
                if (tile.id == tileId)
                    labels << tile.label;
            }
        }
        items.push_back({.id = id,
                         .title = group->title,
                         .subtitle = labels.join(QStringLiteral(" · ")),
                         .opens = true});
    }
    m_groups->setItems(items);
}

// Copies the page's flags to the widgets. Save is enabled only with a change and no load running:
// m_dirty true and m_loading false enable it, and a load disables it again. The arguments are
// read, altered and set back so that the label and the handler stay.
void AdminMoreLayoutPage::syncControls()
{
    m_state->setLoading(m_loading);
    m_state->setError(m_error ? std::optional<QString>(messageCode(*m_error, this))
                              : std::nullopt);
    m_reset->setEnabled(!m_loading);
    CusButton::Args args = m_save->args();
    args.disabled = !m_dirty || m_loading;
    args.busy = m_saving;
    m_save->setArgs(std::move(args));
}

QCoro::Task<void> AdminMoreLayoutPage::load()
{
    const Owner owner(this);
    m_loading = true;
    m_error.reset();
    syncControls();
    const AdminConfigRepository repository = AdminConfigRepository().fresh().ownedBy(owner);
    auto read = asApiFailure(repository.get());
    Outcome<AdminPlatformConfigModel> document = co_await owner.attempt(std::move(read));
    m_loading = false;
    // A failed read returns before m_stored and the orders are touched, and the state view offers
    // the retry that starts load again.
    if (!document) {
        m_error = document.error().code();
        co_return syncControls();
    }
    m_stored = storedLayoutOf(*document);
    applyLayout(m_stored);
    m_dirty = false;
    showGroups();
    syncControls();
}

QCoro::Task<void> AdminMoreLayoutPage::save()
{
    const Owner owner(this);
    if (m_saving || !m_dirty)
        co_return;
    // The edited lists come from the catalogue, so sending them alone would drop the stored ids it
    // lacks. For example, stored a, x, b with x unknown here and edited to b, a becomes b, a, x,
    // since x follows a.
    const MoreTileLayout edited{.groupOrder = m_groupOrder, .tileOrder = m_tileOrder};
    MoreLayoutWrite write{.repository = AdminConfigRepository(),
                          .layout = keepUnlistedIds(m_stored, edited)};
    // Copied before write is moved into run, after which its layout can no longer be relied on. On
    // success it becomes m_stored, the base for the next merge.
    const MoreTileLayout saved = write.layout;
    m_saving = true;
    syncControls();
    QCoro::Task<WriteResult<bool>> running = m_intent.run(owner, std::move(write));
    const WriteResult<bool> result = co_await std::move(running);
    if (result.end == WriteEnd::busy)
        co_return;
    m_saving = false;
    if (result.written()) {
        m_stored = saved;
        m_dirty = false;
        showSnack(this, l10n::adminMoreLayoutSaved(this), SnackType::success);
    } else {
        // m_dirty stays set after a failure, so the order is kept and Save can be pressed again.
        showSnack(this, messageCode(result.code(), this), SnackType::error);
    }
    syncControls();
}

QCoro::Task<void> AdminMoreLayoutPage::openGroup(int index)
{
    const Owner owner(this);
    if (index < 0 || index >= m_groupOrder.size())
        co_return;
    // A copy, since the index may point at another group by the time the pushed page returns.
    const QString id = m_groupOrder[index];
    const std::vector<MoreGroupSpec> groups = catalog();
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&id](const MoreGroupSpec &g) { return g.id == id; });
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (group == groups.end() || !navigator)
        co_return;
    AdminMoreTileOrderArgs args{.title = group->title, .tiles = {}};
    // Passes the tiles in the edited order, not the catalogue's, so opening a group twice before
    // saving shows the earlier moves.
    for (const QString &tileId : m_tileOrder[id]) {
        for (const MoreTileSpec &tile : group->tiles) {
            if (tile.id == tileId)
                args.tiles.push_back(tile);
        }
    }
    QCoro::Task<std::optional<QStringList>> pushed =
        navigator->push(kAdminMoreTileOrderRoute, std::move(args));
    const std::optional<QStringList> order = co_await owner.call(std::move(pushed));
    // The tile page returns ids only once a tile has moved; without them this page must not become
    // dirty.
    if (!order)
        co_return;
    m_tileOrder[id] = *order;
    m_dirty = true;
    showGroups();
    syncControls();
}

// Closes at once when nothing changed. Otherwise the user is asked first, and a refusal leaves the
// page and its edits in place.
QCoro::Task<void> AdminMoreLayoutPage::leave()
{
    const Owner owner(this);
    if (m_dirty) {
        QCoro::Task<bool> asking = askLeaveUnsaved(this);
        const bool leaving = co_await owner.call(std::move(asking));
        if (!leaving)
            co_return;
    }
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->pop();
}

}  // namespace vorna
