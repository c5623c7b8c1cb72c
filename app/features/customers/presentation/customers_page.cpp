/*
 * Builds the customers page and switches it between its two tabs. The constructor creates both
 * tabs at once, puts them in a stack under a strip of two buttons, and wires the bar's actions to
 * them. showAllCustomers is the one place that changes the tab, so the flag, the selected button,
 * the visible page and the visible action stay in step. createCustomer joins the create sheet to
 * the All customers tab, which does the writing.
 */
#include "customers_page.h"

#include "all_customers_tab.h"
#include "customer_list_cubit.h"
#include "widgets/create_customer_sheet.h"
#include "widgets/customers_tab_button.h"

#include "features/credit/api/reseller_accounts_tab.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The circular add button at the bar's end.
VornaIconButton *createAction(std::function<void()> onTap)
{
    // Made without a parent; the app bar receives it later in the constructor.
    auto *action = new VornaIconButton({.icon = {QStringLiteral("add")},
                                        .iconSize = 22,
                                        .color = ColorRole::onAccent,
                                        .circle = ColorRole::accent,
                                        .circleSize = 36,
                                        .onTap = std::move(onTap)});
    // The texts are looked up inside the closure, so each run takes the wording current at that
    // moment. Tooltip and label share one text because the button shows only an icon.
    followLanguage(action, [action] {
        action->setToolTip(l10n::createCustomerTitle(action));
        action->setLabel(l10n::createCustomerTitle(action));
    });
    return action;
}

AppBarButton *openCreditAccountAction(std::function<void()> onTap)
{
    auto *action = new AppBarButton({QStringLiteral("person_add")}, std::move(onTap));
    followLanguage(action, [action] {
        action->setToolTip(l10n::openAccountTitle(action));
        action->setAccessibleName(l10n::openAccountTitle(action));
    });
    return action;
}

}  // namespace

// The callbacks capture this and are created before the tabs they use exist. That works because
// they read the members when tapped, not when built. The dealer's id is copied, not moved, as both
// tabs need it; the list cubit is handed over to the tab that owns it.
CustomersPage::CustomersPage(Args args, QWidget *parent)
    : QWidget(parent)
    , m_appBar(new VornaAppBar(TextKey(&l10n::customersTitle), this))
    , m_openAccount(openCreditAccountAction([this] {
        if (m_resellers)
            launch(m_resellers->openAccount());
    }))
    , m_createCustomer(createAction([this] { launch(createCustomer()); }))
    , m_resellerButton(new CustomersTabButton(TextKey(&l10n::resellerAccountsTabLbl),
                                              [this] { showAllCustomers(false); }))
    , m_allButton(new CustomersTabButton(TextKey(&l10n::allCustomersTabLbl),
                                         [this] { showAllCustomers(true); }))
    , m_tabs(new QStackedWidget)
    , m_resellers(new ResellerAccountsTab(args.dealerId, args.initialAging))
    , m_all(new AllCustomersTab(std::make_unique<CustomerListCubit>(args.dealerId), args.isDealer))
{
    m_appBar->addAction(m_openAccount);
    m_appBar->addAction(m_createCustomer);

    auto *strip = new QWidget;
    auto *tabs = new QHBoxLayout(strip);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    // Equal stretch factors split the strip's width evenly between the two buttons.
    tabs->addWidget(m_resellerButton, 1);
    tabs->addWidget(m_allButton, 1);

    // Both tabs have to be in the stack before showAllCustomers runs, because QStackedWidget can
    // only make a widget current that it already contains.
    m_tabs->addWidget(m_resellers);
    m_tabs->addWidget(m_all);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(strip);
    // The stretch of 1 gives the stack the height left under the strip.
    column->addWidget(m_tabs, 1);

    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = body}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Sets the starting state through the same path as a tap: reseller tab shown, account action
    // visible, create action hidden. It comes last because it touches the buttons, the stack and
    // both actions.
    showAllCustomers(false);
}

CustomersPage::~CustomersPage() = default;

void CustomersPage::showAllCustomers(bool all)
{
    m_showsAll = all;
    m_resellerButton->setSelected(!all);
    m_allButton->setSelected(all);
    // The cast gives both branches a common type; the two tab pointers have none of their own.
    m_tabs->setCurrentWidget(all ? static_cast<QWidget *>(m_all) : m_resellers);
    m_openAccount->setVisible(!all);
    m_createCustomer->setVisible(all);
}

QCoro::Task<void> CustomersPage::createCustomer()
{
    const Owner owner(this);
    QCoro::Task<std::optional<NewCustomer>> asking =
        showVornaSheet<NewCustomer>(this, [](VornaSheet &) { return new CreateCustomerSheet; },
                                    {.backgroundColor = std::nullopt,
                                     .isScrollControlled = true,
                                     .shape = VornaSheetShape{.topRadius = 10}});
    const std::optional<NewCustomer> customer = co_await owner.call(std::move(asking));
    // No value means the sheet closed without a customer, so nothing is sent.
    if (!customer)
        co_return;
    // Goes through the tab rather than its cubit, so the tab reports the result and its list is
    // read again.
    co_await owner.call(m_all->create(*customer));
}

}  // namespace vorna
