/*
 * Lets the customer choose how to pay for a drafted order and submits it. Taps and the two
 * background checks write the page's fields and then call refresh, which copies those fields to
 * the widgets. States of the shared OrderCreateCubit arrive through onState, which picks the form
 * or the declined pane, sets the Confirm button and the error, and moves on after success. confirm
 * joins the unchanged draft with the page's choices, so a retry starts from the same order with
 * the current total and method.
 */
#include "payment_page.h"

#include "payment_choice_card.h"

#include "features/order/api/payment_options_repository.h"
#include "features/ordering/presentation/cubit/order_create_cubit.h"
#include "features/ordering/presentation/placed/open_placed_order.h"
#include "features/signature/api/signature_repository.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kPaymentPadding = Spacing::s16;
constexpr int kPaymentGap = Spacing::s12;
constexpr int kPayLaterFlameSize = 20;

}  // namespace

// m_expectedTotal reads m_draft because draft has been moved from by then; this works since
// members are initialised in declaration order and m_draft comes first. m_create is a reference,
// so the cubit found from parent has to outlive the page.
PaymentPage::PaymentPage(OrderDraftModel draft, QWidget *parent)
    : QWidget(parent)
    , m_draft(std::move(draft))
    , m_create(read<OrderCreateCubit>(parent))
    , m_expectedTotal(m_draft.order.expectedTotal)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kPaymentPadding, kPaymentPadding, kPaymentPadding, kPaymentPadding);
    column->setSpacing(kPaymentGap);

    // The label over the amount: at large text the amount keeps its line.
    auto *totalCard = new VornaCard(VornaCard::Direction::column, kPaymentPadding);
    totalCard->boxLayout()->setSpacing(Spacing::s4);
    m_totalLabel =
        new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::textSecondary}});
    m_total = new KitText(
        {.style = [](const VornaTheme &t) { return withTabularNums(xlSemibold(t.textPrimary)); },
         .alignment = Qt::AlignRight});
    totalCard->addWidget(m_totalLabel, 1);
    totalCard->addWidget(m_total);
    column->addWidget(totalCard);

    m_heading = new KitText({.style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary},
                             .letterSpacing = 0.8});
    column->addWidget(m_heading);
    m_cash =
        new PaymentChoiceCard(PaymentChoiceCard::Kind::method,
                              {.name = QStringLiteral("local_shipping"), .outlined = true}, [this] {
                                  // A tap writes the field and lets refresh move the mark, so the
                                  // two method cards cannot both be selected. A request already
                                  // submitted is a separate copy and keeps its method.
                                  m_paymentMethod = QStringLiteral("cash");
                                  refresh();
                              });
    column->addWidget(m_cash);
    // Holds the place of the pay-later card while eligibility is being checked; refresh shows at
    // most one of the two.
    m_payLaterFlame = new QWidget;
    auto *flameBox = new QVBoxLayout(m_payLaterFlame);
    flameBox->setContentsMargins(0, Spacing::s12, 0, Spacing::s12);
    flameBox->addWidget(new IgnitingFlame(kPayLaterFlameSize), 0, Qt::AlignHCenter);
    column->addWidget(m_payLaterFlame);
    m_payLater =
        new PaymentChoiceCard(PaymentChoiceCard::Kind::method,
                              {.name = QStringLiteral("schedule"), .outlined = true}, [this] {
                                  m_paymentMethod = QStringLiteral("credit");
                                  refresh();
                              });
    column->addWidget(m_payLater);

    m_signatureBox = new PaymentChoiceCard(PaymentChoiceCard::Kind::checkBox, {}, [this] {
        m_signWithSaved = !m_signWithSaved;
        refresh();
    });
    column->addWidget(m_signatureBox);
    auto *addBox = new QWidget;
    auto *addRow = new QHBoxLayout(addBox);
    addRow->setContentsMargins(Spacing::s16, Spacing::s14, Spacing::s12, Spacing::s14);
    addRow->setSpacing(Spacing::s12);
    addRow->addWidget(new KitGlyph({.name = QStringLiteral("draw"), .outlined = true},
                                   IconSize::s24, ColorRole::primaryOnSurface));
    auto *addTexts = new QVBoxLayout;
    addTexts->setSpacing(Spacing::s2);
    m_addSignatureTitle =
        new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}});
    m_addSignatureHint =
        new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    addTexts->addWidget(m_addSignatureTitle);
    addTexts->addWidget(m_addSignatureHint);
    addRow->addLayout(addTexts, 1);
    addRow->addWidget(new KitGlyph({.name = QStringLiteral("chevron_right")}, IconSize::s20,
                                   ColorRole::textSecondary));
    m_addSignature = new VornaInkWell(
        {.onTap = [this] { launch(addSignature()); }, .borderRadius = VornaCard::radius}, addBox);
    column->addWidget(m_addSignature);

    m_footnote = new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                              .alignment = Qt::AlignHCenter});
    column->addWidget(m_footnote);
    m_confirm = new CusButton({.onPressed = [this] { confirm(); }});
    column->addWidget(m_confirm);
    m_error = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger},
                           .alignment = Qt::AlignHCenter});
    column->addWidget(m_error);
    column->addStretch(1);

    m_form = VornaScaffold::scrollingBody(content);
    m_declinedPane = new QWidget;
    // Stays empty until showDeclined adds its card to this layout.
    new QVBoxLayout(m_declinedPane);
    auto *stackHost = new QWidget;
    m_stack = new QStackedLayout(stackHost);
    m_stack->addWidget(m_form);
    m_stack->addWidget(m_declinedPane);

    m_appBarTitle = new VornaAppBar(l10n::paymentMethod(this));
    auto *body = new ConnectivityWrapper(stackHost, {});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = m_appBarTitle, .body = body}));

    // The widgets have to exist by now, as these calls write to them. The Confirm label is set by
    // onState and not by readTexts, so the current state is applied once by hand before listening
    // for later ones.
    readTexts();
    refresh();
    onState(m_create.state());
    m_subscription = m_create.listen([this](const OrderCreateState &state) { onState(state); });
    launch(checkPayLaterEligibility());
    launch(checkSignature());
}

PaymentPage::~PaymentPage() = default;

// Sets the texts that depend on the language alone. The formatted total, the Confirm label, the
// error and the declined card also depend on state and are written by refresh and onState, so a
// language change has to run all three.
void PaymentPage::readTexts()
{
    m_appBarTitle->setTitle(l10n::paymentMethod(this));
    m_totalLabel->setText(l10n::totalAmount(this));
    m_heading->setText(l10n::payTheDealer(this).toUpper());
    m_cash->setTexts(l10n::cashOnDelivery(this), l10n::cashOnDeliverySub(this));
    m_payLater->setTexts(l10n::payLaterOption(this), l10n::payLaterOptionSub(this));
    m_signatureBox->setTexts(l10n::signThisOrder(this), l10n::signThisOrderHint(this));
    m_addSignatureTitle->setText(l10n::mySignatureNone(this));
    m_addSignatureHint->setText(l10n::signThisOrderHint(this));
    m_addSignature->setAccessibleName(l10n::mySignatureNone(this));
    m_footnote->setText(l10n::paymentFootnote(this));
}

void PaymentPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        refresh();
        onState(m_create.state());
    }
    QWidget::changeEvent(event);
}

// Derives the choice widgets and the total from the fields and changes no field itself, so it can
// be repeated after any change.
void PaymentPage::refresh()
{
    m_total->setText(npr(this, double(m_expectedTotal)));
    m_cash->setSelected(m_paymentMethod == u"cash");
    // Three outcomes: checking shows the flame, eligible shows the card, and not eligible shows
    // neither. Credit cannot be tapped before the check has passed, since its card is hidden until
    // then.
    m_payLaterFlame->setVisible(m_checkingPayLater);
    m_payLater->setVisible(!m_checkingPayLater && m_payLaterEligible);
    m_payLater->setSelected(m_paymentMethod == u"credit");
    // The tick box and the add-signature row exclude each other. A tick survives in
    // m_signWithSaved while the box is hidden, which is why confirm tests m_hasSignature as well.
    m_signatureBox->setVisible(m_hasSignature);
    m_signatureBox->setSelected(m_signWithSaved);
    m_addSignature->setVisible(!m_hasSignature);
}

// m_declined keeps pointing to the last card after the form returns, so the visible pane decides
// and not the pointer.
VornaStateCard *PaymentPage::declinedView() const
{
    return m_stack->currentWidget() == m_declinedPane ? m_declined : nullptr;
}

void PaymentPage::showDeclined(const QString &code)
{
    // deleteLater waits for the event loop, so a card can be replaced even while the action of its
    // own button is still running.
    if (m_declined)
        m_declined->deleteLater();
    // Pay later that is simply not offered is no credit limit reached: each has its text.
    m_declinedBody =
        code == u"creditLimitExceeded" ? l10n::payDeclinedBody(this) : messageCode(code, this);
    m_declined = new VornaStateCard({.kind = VornaStateKind::error,
                                     .title = l10n::payDeclinedTitle(this),
                                     .body = m_declinedBody,
                                     .actionLabel = l10n::payCashInstead(this),
                                     .onAction = [this] { payCashInstead(); },
                                     .icon = {.name = QStringLiteral("block")}});
    m_declinedPane->layout()->addWidget(m_declined);
    m_stack->setCurrentWidget(m_declinedPane);
}

void PaymentPage::onState(const OrderCreateState &state)
{
    // Declined returns early and leaves the hidden form as it was; the next state of another kind
    // shows the form again and rewrites the button and the error.
    if (const auto *declined = state.as<OrderCreateDeclined>())
        return showDeclined(declined->code);
    m_stack->setCurrentWidget(m_form);
    const auto *submitting = state.as<OrderCreateSubmitting>();
    // Starting from the current args keeps onPressed; a fresh Args would lose the handler.
    CusButton::Args args = m_confirm->args();
    args.label =
        submitting && submitting->checking ? l10n::writeChecking(this) : l10n::confirm(this);
    args.busy = submitting != nullptr;
    m_confirm->setArgs(std::move(args));
    const auto *error = state.as<OrderCreateError>();
    m_error->setVisible(error);
    m_error->setText(error ? messageCode(error->code, this) : QString());

    if (const auto *success = state.as<OrderCreateSuccess>())
        return openPlacedOrder(this, success->order);
    if (const auto *changed = state.as<OrderCreatePriceChanged>()) {
        // If the draft expected 5000 and the quote says 5200, the page shows 5200 and the next
        // Confirm sends 5200. reset comes last, after the quote has been read; if this state
        // stayed current, a language change would run the branch again and repeat the snack.
        m_expectedTotal = changed->quote.totals.grandTotal;
        refresh();
        showSnack(this, l10n::priceHasChangedPleaseReview(this), SnackType::error);
        m_create.reset();
    }
}

void PaymentPage::confirm()
{
    // One create per press: a second press while one runs does nothing.
    if (m_create.state().is<OrderCreateSubmitting>())
        return;
    // The draft is copied, not changed, and the page's choices are laid over the copy. A box
    // ticked earlier still sends signWithSaved as false when a later check found no signature.
    OrderCreateRequest request = m_draft.order;
    request.expectedTotal = m_expectedTotal;
    request.paymentMethod = m_paymentMethod;
    request.signWithSaved = m_hasSignature && m_signWithSaved;
    launch(m_create.submit(std::move(request), m_draft.dealerId));
}

// Turns a declined order into a cash order in one tap, with no second press of Confirm. The method
// is written first because confirm copies it into the request.
void PaymentPage::payCashInstead()
{
    m_paymentMethod = QStringLiteral("cash");
    m_create.reset();
    refresh();
    confirm();
}

QCoro::Task<void> PaymentPage::checkPayLaterEligibility()
{
    const Owner owner(this);
    const PaymentOptionsRepository repository = PaymentOptionsRepository().ownedBy(owner);
    auto eligible =
        co_await owner.attempt(asApiFailure(repository.payLaterEligible(m_draft.dealerId)));
    // A failed request counts as not eligible. The checking flag is cleared in both cases, or the
    // flame would stay. The check is launched once, from the constructor, so the card cannot
    // vanish after credit was chosen.
    m_payLaterEligible = eligible && *eligible;
    m_checkingPayLater = false;
    refresh();
}

// Runs from the constructor and again after addSignature. A stored value that is absent or empty
// counts as no signature.
QCoro::Task<void> PaymentPage::checkSignature()
{
    const Owner owner(this);
    const SignatureRepository repository = SignatureRepository().ownedBy(owner);
    auto stored = co_await owner.attempt(asApiFailure(repository.fetch()));
    // A failure says nothing about the signature, so the last known answer stays; on the first run
    // that is false, which keeps the add-signature row.
    if (!stored)
        co_return;
    // The order is signed only when the customer ticks the box: it starts unticked.
    m_hasSignature = stored->has_value() && !(*stored)->isEmpty();
    refresh();
}

QCoro::Task<void> PaymentPage::addSignature()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    auto push = navigator->push(kMySignatureRoute);
    const std::optional<bool> saved = co_await owner.call(std::move(push));
    // Coming back without a result, or with false, changes nothing. After true the signature is
    // fetched again rather than assumed to exist.
    if (saved && *saved)
        co_await owner.call(checkSignature());
}

}  // namespace vorna
