/*
 * Runs the sheet as a small state machine: showStep() swaps the body and the action widgets, while
 * submitCode() and completeDelivery() carry the code through the server's check to the order's
 * transition. A submission that finds m_verifying or m_completing set is dropped, and
 * m_codeAccepted sends a later one straight to the transition. The check is bound to the sheet,
 * but the transition and the read-back are bound to the opener, so the sheet may be gone when they
 * return and must be tested before its members are used.
 */
#include "complete_delivery_sheet.h"

#include "features/loyalty/api/delivery_qr_repository.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/connectivity_check.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kDeliveryCodeLength = 6;
constexpr int kDoneIconSize = 56;

KitText *stepTitle(const QString &text)
{
    return new KitText(
        {.text = text, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}});
}

// The sheet's error for a failure: the server's code in words, else the general line.
QString failureText(const std::exception_ptr &failure, const QWidget *context)
{
    // An exception_ptr can be told apart only by throwing it again; the catch clauses then pick
    // the text.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &error) {
        return messageCode(error.code(), context);
    } catch (...) {
        return l10n::somethingWentWrong(context);
    }
}

// True when the failure is the server's own refusal, not a call that got no answer.
bool refusedByServer(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &error) {
        // An ApiException alone is no proof of a refusal: one with status 0 counts as no answer,
        // one with status 409 as refused.
        return error.status() != 0;
    } catch (...) {
        return false;
    }
}

// How a call ended: its failure, or none.
struct CallEnd
{
    std::exception_ptr failure;
};

// Runs call and gives its failure, if any; OwnerGone passes through.
template <typename T> QCoro::Task<CallEnd> failureOf(Owner owner, QCoro::Task<T> call)
{
    std::exception_ptr failure;
    try {
        co_await owner.call(std::move(call));
    } catch (const OwnerGone &) {
        // Must stay ahead of the general catch, or callers would take a missing owner for a failed
        // call and go on with their error handling.
        throw;
    } catch (...) {
        // Kept as a value because callers go on to co_await while handling it, which C++ forbids
        // inside a catch block.
        failure = std::current_exception();
    }
    co_return CallEnd{failure};
}

}  // namespace

QCoro::Task<std::optional<bool>> CompleteDeliverySheet::show(QWidget *opener, OrderV2Model order,
                                                             std::function<void()> onLateDelivery)
{
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                              .isScrollControlled = true};
    auto builder = [order = std::move(order), opener,
                    onLateDelivery = std::move(onLateDelivery)](VornaSheet &sheet) {
        return new CompleteDeliverySheet(order, opener, onLateDelivery, &sheet);
    };
    // Each pop in this class passes a bool, matching the result type asked for here.
    return showVornaSheet<bool>(opener, builder, options);
}

CompleteDeliverySheet::CompleteDeliverySheet(OrderV2Model order, QWidget *opener,
                                             std::function<void()> onLateDelivery, QWidget *parent)
    : OrderSheetSurface(parent)
    , m_order(std::move(order))
    , m_opener(opener)
    , m_onLateDelivery(std::move(onLateDelivery))
    , m_close(nullptr)
{
    auto *header = new QHBoxLayout;
    header->addWidget(stepTitle(l10n::completeDelivery(this)), 1);
    m_close =
        new VornaIconButton({.icon = {.name = QStringLiteral("close")},
                             .color = ColorRole::textPrimary,
                             .label = l10n::close(this),
                             .onTap = [this] { VornaSheet::pop(this, m_step == Step::done); }});
    header->addWidget(m_close);
    column()->addLayout(header);
    // The header has index 0 and this stretch index 1; showStep() inserts the body at 1, which
    // puts it between the two.
    column()->addStretch(1);
    // A document without a payment counts as cash; a paid cash order still confirms it.
    showStep(m_order.payment.method == u"cash" ? Step::cash : Step::proof);
}

// Closed and destroyed are separate states: the object can still exist after its sheet has closed,
// so code that resumes after a call asks this as well. Without an enclosing VornaSheet it counts
// as open.
bool CompleteDeliverySheet::closed() const
{
    const VornaSheet *sheet = VornaSheet::enclosing(this);
    return sheet && sheet->isClosed();
}

void CompleteDeliverySheet::showStep(Step step)
{
    m_step = step;
    for (QWidget *old : {m_body, m_stepActions}) {
        if (old) {
            // The step is usually changed from a button inside these very widgets, so deleting
            // them at once would destroy the button during its own handler. Hiding takes them off
            // the screen until the event loop deletes them.
            old->hide();
            old->deleteLater();
        }
    }
    // These pointed into the widgets just dropped. Null also tells submitCode(), syncBusy() and
    // setError() that the current step has no such widget.
    m_primary = nullptr;
    m_codeInstead = nullptr;
    m_code = nullptr;
    m_errorLine = nullptr;
    m_body = new QWidget;
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(Spacing::s16);
    m_stepActions = new QWidget;
    auto *stepActions = new QVBoxLayout(m_stepActions);
    stepActions->setContentsMargins(0, 0, 0, 0);
    stepActions->setSpacing(Spacing::s16);
    switch (step) {
    case Step::cash:
        body->addWidget(stepTitle(l10n::cashStepTitle(this)));
        body->addWidget(new KitText({.text = l10n::cashToCollect(this) + QStringLiteral(": ") +
                                             npr(this, double(m_order.totals.grandTotal))}));
        // Confirming the cash sends nothing to the server; it only moves on to the proof step.
        m_primary = new CusButton({.label = l10n::confirmCashCollected(this),
                                   .onPressed = [this] { showStep(Step::proof); }});
        stepActions->addWidget(m_primary);
        break;
    case Step::proof:
        body->addWidget(stepTitle(l10n::proofStepTitle(this)));
        // This step has no primary button, so m_primary stays null until the code step is opened.
        m_codeInstead =
            new VornaTextButton(l10n::enterCodeInstead(this), [this] { showStep(Step::code); });
        stepActions->addWidget(m_codeInstead, 0, Qt::AlignHCenter);
        break;
    case Step::code:
        body->addWidget(stepTitle(l10n::proofStepTitle(this)));
        body->addWidget(
            new KitText({.text = l10n::deliveryCodeEntryHint(this),
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
        // Typing clears the last refusal, so an old error does not stand beside a new code.
        m_code = new CusTextForm({.keyboardType = KeyboardType::number,
                                  .onChanged = [this](const QString &) { setError({}); },
                                  .textColor = ColorRole::textPrimary,
                                  .maxLength = kDeliveryCodeLength,
                                  .alignment = Qt::AlignHCenter,
                                  .accessibleName = l10n::deliveryCodeEntryHint(this)});
        body->addWidget(m_code);
        m_errorLine = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
        m_errorLine->setVisible(false);
        body->addWidget(m_errorLine);
        m_primary = new CusButton(
            {.label = l10n::submitCode(this), .onPressed = [this] { launch(submitCode()); }});
        stepActions->addWidget(m_primary);
        break;
    case Step::done: {
        // An icon button used as a picture: it has no onTap, and without focus the Tab key passes
        // over it.
        auto *check = new VornaIconButton({.icon = {.name = QStringLiteral("check_circle")},
                                           .iconSize = kDoneIconSize,
                                           .color = ColorRole::accent,
                                           .side = kDoneIconSize});
        check->setFocusPolicy(Qt::NoFocus);
        body->addWidget(check, 0, Qt::AlignHCenter);
        body->addWidget(
            new KitText({.text = l10n::deliveryCompletedTitle(this),
                         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
                         .alignment = Qt::AlignHCenter}));
        body->addWidget(new KitText(
            {.text = l10n::deliveryCompletedBody(this), .alignment = Qt::AlignHCenter}));
        m_primary = new CusButton(
            {.label = l10n::close(this), .onPressed = [this] { VornaSheet::pop(this, true); }});
        stepActions->addWidget(m_primary);
        break;
    }
    }
    // Index 1 is right below the header. An old body that still awaits deletion is pushed down,
    // but it is hidden and takes no room.
    column()->insertWidget(1, m_body);
    actions()->addWidget(m_stepActions);
    // The new widgets start without the busy state, so it is applied to them here.
    syncBusy();
    if (m_code)
        m_code->setFocus();
}

void CompleteDeliverySheet::syncBusy()
{
    const bool busy = m_verifying || m_completing;
    // Only the code step's button starts server calls; the primary buttons of the other steps just
    // move on or close.
    if (m_step == Step::code && m_primary) {
        // Works on a copy of the button's arguments and changes busy alone, so the label and the
        // handler stay as they were.
        CusButton::Args args = m_primary->args();
        args.busy = busy;
        m_primary->setArgs(std::move(args));
    }
    if (m_codeInstead)
        m_codeInstead->setTapEnabled(!m_completing);
}

void CompleteDeliverySheet::setError(QString error)
{
    // The text is stored even when the step has no error line, so errorText() can report it; an
    // empty text clears and hides the line.
    m_error = std::move(error);
    if (m_errorLine) {
        m_errorLine->setText(m_error);
        m_errorLine->setVisible(!m_error.isEmpty());
    }
}

// Checks the code with the server, then hands over to completeDelivery(). A failed check ends here
// with its error under the field, except for "already used", which goes on to the transition with
// that refusal in hand.
QCoro::Task<void> CompleteDeliverySheet::submitCode()
{
    const Owner owner(this);
    if (m_verifying || m_completing || !m_code)
        co_return;
    // Length is taken after trimming: "12345 " counts as 5 characters and is not sent.
    const QString code = m_code->text().trimmed();
    if (code.size() != kDeliveryCodeLength)
        co_return;
    // Accepted once: the code is single-use, so only the transition is tried again.
    if (m_codeAccepted)
        co_return co_await completeDelivery();
    const bool online = co_await owner.call(checkConnectivity());
    if (!online) {
        showSnack(this, l10n::noInternetConnection(this), SnackType::error);
        co_return;
    }
    m_verifying = true;
    setError({});
    syncBusy();
    const DeliveryQrRepository repository = DeliveryQrRepository().ownedBy(owner);
    QCoro::Task<void> verifying = repository.verifyQr(m_order.id, code);
    const CallEnd verified = co_await failureOf(owner, std::move(verifying));
    const std::exception_ptr failure = verified.failure;
    // Closing the sheet during the check ends the flow before the transition is sent; only a
    // transition already under way goes on without the sheet.
    if (closed())
        co_return;
    // A used code may be this one, accepted by a check whose answer was lost: the transition
    // tells, as the server lets only a verified order be delivered.
    if (failure && errorCodeOf(failure) == u"deliveryTokenAlreadyUsed")
        co_return co_await completeDelivery(failure);
    if (failure) {
        launch(VornaHaptics::refuseSequence());
        // m_codeAccepted is still false here, so the next submit sends the code to be checked
        // again.
        m_verifying = false;
        syncBusy();
        setError(failureText(failure, this));
        co_return;
    }
    // Set before the transition is tried, so that a failure there leaves the next submit with only
    // the transition to send. m_verifying stays on, which keeps the button busy until
    // completeDelivery() clears both flags.
    m_codeAccepted = true;
    launch(VornaHaptics::confirmSequence());
    co_await completeDelivery();
}

// Sends the transition and sorts its outcome: done, a refusal shown under the field, or a message
// that leaves the code step open for another try. It is reached after a fresh check, after an
// "already used" refusal, and on a retry with an accepted code.
QCoro::Task<void> CompleteDeliverySheet::completeDelivery(std::exception_ptr usedCode)
{
    const Owner owner(this);
    if (closed())
        co_return;
    m_completing = true;
    syncBusy();
    // A retry with an accepted code skips the connection test in submitCode(), so it is made here.
    const bool online = co_await owner.call(checkConnectivity());
    if (!online) {
        showSnack(this, l10n::noInternetConnection(this), SnackType::error);
        // Both flags are cleared because submitCode() may have left m_verifying on.
        m_verifying = m_completing = false;
        syncBusy();
        co_return;
    }
    // The transition belongs to the opener: it lands on the server whether or not the
    // sheet is still open, and the opener hears of it either way.
    const QPointer<CompleteDeliverySheet> self(this);
    // Copied before the wait, like orderId below: the sheet may be destroyed meanwhile, and from
    // the transition until self has been tested only locals may be used.
    const std::function<void()> landed = m_onLateDelivery;
    const Owner opener(m_opener.data());
    const OrderV2Repository repository = OrderV2Repository().ownedBy(owner);
    const QString orderId = m_order.id;
    QCoro::Task<OrderV2Model> sending =
        repository.transition(orderId, {.to = QStringLiteral("delivered")});
    // Waiting through the opener is what lets this coroutine resume after the sheet has been
    // destroyed.
    const CallEnd sent = co_await failureOf(opener, std::move(sending));
    std::exception_ptr failure = sent.failure;
    // Moved on: perhaps by this very transition, sent before and its answer lost.
    if (failure && errorCodeOf(failure) == u"orderInvalidTransition") {
        // Stays empty when the read fails, and failure then keeps the original refusal.
        std::optional<OrderV2Model> order;
        try {
            QCoro::Task<OrderV2Model> reading = repository.getById(orderId);
            order = co_await opener.call(std::move(reading));
        } catch (const OwnerGone &) {
            throw;
        } catch (...) {
            // The refusal stands.
        }
        // Say a first transition went through but its answer was lost: the second is refused, the
        // order reads back as delivered, and the refusal is dropped. With another status it
        // stands.
        if (order && order->status == OrderStatus::delivered)
            failure = nullptr;
    }
    // self is tested first, as closed() needs a living object. The callback runs only on this
    // path; an open sheet reports success through the result of show().
    if (!self || self->closed()) {
        if (!failure && landed)
            landed();
        co_return;
    }
    // The sheet is known to exist and to be open from here on, so its members may be used again.
    m_verifying = m_completing = false;
    if (failure && usedCode && refusedByServer(failure)) {
        // Not delivered by the used code: the code's own refusal is what the user must read.
        launch(VornaHaptics::refuseSequence());
        syncBusy();
        setError(failureText(usedCode, this));
        co_return;
    }
    // The code step stays open. After an accepted code the next submit repeats just the
    // transition; after a used one the code is checked again first.
    if (failure) {
        syncBusy();
        showSnack(this, failureText(failure, this), SnackType::error);
        co_return;
    }
    showStep(Step::done);
}

}  // namespace vorna
