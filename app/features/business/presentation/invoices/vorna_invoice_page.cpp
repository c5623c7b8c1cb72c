/*
 * Shows one invoice and lets the dealer pay it or check a payment. The buttons and the window's
 * return call the cubit, and its states come back through showState(), which rebuilds the rows if
 * the invoice changed, updates the buttons and reports a new outcome once. Opening the checkout is
 * itself such an outcome: pay() leads to a state with the address, and report() starts
 * openCheckout(). The cubit belongs to the page and is closed with it.
 */
#include "vorna_invoice_page.h"

#include "invoice_look.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/label_value_row.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/openers/url_launcher.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/widget/kit/window_lifecycle.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kInvoicePagePadding = 16;
constexpr qreal kInvoicePageCardRadius = 12;

QString invoiceDueLine(const QWidget *context, const QDateTime &due)
{
    return l10n::vornaInvoiceDueOn(context, formatInKathmandu(due, QStringLiteral("yMMMd")));
}

}  // namespace

VornaInvoicePage::VornaInvoicePage(std::unique_ptr<VornaInvoicePayCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_lifecycle(new WindowLifecycle(this))
    , m_card(new RoundedPanel({.radius = kInvoicePageCardRadius,
                               .fill = [](const VornaTheme &t) { return t.surface; }}))
    , m_rows(new QVBoxLayout(m_card))
    , m_pay(new CusButton({.labelKey = &l10n::vornaInvoicePayEsewa,
                           .glyph = {QStringLiteral("account_balance_wallet")},
                           .onPressed = [this] { launch(m_cubit->pay()); },
                           .color = ColorRole::esewaGreen}))
    , m_check(new CusButton({.labelKey = &l10n::vornaInvoiceCheckPayment,
                             .glyph = {QStringLiteral("refresh")},
                             .variant = CusButtonVariant::link,
                             .onPressed = [this] { launch(m_cubit->check()); }}))
{
    m_rows->setContentsMargins(kInvoicePagePadding, kInvoicePagePadding, kInvoicePagePadding,
                               kInvoicePagePadding);
    m_rows->setSpacing(8);
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kInvoicePagePadding, kInvoicePagePadding, kInvoicePagePadding,
                               kInvoicePagePadding);
    column->setSpacing(12);
    column->addWidget(m_card);
    column->addWidget(m_pay);
    column->addWidget(m_check, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Read once, so the title keeps the period the page was opened with, even if a later state
    // brings a changed invoice.
    const QString period = m_cubit->state().invoice.billingPeriod;
    auto *bar = new VornaAppBar(
        TextKey([period](const QWidget *c) { return invoicePeriodLabel(c, period); }), this);
    auto *frame = new VornaScaffold({.appBar = bar, .body = VornaScaffold::scrollingBody(content)},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The browser took the focus; the window's return is the dealer coming back.
    connect(m_lifecycle, &WindowLifecycle::activeChanged, this, [this](bool active) {
        if (active)
            m_cubit->returned();
    });
    // A second way into returned(). Since the window also becomes active after any ordinary switch
    // between windows, that call has to bear being made repeatedly and with no payment under way.
    connect(m_lifecycle, &WindowLifecycle::resumed, this, [this] { m_cubit->returned(); });
    m_subscription =
        m_cubit->listen([this](const VornaInvoicePayState &state) { showState(state); });
    // Draws the current state at once, without waiting for a change.
    showState(m_cubit->state());
    // The rows take their styles from the theme in force.
    onAppearanceChange(this, [this] { buildCard(m_cubit->state().invoice); });
}

// The order keeps callbacks away from a page that is half gone. The lifecycle object is a child
// and is deleted by the base class after the members, so a late signal would reach a destroyed
// cubit; it is disconnected first. Then the subscription is dropped, so closing the cubit no
// longer calls showState().
VornaInvoicePage::~VornaInvoicePage()
{
    m_lifecycle->disconnect(this);
    m_subscription = {};
    m_cubit->close();
}

void VornaInvoicePage::showState(const VornaInvoicePayState &state)
{
    // A state that differs only in busy or step leaves the rows and their widgets in place.
    if (m_shownInvoice != state.invoice) {
        m_shownInvoice = state.invoice;
        buildCard(state.invoice);
    }
    const bool payable = state.invoice.canPay();
    m_pay->setVisible(payable);
    m_check->setVisible(payable);
    // Changed on a copy of the present arguments, which keeps the label and the handler from the
    // constructor. Pay carries the busy mark whatever made the state busy; the check button is
    // merely disabled.
    CusButton::Args pay = m_pay->args();
    pay.busy = state.busy;
    pay.disabled = state.busy;
    m_pay->setArgs(std::move(pay));
    CusButton::Args check = m_check->args();
    check.disabled = state.busy;
    m_check->setArgs(std::move(check));
    // The step tells a new outcome from a state sent again. Two checks that both end in notYet, at
    // steps 3 and 4, give two messages, while a further state at step 4 gives none. It is stored
    // before report(), so a state arriving during the report does not repeat it.
    if (state.step != m_reportedStep) {
        m_reportedStep = state.step;
        report(state);
    }
}

// Throws away all rows and builds them again from the invoice. Styles of the label and value rows
// are taken as finished values from the theme, which is why a change of appearance has to come
// through here too.
void VornaInvoicePage::buildCard(const VornaInvoiceModel &invoice)
{
    // takeAt() hands over the layout item but not its widget, so both are disposed of.
    // deleteLater() lets a widget finish an event it may be in the middle of; until then it would
    // still be seen over the new rows, so it is hidden first.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Both pointed into the rows just removed. They are set again only for an invoice that can be
    // paid, and m_due only if there is a due date, so code using them has to allow for null.
    m_toPay = nullptr;
    m_due = nullptr;
    const auto secondaryLabel = [this] { return smRegular(VornaTheme::of(this).textSecondary); };
    const auto primaryValue = [this] { return smSemibold(VornaTheme::of(this).textPrimary); };
    const auto addRow = [&](TextKey label, TextKey value) {
        auto *row = new LabelValueRow({.labelKey = std::move(label),
                                       .valueKey = std::move(value),
                                       .labelStyle = secondaryLabel(),
                                       .valueStyle = primaryValue()});
        m_rows->addWidget(row);
    };
    // The amount is stored and formatted when the text is read, so the row can follow a change of
    // language.
    const auto money = [](double amount) {
        return TextKey([amount](const QWidget *c) { return npr(c, amount); });
    };

    // The invoice number whole: its state goes under it where both do not fit.
    auto *number = new KitText(
        {.text = invoice.invoiceNumber, .style = [](const VornaTheme &t) { return smSemibold(t.textSecondary); }});
    m_chip = new InvoiceStateChip;
    m_chip->setInvoice(invoice);
    m_rows->addWidget(new FitRow({.lead = number, .trail = m_chip, .whole = {number}}));

    // A whole count is shown without decimals, anything else with two: 12 gives "12" and 12.5
    // gives "12.50".
    const double orders = invoice.orderCount;
    addRow(&l10n::dashOrders,
           [orders](const QWidget *) { return QString::number(orders, 'f', orders == qint64(orders) ? 0 : 2); });
    addRow(&l10n::dashFees, money(invoice.grossFees));
    // Rows with a zero amount are left out from here on, apart from the amount due. The waived sum
    // is taken as a positive number and gets its minus sign here, while adjustments and the
    // previous balance go to npr() with the sign they have.
    if (invoice.trialWaived != 0) {
        const double waived = invoice.trialWaived;
        addRow(&l10n::vornaInvoiceTrial, [waived](const QWidget *c) -> QString {
            return QStringLiteral("\u2212 ") + npr(c, waived);
        });
    }
    if (invoice.adjustments != 0)
        addRow(&l10n::vornaInvoiceAdjustments, money(invoice.adjustments));
    if (invoice.previousBalance != 0)
        addRow(&l10n::vornaInvoicePrevious, money(invoice.previousBalance));
    m_rows->addWidget(new KitDivider);
    addRow(&l10n::adminInvoiceAmountDueLbl, money(invoice.amountDue));
    if (invoice.paidAmount != 0)
        addRow(&l10n::vornaInvoiceStatePaid, money(invoice.paidAmount));
    // Without anything to pay the card ends here, with no sum to pay and no due line.
    if (!invoice.canPay())
        return;
    auto *toPay = new QWidget;
    auto *toPayRow = new QHBoxLayout(toPay);
    toPayRow->setContentsMargins(0, 4, 0, 0);
    toPayRow->addWidget(new KitText({.key = &l10n::vornaInvoiceToPay,
                                     .style = [](const VornaTheme &t) {
                                         return mdSemibold(t.textPrimary);
                                     }}),
                        1);
    const double balance = invoice.balance();
    m_toPay = new KitText({.key = [balance](const QWidget *c) { return npr(c, balance); },
                           .style = [](const VornaTheme &t) { return mdSemibold(t.primaryOnSurface); },
                           .alignment = Qt::AlignRight});
    toPayRow->addWidget(m_toPay);
    m_rows->addWidget(toPay);
    if (invoice.dueAt) {
        const QDateTime due = *invoice.dueAt;
        // Settled when the card is built: the colour changes with the next rebuild, not at the
        // moment the date passes.
        const bool overdue = invoice.isOverdue();
        m_due = new KitText({.key = [due](const QWidget *c) { return invoiceDueLine(c, due); },
                             .style = [overdue](const VornaTheme &t) {
                                 return xsRegular(overdue ? t.danger : t.textSecondary);
                             }});
        m_rows->addWidget(m_due);
    }
}

void VornaInvoicePage::report(const VornaInvoicePayState &state)
{
    switch (state.outcome) {
    case VornaPayOutcome::none:
        return;
    case VornaPayOutcome::opened:
        // The address is optional; an opened outcome without one does nothing.
        if (state.checkoutUrl)
            launch(openCheckout(*state.checkoutUrl));
        return;
    case VornaPayOutcome::paid:
        showSnack(this, l10n::vornaInvoicePaidMsg(this), SnackType::success);
        return;
    case VornaPayOutcome::notYet:
        showSnack(this, l10n::vornaInvoiceNotYetMsg(this), SnackType::info);
        return;
    case VornaPayOutcome::failed: {
        // A failure without a code is treated as an empty code and goes through messageCode() like
        // the rest. "forbidden" is the one code with wording of its own here.
        const QString code = state.errorCode.value_or(QString());
        showSnack(this,
                  code == QLatin1String("forbidden") ? l10n::vornaInvoiceOwnerOnly(this)
                                                      : messageCode(code, this),
                  SnackType::error);
        return;
    }
    }
}

// The address is taken by value, so the coroutine holds its own copy; the state it came from may
// be replaced while the browser is being opened.
QCoro::Task<void> VornaInvoicePage::openCheckout(QString url)
{
    const Owner owner(this);
    UrlLauncher launcher;
    // https is the one scheme passed to the launcher for this link.
    const LinkScope checkout{.schemes = {QStringLiteral("https")}};
    co_await owner.call(launcher.openInAppBrowser(this, std::move(url), checkout));
}

}  // namespace vorna
