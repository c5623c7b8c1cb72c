/*
 * Shows the dealer's customers with a search field, and runs the writes started from the rows and
 * the pricing card. Data flows one way: typing, retry, pull and reconnecting ask the cubit to
 * load, and each state it emits comes back through show(), which rebuilds everything under the
 * search field. Writes run as coroutines that await the cubit and hand the outcome to report() for
 * the message. As rows can be replaced while a write is awaited, code after an await looks them up
 * again.
 */
#include "all_customers_tab.h"

#include "customer_list_cubit.h"
#include "widgets/create_customer_sheet.h"
#include "widgets/custom_pricing_card.h"
#include "widgets/custom_pricing_sheet.h"
#include "widgets/customer_picker_sheet.h"
#include "widgets/customer_row.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

const VornaSheetOptions kCustomerSheetOptions{.backgroundColor = std::nullopt,
                                              .isScrollControlled = true,
                                              .shape = VornaSheetShape{.topRadius = 10}};

}  // namespace

AllCustomersTab::AllCustomersTab(std::unique_ptr<CustomerListCubit> cubit, bool isDealer,
                                 QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_isDealer(isDealer)
    , m_search(new SearchField({.onChanged = [this](const QString &text) { m_cubit->load(text); }}))
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
    , m_states(nullptr)
    , m_connectivity(nullptr)
{
    // Sets the hint through followLanguage, so that it can change with the language while the
    // typed text stays.
    followLanguage(m_search,
                   [search = m_search] { search->setHint(l10n::ledgerSearchPh(search)); });
    // The column starts as search field and stretch. show() and clearContent() rely on this: the
    // field stays at index 0, the stretch stays last, and everything else goes between them.
    m_column->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_column->addWidget(m_search);
    m_column->addStretch(1);
    // Created in the body rather than the initializer list because it wraps m_content, which has
    // to be set up first. Retry and pull use the text in the field at that moment.
    m_states = new ReadStateView({.loading = true,
                                  .onRetry = [this] { m_cubit->load(searchText()); },
                                  .child = VornaScaffold::scrollingBody(m_content),
                                  .onRefresh = [this] { return m_cubit->pull(searchText()); }});
    m_connectivity =
        new ConnectivityWrapper(m_states, [this](bool online) { onlineChanged(online); });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *head = new QWidget;
    auto *headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, 0);
    headColumn->addWidget(
        new KitText({.key = &l10n::customersSub,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    outer->addWidget(head);
    outer->addWidget(m_connectivity, 1);

    // Listening covers the changes to come; the direct call after it draws the state the cubit is
    // already in.
    m_subscription = m_cubit->listen([this](const CustomerListState &state) { show(state); });
    show(m_cubit->state());
    // The first read starts once the tab is placed: one that fails at once (no dealer) shows
    // its message in the texts of the page around it.
    QTimer::singleShot(0, this, [this] { m_cubit->load(); });
}

AllCustomersTab::~AllCustomersTab()
{
    // The subscription goes first, so that closing the cubit cannot call show() on a tab that is
    // being destroyed.
    m_subscription = {};
    m_cubit->close();
}

QString AllCustomersTab::searchText() const
{
    return m_search->editor()->text();
}

void AllCustomersTab::onlineChanged(bool online)
{
    // Only a step from offline to online reloads. Repeated online reports do nothing, so the list
    // is not read again without need.
    const bool cameBack = online && !m_online;
    m_online = online;
    if (cameBack)
        m_cubit->load(searchText());
}

void AllCustomersTab::clearContent()
{
    // Everything after the search field, which stays with what is typed in it.
    while (m_column->count() > 2) {
        // Always takes index 1, as the items behind it move up. With a field, a card, two rows and
        // the stretch the count is 5, and three rounds bring it down to 2.
        QLayoutItem *item = m_column->takeAt(1);
        if (QWidget *widget = item->widget()) {
            // Hidden at once because deleteLater() acts only when control is back in the event
            // loop. The delay matters: the call may come from a click on the very row being
            // removed.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and the item does not own its widget, so
        // each is disposed of separately.
        delete item;
    }
    // The widgets behind these pointers are about to be deleted, so nothing may reach them through
    // the members any more.
    m_pricing = nullptr;
    m_empty = nullptr;
    m_rows.clear();
}

void AllCustomersTab::show(const CustomerListState &state)
{
    // On an error the old rows are left in the column; only the view around them changes, and the
    // next loaded state rebuilds them.
    if (const auto *failed = state.as<CustomerListError>()) {
        m_states->setLoading(false);
        m_states->setError(messageCode(failed->code, this));
        return;
    }
    m_states->setError(std::nullopt);
    const auto *loaded = state.as<CustomerListLoaded>();
    // While a load runs the rows of the last one stay under the placeholder bones.
    m_states->setLoading(!loaded);
    if (!loaded)
        return;
    clearContent();
    // The next free place, starting right after the search field. Each insertion moves it on, so
    // the widgets appear in the order they are added and the stretch stays below them.
    int at = 1;
    const auto add = [&](QWidget *widget) {
        widget->setParent(m_content);
        m_column->insertWidget(at++, widget);
        widget->show();
    };
    if (m_isDealer) {
        // The card gets copies of only those customers who have a gas rate or a delivery fee of
        // their own.
        std::vector<CustomerModel> custom;
        for (const CustomerModel &customer : loaded->customers)
            if (customer.hasCustomPricing())
                custom.push_back(customer);
        m_pricing = new CustomPricingCard(
            std::move(custom),
            [this](const CustomerModel &customer) { launch(editPricing(customer)); },
            [this] { launch(addOverride()); });
        add(m_pricing);
    }
    if (loaded->customers.empty()) {
        // Uses the query the list was loaded with, not the text in the field, which may have
        // changed since. An empty result then reads as no match for a search and as no customers
        // otherwise.
        const bool searched = !loaded->q.isEmpty();
        m_empty = new EmptyData(
            {.icon = {QStringLiteral("people")},
             .title = searched ? l10n::ledgerNoMatch(this) : l10n::noCustomersTitle(this),
             .subtitle = searched ? QString() : l10n::noCustomersBody(this)});
        add(m_empty);
        return;
    }
    for (const CustomerModel &customer : loaded->customers) {
        // The callbacks hold their own copy of the customer, because the state it came from may be
        // replaced before the button is pressed.
        auto *row = new CustomerRow(
            customer, {.onStartOrder =
                           [this] { showSnack(this, l10n::comingSoon(this), SnackType::warning); },
                       .onTogglePin = [this, customer] { launch(togglePin(customer)); },
                       .onMarkAsReseller = [this, customer] { launch(markAsReseller(customer)); }});
        m_rows.push_back(row);
        add(row);
    }
}

void AllCustomersTab::report(const CustomerWriteOutcome &outcome,
                             QString (*success)(const QWidget *))
{
    // A write turned away because another is running gets no message; the running one reports for
    // itself.
    if (outcome.busy)
        return;
    // A null success function means that a finished write is passed over in silence, as creating,
    // pinning and pricing do.
    if (outcome.written) {
        if (success)
            showSnack(this, success(this), SnackType::success);
        return;
    }
    // The outcome's own code is turned into a message only when answerLost() holds; every other
    // failure gets the general text.
    showSnack(this,
              outcome.answerLost() ? messageCode(outcome.code, this)
                                   : l10n::somethingWentWrong(this),
              SnackType::error);
}

QCoro::Task<void> AllCustomersTab::create(NewCustomer customer)
{
    const Owner owner(this);
    QCoro::Task<CustomerWriteOutcome> writing =
        m_cubit->create(customer.phone, customer.name, customer.address);
    const CustomerWriteOutcome outcome = co_await owner.call(std::move(writing));
    report(outcome, nullptr);
}

QCoro::Task<void> AllCustomersTab::togglePin(CustomerModel customer)
{
    const Owner owner(this);
    QCoro::Task<CustomerWriteOutcome> writing = m_cubit->togglePin(std::move(customer));
    const CustomerWriteOutcome outcome = co_await owner.call(std::move(writing));
    report(outcome, nullptr);
}

QCoro::Task<void> AllCustomersTab::markAsReseller(CustomerModel customer)
{
    // Checked before the buttons are touched. Without it a second press would run to the end of
    // this function and make the button active again while the first write is still going. For
    // customer "c1" the key is "reseller:c1".
    if (m_cubit->isBusy(QStringLiteral("reseller:") + customer.id))
        co_return;
    const Owner owner(this);
    // The row's button waits for the answer; the reloaded list then shows the pill.
    for (CustomerRow *row : m_rows) {
        if (row->customer().id == customer.id && row->resellerButton()) {
            // The arguments are copied, changed and set back, so the button keeps its label and
            // callback.
            CusButton::Args busy = row->resellerButton()->args();
            busy.busy = true;
            busy.disabled = true;
            row->resellerButton()->setArgs(busy);
        }
    }
    QCoro::Task<CustomerWriteOutcome> writing = m_cubit->markAsReseller(customer);
    const CustomerWriteOutcome outcome = co_await owner.call(std::move(writing));
    // Searches the rows again instead of keeping a pointer from before the await, since a reload
    // in between has replaced them. A row that no longer has the button is skipped.
    for (CustomerRow *row : m_rows) {
        if (row->customer().id == customer.id && row->resellerButton()) {
            CusButton::Args idle = row->resellerButton()->args();
            idle.busy = false;
            idle.disabled = false;
            row->resellerButton()->setArgs(idle);
        }
    }
    report(outcome, &l10n::accountOpened);
}

QCoro::Task<void> AllCustomersTab::addOverride()
{
    // There is nobody to pick from until a list is loaded, so the call ends without opening a
    // sheet.
    const auto *loaded = m_cubit->state().as<CustomerListLoaded>();
    if (!loaded)
        co_return;
    const Owner owner(this);
    // Leaves out customers who already have own prices; those are edited from the card. They are
    // copied because the state may change while the sheet is open.
    std::vector<CustomerModel> candidates;
    for (const CustomerModel &customer : loaded->customers)
        if (!customer.hasCustomPricing())
            candidates.push_back(customer);
    QCoro::Task<std::optional<CustomerModel>> picking = showVornaSheet<CustomerModel>(
        this, [candidates](VornaSheet &) { return new CustomerPickerSheet(candidates); },
        kCustomerSheetOptions);
    const std::optional<CustomerModel> picked = co_await owner.call(std::move(picking));
    // Closing the sheet without a choice ends the whole action.
    if (!picked)
        co_return;
    // The picked customer goes through the same editor as one chosen on the card, and this task
    // finishes only when that one has.
    co_await owner.call(editPricing(*picked));
}

QCoro::Task<void> AllCustomersTab::editPricing(CustomerModel customer)
{
    const Owner owner(this);
    QCoro::Task<std::optional<CustomPricingChange>> asking = showVornaSheet<CustomPricingChange>(
        this, [customer](VornaSheet &) { return new CustomPricingSheet(customer); },
        kCustomerSheetOptions);
    const std::optional<CustomPricingChange> change = co_await owner.call(std::move(asking));
    // A dismissed sheet writes nothing and shows no message.
    if (!change)
        co_return;
    // The clear flags travel beside the values because an empty value alone cannot say whether a
    // price is to be removed or left as it is.
    QCoro::Task<CustomerWriteOutcome> writing =
        m_cubit->setPricing(customer, change->gasPrice, change->clearGasPrice, change->deliveryFee,
                            change->clearDeliveryFee);
    const CustomerWriteOutcome outcome = co_await owner.call(std::move(writing));
    report(outcome, nullptr);
}

}  // namespace vorna
