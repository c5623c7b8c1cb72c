/*
 * Shows the stock entries waiting for approval and lets the user add or delete them. One cubit
 * holds the pending list and drives show(), which rebuilds the rows from its state; the other
 * carries out the writes. A successful write does not change the rows itself: it loads the pending
 * list again, and the new state redraws the page. Coroutines started from buttons and callbacks
 * await through an Owner bound to the page.
 */
#include "my_stock_page.h"

#include "stock_entry_cubit.h"
#include "stock_pending_cubit.h"
#include "stock_texts.h"
#include "widgets/stock_entry_sheet.h"
#include "widgets/stock_pill.h"

#include "core/bloc/owner.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

MyStockPage::MyStockPage(std::unique_ptr<StockPendingCubit> pending,
                         std::unique_ptr<StockEntryCubit> entries, QWidget *parent)
    : QWidget(parent)
    , m_pending(std::move(pending))
    , m_entries(std::move(entries))
    , m_appBar(new VornaAppBar(TextKey(&l10n::stockLedgerTitle), this))
    , m_add(new VornaIconButton({.icon = {QStringLiteral("add")},
                                 .color = ColorRole::accent,
                                 .onTap = [this] { launch(addEntry()); }}))
    , m_list(new QWidget(this))
    , m_column(new QVBoxLayout(m_list))
    , m_state(nullptr)
    , m_connectivity(nullptr)
{
    // The button has only an icon, so its tooltip and accessible name carry the words and must be
    // set again when the language changes.
    followLanguage(m_add, [add = m_add] {
        add->setToolTip(l10n::addEntryBtn(add));
        add->setAccessibleName(l10n::addEntryBtn(add));
    });
    m_appBar->addAction(m_add);
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    // This stretch stays the last item for the page's whole life: it pushes the rows to the top,
    // and show() counts on it when clearing and inserting.
    m_column->addStretch(1);
    // Created here and not in the initializer list because it wraps m_list, whose layout is set up
    // just above.
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { launch(m_pending->load()); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .onRefresh = [this] { return reload(); }});
    m_connectivity =
        new ConnectivityWrapper(m_state, [this](bool online) { onlineChanged(online); });
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The order matters: listening starts before the load so that no change is missed, and show()
    // draws the state the cubit already holds before an answer arrives.
    m_subscription = m_pending->listen([this](const StockPendingState &) { show(); });
    show();
    launch(m_pending->load());
}

MyStockPage::~MyStockPage()
{
    // Dropped before the members are destroyed, so that no state change calls show() on a page
    // that is half gone.
    m_subscription = {};
}

void MyStockPage::onlineChanged(bool online)
{
    // Compared with the old value before it is overwritten: only a step from offline to online
    // loads again, while a repeated "online" does nothing.
    const bool cameBack = online && !m_online;
    m_online = online;
    if (cameBack)
        launch(m_pending->load());
}

// Returned to the refresh action as a task, so it finishes only when the load has.
QCoro::Task<void> MyStockPage::reload()
{
    const Owner owner(this);
    co_await owner.call(m_pending->load());
}

// Brings the whole page in line with the cubit's current state. The rows are thrown away and built
// anew each time, so nothing may hold on to a row across a state change.
void MyStockPage::show()
{
    const StockPendingState &state = m_pending->state();
    // Returns before the rows are cleared, so a failed load leaves the earlier ones in the list.
    if (const auto *failed = state.as<StockPendingError>()) {
        m_state->setLoading(false);
        m_state->setError(messageCode(failed->code, this));
        return;
    }
    // Removes the error of an earlier failure, which would otherwise outlast a successful retry.
    m_state->setError(std::nullopt);
    const auto *loaded = state.as<StockPendingLoaded>();
    // A state that is neither failed nor loaded counts as loading; the list is then emptied and
    // left so.
    m_state->setLoading(!loaded);
    // Later: the row whose button was pressed may be among them.
    while (m_column->count() > 1) {
        // Taking an item out passes its ownership to this code, hence the delete below. The widget
        // is not owned by the item and is still a child of m_list, so it is hidden at once and
        // deleted separately.
        QLayoutItem *item = m_column->takeAt(0);
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // These refer to widgets just marked for deletion, so they are reset before new ones are made.
    m_rows.clear();
    m_log = nullptr;
    if (!loaded)
        return;
    int at = 0;
    // Inserts above the stretch in call order: the title at 0, two entries at 1 and 2, the stretch
    // then at 3. The explicit show() is needed because setParent() hides a widget.
    const auto add = [&](QWidget *widget) {
        widget->setParent(m_list);
        m_column->insertWidget(at++, widget);
        widget->show();
    };
    if (loaded->isEmpty()) {
        add(new EmptyData({.icon = {QStringLiteral("inventory_2")},
                           .title = l10n::stockNoPendingTitle(this),
                           .subtitle = l10n::stockNoPendingBody(this)}));
        // Exists only while the list is empty; it starts the same flow as the add button in the
        // app bar.
        m_log = new CusButton(
            {.labelKey = &l10n::stockLogBtn, .onPressed = [this] { launch(addEntry()); }});
        add(m_log);
        return;
    }
    add(new SectionLabel(&l10n::stockMyPendingTitle));
    for (const StockMovementModel &entry : loaded->items) {
        QWidget *row = pendingRow(entry);
        m_rows.append(row);
        add(row);
    }
}

QWidget *MyStockPage::pendingRow(const StockMovementModel &entry)
{
    auto *card = new VornaCard(VornaCard::Direction::row, Spacing::s14);
    card->boxLayout()->setSpacing(Spacing::s10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(
        new KitText({.text = entry.brandNameSnapshot,
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    // Can be empty, in which case the row has no second line of text.
    const QString summary = stockCountsSummary(this, entry);
    if (!summary.isEmpty())
        texts->addWidget(
            new KitText({.text = summary,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    // The pill under the texts: long brand names keep the whole width.
    texts->addWidget(
        stockPill(l10n::stockPendingPill(this), ColorRole::accentTint, ColorRole::onAccentTint), 0,
        Qt::AlignLeft);
    card->boxLayout()->addLayout(texts, 1);
    // Copied because the entry is a reference into the cubit's state, which may be replaced before
    // the button is pressed.
    const QString id = entry.id;
    auto *remove = new VornaIconButton({.icon = {QStringLiteral("delete"), true},
                                        .color = ColorRole::danger,
                                        .onTap = [this, id] { launch(this->remove(id)); }});
    remove->setToolTip(l10n::stockDeleteConfirmYes(this));
    // The brand is part of the name so that the delete buttons of different rows can be told apart
    // by a screen reader.
    remove->setAccessibleName(l10n::stockDeleteConfirmYes(this) + QStringLiteral(", ") +
                              entry.brandNameSnapshot);
    card->boxLayout()->addWidget(remove, 0, Qt::AlignVCenter);
    card->setAccessibleName(entry.brandNameSnapshot + QStringLiteral(", ") + summary);
    return card;
}

// Asks for the figures in the sheet and sends them. Closing the sheet without a result, or a
// result that is no draft, ends here with nothing sent.
QCoro::Task<void> MyStockPage::addEntry()
{
    const Owner owner(this);
    QCoro::Task<std::optional<StockEntryResult>> asked = StockEntrySheet::show(this, {});
    const std::optional<StockEntryResult> result = co_await owner.call(std::move(asked));
    if (!result || !std::holds_alternative<StockEntryDraft>(*result))
        co_return;
    co_await owner.call(send(std::get<StockEntryDraft>(*result)));
}

// Takes the draft by value, since both this coroutine and the Retry action may outlive the
// caller's copy. Retry calls this method again, so a second failure offers it once more.
QCoro::Task<void> MyStockPage::send(StockEntryDraft draft)
{
    const Owner owner(this);
    auto sent = co_await owner.call(m_entries->add(draft.request()));
    // Ends quietly: there is neither an outcome to report nor a change to load.
    if (sent.end == WriteEnd::busy)
        co_return;
    // The message comes before the load, so the user does not wait for the list to learn that the
    // entry was saved.
    if (sent.written()) {
        showSnack(this, l10n::entrySaved(this), SnackType::success);
        co_await owner.call(m_pending->load());
        co_return;
    }
    // The draft stays: Retry sends it again, under its key while its outcome is unknown.
    showSnack(this, l10n::somethingWentWrong(this), SnackType::error,
              {.actionLabel = l10n::retry(this),
               .actionOnPressed = [this, draft] { launch(send(draft)); }});
}

// Unlike send(), a failure offers no Retry: the row stays in the list, and its button can be
// pressed again.
QCoro::Task<void> MyStockPage::remove(QString id)
{
    const Owner owner(this);
    auto removed = co_await owner.call(m_entries->remove(std::move(id)));
    if (removed.end == WriteEnd::busy)
        co_return;
    if (!removed.written()) {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    // The row disappears through this load, when the new state makes show() rebuild the list.
    co_await owner.call(m_pending->load());
}

}  // namespace vorna
