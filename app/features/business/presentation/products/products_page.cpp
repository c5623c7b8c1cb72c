/*
 * Builds the dealer's item list and keeps it in step with the cubit. The constructor lays out the
 * widgets, subscribes to the cubit, draws its current state and starts the first load; later
 * states arrive in showState(), which creates and updates the tiles. Taps travel the other way: a
 * tile calls toggle(), and the add button opens a sheet that saves through the cubit and leads to
 * a reload. readTexts() has to run before showState(), because it creates the empty view that
 * showState() shows or hides.
 */
#include "products_page.h"

#include "new_item_sheet.h"
#include "product_tile.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <algorithm>
#include <QVBoxLayout>

namespace vorna {

namespace {

// A free coroutine keeps cubit and item in its own frame across the wait; a coroutine lambda would
// leave its captures in the lambda object and lose them with it.
QCoro::Task<bool> saveNewItem(ProductsCubit *cubit, DealerProductRepository::NewItem item)
{
    WriteResult<DealerProductModel> result = co_await cubit->create(std::move(item));
    co_return result.written();
}

}  // namespace

ProductsPage::ProductsPage(std::unique_ptr<ProductsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_appBar(new VornaAppBar(TextKey(&l10n::productsTitle), this))
    , m_add(new AppBarButton({QStringLiteral("add")}, [this] { launch(openNewItem()); }, this))
{
    m_appBar->addAction(m_add);
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    m_column = column;
    m_listBox = new QWidget(content);
    auto *list = new QVBoxLayout(m_listBox);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(10);
    m_intro = new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }},
                          m_listBox);
    list->addWidget(m_intro);
    auto *noteBox = new RoundedPanel(
        {.radius = 8, .fill = [](const VornaTheme &t) { return t.primaryTint; }}, m_listBox);
    auto *noteColumn = new QVBoxLayout(noteBox);
    noteColumn->setContentsMargins(12, 10, 12, 10);
    m_note = new KitText({.style = [](const VornaTheme &t) { return smRegular(t.onPrimaryTint); }},
                         noteBox);
    noteColumn->addWidget(m_note);
    list->addWidget(noteBox);
    m_list = new QVBoxLayout;
    m_list->setSpacing(10);
    list->addLayout(m_list);
    column->addWidget(m_listBox);
    column->addStretch(1);
    // onRetry starts an ordinary load; onRefresh asks for a fresh one and returns the task, so the
    // view can wait for its end.
    m_readState = new ReadStateView({.loading = true,
                                     .onRetry = [this] { launch(m_cubit->load()); },
                                     .child = VornaScaffold::scrollingBody(content),
                                     .errorIcon = {QStringLiteral("error_outline")},
                                     .onRefresh = [this] { return m_cubit->load(true); }});
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_readState}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_subscription = m_cubit->listen([this](const ProductsState &state) { showState(state); });
    // Uses m_add, m_column, m_listBox, m_intro and m_note, so it can't move above the code that
    // creates them.
    readTexts();
    showState(m_cubit->state());
    launch(m_cubit->load());
}

ProductsPage::~ProductsPage()
{
    // The listener goes first, so a state sent while the cubit closes can't reach showState() on a
    // page being torn down.
    m_subscription = {};
    m_cubit->close();
}

void ProductsPage::showState(const ProductsState &state)
{
    m_readState->setLoading(state.loading);
    m_readState->setError(state.errorCode ? std::optional(messageCode(*state.errorCode, this))
                                          : std::nullopt);
    // The items alone decide, whatever the loading flag and the error say.
    const bool empty = state.items.empty();
    m_empty->setVisible(empty);
    m_listBox->setVisible(!empty);
    // Tiles follow the items in the server's order; a tile is kept while its item stays.
    const bool sameItems =
        m_tiles.size() == state.items.size() &&
        std::equal(m_tiles.begin(), m_tiles.end(), state.items.begin(),
                   [](const ProductTile *tile, const DealerProductModel &item) {
                       return tile->product().id == item.id;
                   });
    // Ids and their order are compared, nothing else: with tiles a, b a changed flag on b keeps
    // both, while b, a or a, b, c rebuilds the whole list.
    if (!sameItems) {
        for (ProductTile *tile : m_tiles) {
            // deleteLater() waits for the event loop, so without hide() the old tiles could still
            // show beside the new ones.
            tile->hide();
            tile->deleteLater();
        }
        m_tiles.clear();
        for (const DealerProductModel &item : state.items) {
            // The tap runs long after this call, so it takes a copy of the id, not a reference
            // into state.
            const QString id = item.id;
            auto *tile = new ProductTile(item, [this, id] { launch(toggle(id)); }, m_listBox);
            m_list->addWidget(tile);
            m_tiles.push_back(tile);
        }
    }
    // Both lists have the same length by now, so i is valid in each. Kept tiles get their new data
    // here too.
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const DealerProductModel &item = state.items[i];
        m_tiles[i]->show(item, std::find(state.switching.begin(), state.switching.end(),
                                         item.id) != state.switching.end());
    }
}

QCoro::Task<void> ProductsPage::toggle(QString productId)
{
    const Owner owner(this);
    const bool taken = co_await owner.call(m_cubit->toggleOnSale(std::move(productId)));
    // Only the message is added here; the flag is put back by the cubit and comes in through
    // showState().
    if (!taken)
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
}

QCoro::Task<void> ProductsPage::openNewItem()
{
    const Owner owner(this);
    // The sheet borrows the cubit from this page, so the cubit has to stay alive as long as the
    // sheet can save.
    ProductsCubit *cubit = m_cubit.get();
    const VornaSheetOptions options{.isScrollControlled = true};
    const VornaSheetBuilder builder = [cubit](VornaSheet &) {
        return new NewItemSheet([cubit](DealerProductRepository::NewItem item) {
            return saveNewItem(cubit, std::move(item));
        });
    };
    const std::optional<bool> saved = co_await owner.call(showVornaSheet<bool>(this, builder, options));
    // A sheet closed without a value leaves saved empty, and then nothing is reloaded.
    if (saved && *saved)
        co_await owner.call(m_cubit->load());
}

void ProductsPage::readTexts()
{
    m_add->setToolTip(l10n::newItemTitle(this));
    m_add->setAccessibleName(l10n::newItemTitle(this));
    // isVisibleTo() gives the view's own state even while the page is hidden, when isVisible()
    // would be false. On the first call there is no view yet, and showState() settles the matter
    // afterwards.
    const bool shown = !m_empty || m_empty->isVisibleTo(m_empty->parentWidget());
    // The empty view is given finished strings, so a new language needs a new widget. Deleting
    // null on the first call does nothing.
    delete m_empty;
    m_empty = new EmptyData({.icon = {QStringLiteral("storefront"), true},
                             .title = l10n::productsTitle(this),
                             .subtitle = l10n::productsSub(this)},
                            std::nullopt, m_listBox->parentWidget());
    // Index 0 keeps the new view above the list box and the stretch.
    m_column->insertWidget(0, m_empty);
    m_empty->setVisible(shown);
    m_intro->setText(l10n::productsSub(this));
    m_note->setText(l10n::prodAvailNote(this));
}

void ProductsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
