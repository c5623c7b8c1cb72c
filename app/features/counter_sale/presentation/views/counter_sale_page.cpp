/*
 * Runs the counter sale from picking cylinders to the receipt. The cubit holds the cart and the
 * loaded data, while the page holds the checkout form; follow() pushes cubit states into the
 * widgets, and editForm() announces changes of the form through checkoutChanged. A wide page shows
 * the checkout beside the grid, a narrow one shows a charge bar that opens it in a sheet. charge()
 * validates both sources, sends a sale or passes to lend(), shows the closing sheet and then
 * resets the form. Replies that arrive late are matched against the last phone looked up.
 */
#include "counter_sale_page.h"

#include "counter_brand_grid.h"
#include "counter_cart_lines.h"
#include "counter_charge_bar.h"
#include "counter_checkout_panel.h"
#include "counter_checkout_rules.h"
#include "counter_lent_sheet.h"
#include "counter_receipt_sheet.h"
#include "counter_regulars_row.h"

#include "features/counter_sale/presentation/cubit/counter_sale_cubit.h"
#include "features/credit/api/credit_account_ref.h"
#include "features/insurance_capture/api/insurance_document_capture_args.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/layout/vorna_layout.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/notifications/order_change_signal.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/user_type/active_role.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCheckoutPanelWidth = 380;

// Compared with the form's payment value, and the khata one is also sent as the payment method, so
// the strings must match on each side.
const QString kSalePayLend = QStringLiteral("lend");
const QString kSalePayKhata = QStringLiteral("credit");

QScrollArea *scrolling(QWidget *content, QWidget *parent = nullptr)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget(), which turns the content's background filling on; off, the
    // colour behind the scroll area shows through.
    content->setAutoFillBackground(false);
    return area;
}

// Turns the sheet's closing into a task that Owner::call() can take. The closing is moved into the
// parameter, so it lives as long as the wait does.
QCoro::Task<std::any> awaitSheet(VornaSheetClosing closing)
{
    co_return co_await std::move(closing);
}

}  // namespace

CounterSalePage::CounterSalePage(std::optional<QString> walkInCode, QWidget *parent)
    : QWidget(parent)
    , m_walkInCode(std::move(walkInCode))
{
    // Searched from the parent, and it may be missing: the user then does not count as an agent
    // and the cubit gets an empty dealer id.
    const ActiveRole *role = ProviderScope::find<ActiveRole>(parent);
    m_isAgent = role && role->userType() == UserType::member;
    m_cubit = std::make_unique<CounterSaleCubit>(role ? role->isLinkedTo() : QString());

    auto *bar = new VornaAppBar(l10n::counterNewSale(this));
    m_clear = new VornaTextButton(l10n::adminDealerMapClearBtn(this), [this] { m_cubit->clear(); });
    m_clear->setColors(ColorRole::accent, ColorRole::primary);
    m_clear->hide();
    bar->addAction(m_clear);

    auto *content = new QWidget;
    // One box holds the list, the side panel and the charge bar in both layouts; applyLayout()
    // turns its direction and chooses which of them are visible.
    m_body = new QBoxLayout(QBoxLayout::TopToBottom, content);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);

    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s16);
    m_regulars =
        new CounterRegularsRow([this](const CounterRegular &regular) { pickRegular(regular); });
    column->addWidget(m_regulars);
    m_grid = new CounterBrandGrid(
        [this](const QString &brandId, const QString &kind) { m_cubit->add(brandId, kind); });
    column->addWidget(m_grid);
    m_cartLines = new CounterCartLines([this](const QString &brandId, const QString &kind,
                                              qint64 qty) { m_cubit->setQty(brandId, kind, qty); });
    column->addWidget(m_cartLines);
    column->addStretch(1);
    m_scroll = scrolling(list);
    m_body->addWidget(m_scroll, 1);

    // The panel is built from the page itself and stays in place on a narrow page too, just
    // hidden, so a resize does not have to create it.
    m_sidePanel = new CounterCheckoutPanel(*this);
    m_side = scrolling(m_sidePanel);
    m_side->setFixedWidth(kCheckoutPanelWidth);
    m_side->setAutoFillBackground(true);
    m_body->addWidget(m_side);
    m_chargeBar = new CounterChargeBar([this] { openCheckout(); });
    m_body->addWidget(m_chargeBar);

    m_readState = new ReadStateView(
        {.loading = true, .onRetry = [this] { launch(m_cubit->load()); }, .child = content});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = bar, .body = m_readState, .fullWidth = true}));

    // Listening starts before the load so that its states are not missed, and the direct follow()
    // draws the state the cubit has now.
    m_subscription = m_cubit->listen([this](const CounterSaleState &) { follow(); });
    applyLayout();
    follow();
    launch(m_cubit->load());
}

CounterSalePage::~CounterSalePage()
{
    // The order matters: the sheet's panel refers to this page and goes first, then the
    // subscription is dropped so that closing the cubit cannot call follow() on a page being
    // destroyed.
    if (m_sheet)
        m_sheet->closeSheet();
    m_subscription = {};
    m_cubit->close();
}

bool CounterSalePage::canLend() const
{
    // False until the data has loaded, so a lend cannot start before then.
    const CounterSaleLoaded *state = m_cubit->loaded();
    return state && state->canLend;
}

// Brings the widgets in line with the cubit's state. It can be called at any time, and is also
// used after a change of layout or language, when the state itself is the same.
void CounterSalePage::follow()
{
    const CounterSaleState &state = m_cubit->state();
    m_readState->setLoading(state.is<CounterSaleInitial>() || state.is<CounterSaleLoading>());
    const CounterSaleError *error = state.as<CounterSaleError>();
    m_readState->setError(error ? std::optional<QString>(messageCode(error->code, this))
                                : std::nullopt);
    const CounterSaleLoaded *loaded = state.as<CounterSaleLoaded>();
    m_clear->setVisible(loaded && !loaded->cart.empty());
    // While loading or after an error the widgets below keep their last content; the read state
    // view is told of those states above.
    if (!loaded)
        return;
    // A walk-in code hides the regulars, whatever the list holds.
    m_regulars->setVisible(!loaded->regulars.empty() && !m_walkInCode);
    m_regulars->setRegulars(loaded->regulars);
    m_grid->setState(*loaded);
    // The cart lines are hidden on a wide page and not updated there; resizeEvent() calls follow()
    // after switching, which brings them up to date.
    if (!m_wide)
        m_cartLines->setState(*loaded);
    m_chargeBar->setState(*loaded);
    // Sent for each loaded state, because the checkout is worked out from the cart as well as from
    // the form.
    Q_EMIT checkoutChanged();
}

void CounterSalePage::applyLayout()
{
    m_body->setDirection(m_wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_side->setVisible(m_wide);
    m_chargeBar->setVisible(!m_wide);
    m_cartLines->setVisible(!m_wide);
    // The side panel's scroll area paints its own background, so the theme's surface colour is
    // copied into its palette, and again on each palette change of the page.
    const QColor surface = VornaTheme::of(this).surface;
    QPalette palette = m_side->palette();
    palette.setColor(QPalette::Window, surface);
    m_side->setPalette(palette);
}

void CounterSalePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = VornaLayout::isWideWidth(width());
    // Most resizes stay on the same side of the width limit and end here; only crossing it
    // rearranges the page.
    if (wide == m_wide)
        return;
    m_wide = wide;
    // The checkout stands beside the grid now: the sheet is not needed.
    if (m_wide && m_sheet)
        m_sheet->closeSheet();
    applyLayout();
    // Needed after the switch because the cart lines are skipped while the page is wide.
    follow();
}

void CounterSalePage::changeEvent(QEvent *event)
{
    // The checks on m_clear and m_side skip events that come before those widgets are built.
    if (event->type() == QEvent::LanguageChange && m_clear) {
        m_clear->setLabel(l10n::adminDealerMapClearBtn(this));
        if (auto *bar = findChild<VornaAppBar *>())
            bar->setTitle(l10n::counterNewSale(this));
        // After every part of the page has heard of the change.
        QMetaObject::invokeMethod(this, &CounterSalePage::follow, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::PaletteChange && m_side)
        applyLayout();
    QWidget::changeEvent(event);
}

// The way the page changes its form: the edit works on a copy, and an edit that changes nothing
// sends no signal. The new form is stored before the signal, so listeners that read it see the new
// values.
void CounterSalePage::editForm(const std::function<void(CounterCheckoutForm &)> &edit)
{
    CounterCheckoutForm next = m_form;
    edit(next);
    if (next == m_form)
        return;
    m_form = std::move(next);
    Q_EMIT checkoutChanged();
}

void CounterSalePage::onPhoneChanged(const QString &text)
{
    const QString digits = counterLookupDigits(text);
    // Nine digits start nothing and the tenth starts the lookups. A further edit that leaves the
    // same ten digits does not repeat them.
    const bool lookUpNow = digits.size() == 10 && m_form.lastLookedUpPhone != digits;
    editForm([&](CounterCheckoutForm &form) {
        form.phone = text;
        // The number is recorded before the lookups are launched, since their replies are accepted
        // only while it is still the last one. The lent account of the earlier number is dropped
        // at once, so it is not shown beside the new one.
        if (lookUpNow) {
            form.lastLookedUpPhone = digits;
            form.lentAccount.reset();
        } else if (digits.size() != 10) {
            form.lentAccount.reset();
        }
    });
    if (!lookUpNow)
        return;
    // The two lookups run side by side and each fills its own part of the form, in whichever order
    // they finish.
    launch(findLentAccount(digits));
    launch(lookUp(digits));
}

QCoro::Task<void> CounterSalePage::findLentAccount(QString phone)
{
    const Owner owner(this);
    std::optional<CreditAccountModel> account = co_await owner.call(m_cubit->lentAccountFor(phone));
    // If another number was looked up during the wait, this reply belongs to the old one and is
    // dropped.
    if (m_form.lastLookedUpPhone != phone)
        co_return;
    editForm([&](CounterCheckoutForm &form) { form.lentAccount = std::move(account); });
}

QCoro::Task<void> CounterSalePage::lookUp(QString phone)
{
    const Owner owner(this);
    const NocListRepository lookup = m_lookup.ownedBy(owner);
    const QString dealerId = m_cubit->dealerId();
    QCoro::Task<std::optional<CounterCustomer>> asking =
        asApiFailure(lookup.lookupCustomer(dealerId, phone));
    const Outcome<std::optional<CounterCustomer>> found = co_await owner.attempt(std::move(asking));
    // A failed request, an unknown customer and an outdated number all end quietly, leaving the
    // form as typed.
    if (!found || !*found || m_form.lastLookedUpPhone != phone)
        co_return;
    const CounterCustomer customer = **found;
    // Only blank fields are filled, and one with nothing but spaces counts as blank, so a name
    // typed during the lookup is kept.
    editForm([&](CounterCheckoutForm &form) {
        form.knownCustomer = true;
        if (form.name.trimmed().isEmpty())
            form.name = customer.name;
        if (form.address.trimmed().isEmpty())
            form.address = customer.address;
    });
    addUsual(customer);
}

// Unlike a lookup, a pick replaces the name and address even if something was typed. Setting
// lastLookedUpPhone lets the reply of findLentAccount() pass its check, and the customer's details
// need no lookup because the regular carries them.
void CounterSalePage::pickRegular(const CounterRegular &regular)
{
    editForm([&](CounterCheckoutForm &form) {
        form.phone = regular.phone;
        form.name = regular.customer.name;
        form.address = regular.customer.address;
        form.knownCustomer = true;
        form.lastLookedUpPhone = regular.phone;
        form.lentAccount.reset();
    });
    launch(findLentAccount(regular.phone));
    addUsual(regular.customer);
}

void CounterSalePage::addUsual(const CounterCustomer &customer)
{
    const CounterSaleLoaded *state = m_cubit->loaded();
    // The usual order goes only into an empty cart, and only when its brand is among those loaded,
    // so a cart already started is not changed by finding the customer.
    if (!state || !state->cart.empty() || !customer.brandId || !state->brandFor(*customer.brandId))
        return;
    m_cubit->add(*customer.brandId, counterUsualKind(customer.kind), counterUsualQty(customer.qty));
}

void CounterSalePage::closeSheet(const QPointer<VornaSheet> &sheet)
{
    // A sheet that was deleted or is closed already is left alone, so charge() can call this both
    // before the paper is taken and after the sale.
    if (sheet && !sheet->isClosed())
        sheet->closeSheet();
}

// Completes the sale. Any early return before the request leaves cart and form as they are, so the
// user can go on from there. The sheet may be null, as when the checkout stands beside the grid.
QCoro::Task<void> CounterSalePage::charge(QPointer<VornaSheet> sheet)
{
    const Owner owner(this);
    const CounterSaleLoaded *state = m_cubit->loaded();
    if (!state)
        co_return;
    // A lend makes a credit account instead of an order, so it takes its own path. A walk-in sale
    // does not go there, even if the form says lend.
    if (m_form.payment == kSalePayLend && canLend() && !m_walkInCode) {
        co_await lend(sheet);
        co_return;
    }
    const CounterCheckout checkout =
        counterCheckout(*state, {.payment = m_form.payment,
                                 .hasWalkInCode = m_walkInCode.has_value(),
                                 .canLend = canLend(),
                                 .phone = m_form.phone,
                                 .cashReceived = m_form.cashReceived,
                                 .deposit = m_form.deposit});
    // The rules are applied again here, so a charge does not depend on the button's state having
    // been current.
    if (!checkout.mainEnabled)
        co_return;
    // The total, the cash and the payment choice are fixed before the first wait, so the receipt
    // agrees with them even if the form or the cubit's state changes meanwhile.
    const qint64 shown = checkout.grandTotal.value_or(0);
    const std::optional<qint64> received = checkout.received;
    const bool khata = m_form.payment == kSalePayKhata;

    std::optional<QString> documentId;
    if (state->hasNewCylinder()) {
        // The paper is taken on a page of its own, which the sheet would cover.
        closeSheet(sheet);
        VornaNavigator *navigator = VornaNavigator::of(this);
        if (!navigator)
            co_return;
        InsuranceDocumentCaptureArgs capture{.docType = QStringLiteral("beema"), .title = {}};
        QCoro::Task<std::optional<QString>> capturing =
            navigator->push(kInsuranceDocumentCaptureRoute, std::move(capture));
        documentId = co_await owner.call(std::move(capturing));
        // Coming back without a document stops the sale before anything is sent.
        if (!documentId)
            co_return;
    }
    // A valid number goes as its ten digits; khata cannot be enabled without one.
    const QString phone = checkout.phone.value_or(m_form.phone.trimmed());
    CounterSaleCubit::Charge request{.address = m_form.address.trimmed(),
                                     .completeNow = m_form.handedOver,
                                     .insuranceDocumentId = documentId,
                                     .customerName = m_form.name.trimmed(),
                                     .paymentMethod =
                                         khata ? kSalePayKhata : QStringLiteral("cash"),
                                     .customerPhone = phone,
                                     .walkInCode = m_walkInCode};
    const CounterChargeResult result = co_await owner.call(m_cubit->charge(std::move(request)));
    if (!result.order) {
        const QString code = result.code.value_or(QString());
        // The message goes on the sheet if it still exists, else on the page, as after the paper
        // was taken. The form is kept, so the charge can be tried again.
        QWidget *context = sheet ? static_cast<QWidget *>(sheet.data()) : this;
        co_return showSnack(context,
                            code == QLatin1String("payLaterNotAvailable")
                                ? l10n::counterKhataNeedsLimit(this)
                                : messageCode(code, this),
                            SnackType::error);
    }
    // Sent only once an order exists, so listeners are not told of a failed charge.
    OrderChangeSignal::notify();
    closeSheet(sheet);
    // The saved order's total wins over the one worked out here: 3850 from the order replaces 3800
    // shown, but 0 from the order falls back to 3800.
    const qint64 total =
        result.order->totals.grandTotal != 0 ? result.order->totals.grandTotal : shown;
    const bool cash = !khata;
    // Received cash is passed for cash sales alone, so a khata receipt has no change. The agent
    // note needs an agent, cash and cylinders handed over, all three.
    co_await showReceipt(*result.order, khata, cash ? received : std::nullopt, total,
                         m_isAgent && cash && m_form.handedOver);
    // Runs when the receipt has closed, so the form keeps its values while the sheet is up.
    reset();
}

// Expects a loaded state, which it uses without a check: charge() has tested it and calls this
// with no wait in between.
QCoro::Task<void> CounterSalePage::lend(QPointer<VornaSheet> sheet)
{
    const Owner owner(this);
    const CounterSaleLoaded *state = m_cubit->loaded();
    const CounterCheckout checkout = counterCheckout(*state, {.payment = m_form.payment,
                                                              .hasWalkInCode = false,
                                                              .canLend = true,
                                                              .phone = m_form.phone,
                                                              .cashReceived = m_form.cashReceived,
                                                              .deposit = m_form.deposit});
    if (!checkout.mainEnabled)
        co_return;
    // Copied before the request, so the sheet shows what was lent whatever the cart holds
    // afterwards. A missing deposit or gas price counts as 0.
    const CounterLentSheet::Args shown{.count = state->itemCount(),
                                       .deposit = checkout.deposit.value_or(0),
                                       .gasPrice = state->lendGasPrice().value_or(0),
                                       .gasOnKhata = m_form.gasOnKhata};
    // The phone is read without a check, so the checkout rules must not enable a lend that has no
    // valid number.
    CounterSaleCubit::Lend request{.address = m_form.address.trimmed(),
                                   .deposit = shown.deposit,
                                   .gasOnKhata = shown.gasOnKhata,
                                   .customerName = m_form.name.trimmed(),
                                   .customerPhone = *checkout.phone};
    const CounterLendResult result = co_await owner.call(m_cubit->lend(std::move(request)));
    if (!result.account) {
        QWidget *context = sheet ? static_cast<QWidget *>(sheet.data()) : this;
        co_return showSnack(context, messageCode(result.code.value_or(QString()), this),
                            SnackType::error);
    }
    OrderChangeSignal::notify();
    closeSheet(sheet);
    // The builder takes the figures by value, and the form is reset only after this sheet has
    // closed.
    VornaSheetClosing closing(VornaSheet::open(
        this, [shown](VornaSheet &host) { return new CounterLentSheet(shown, &host); }));
    co_await owner.call(awaitSheet(std::move(closing)));
    reset();
}

QCoro::Task<void> CounterSalePage::showReceipt(OrderV2Model order, bool onKhata,
                                               std::optional<qint64> cash, qint64 total,
                                               bool agentNote)
{
    const Owner owner(this);
    CounterReceiptSheet::Args args{.order = std::move(order),
                                   .onKhata = onKhata,
                                   .cashReceived = cash,
                                   .total = total,
                                   .agentNote = agentNote};
    // The builder refers to args, which stays in this coroutine's frame while it waits for the
    // sheet to close.
    VornaSheetClosing closing(VornaSheet::open(
        this, [&args](VornaSheet &host) { return new CounterReceiptSheet(args, &host); }));
    co_await owner.call(awaitSheet(std::move(closing)));
}

QCoro::Task<void> CounterSalePage::openLentAccount()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!m_form.lentAccount || !navigator)
        co_return;
    // The id is copied into the route's argument, so a phone edit that clears lentAccount cannot
    // affect the page being opened.
    CreditAccountRef account{.dealerId = m_cubit->dealerId(), .accountId = m_form.lentAccount->id};
    QCoro::Task<void> opening =
        navigator->push(kDealerCreditAccountDetailRoute, std::move(account));
    co_await owner.call(std::move(opening));
    // The account may have changed on that page, so it is fetched again for the number last looked
    // up.
    if (m_form.lastLookedUpPhone)
        co_await findLentAccount(*m_form.lastLookedUpPhone);
}

void CounterSalePage::openCheckout()
{
    // One sheet at a time, and none for an empty cart or before the data has loaded.
    if (m_sheet || !m_cubit->loaded() || m_cubit->loaded()->cart.empty())
        return;
    // Kept in m_sheet so that a switch to the wide layout or the end of the page can close it.
    m_sheet = VornaSheet::open(
        this,
        [this](VornaSheet &host) {
            // Placed in the sheet first: the panel reads its texts where it
            // is put. Its main button stays in view below it.
            auto *body = new VornaSheetBody(
                {.margins = {Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16},
                 .spacing = Spacing::s12,
                 .actionsGap = Spacing::s12},
                &host);
            body->column()->addWidget(new CounterCheckoutPanel(*this, body, body->actions()));
            return body;
        },
        {.isScrollControlled = true});
}

// Puts the form back to its defaults through editForm(), so listeners hear of it if anything was
// filled in. It does not touch the cart.
void CounterSalePage::reset()
{
    editForm([](CounterCheckoutForm &form) { form = CounterCheckoutForm{}; });
}

}  // namespace vorna
