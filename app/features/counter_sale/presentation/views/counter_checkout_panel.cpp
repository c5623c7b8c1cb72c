/*
 * Lays out the till's checkout once in the constructor and refills it in refresh. Fields, switches
 * and segments write to the page's form, and the cart's buttons write to the cubit; when the page
 * emits checkoutChanged, refresh reads the state and the form back into the widgets.
 * counterCheckout supplies the payment mode, the parsed amounts and whether the main button is
 * enabled, so the code here decides what is shown and in which words. The panel keeps no copy of
 * the sale, which lets more than one panel show the same page.
 */
#include "counter_checkout_panel.h"

#include "counter_cart_lines.h"
#include "counter_checkout_rules.h"
#include "counter_sale_page.h"
#include "counter_total_row.h"

#include "features/counter_sale/presentation/cubit/counter_sale_cubit.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_text_button.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// counterCheckout compares the payment with its own literals "credit" and "lend", so a change here
// has to be made there too.
const QString kPayCash = QStringLiteral("cash");
const QString kPayKhata = QStringLiteral("credit");
const QString kPayLend = QStringLiteral("lend");

KitText *note(std::function<TextStyle(const VornaTheme &)> style)
{
    return new KitText({.style = std::move(style)});
}

TextStyle noteStyle(const VornaTheme &theme)
{
    return smRegular(theme.textSecondary);
}

TextStyle errorNoteStyle(const VornaTheme &theme)
{
    return smMedium(theme.danger);
}

// Leaves a field alone when it already shows the form's text, so a refresh during typing does not
// rewrite the field being typed in.
void setFieldText(CusTextForm *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

// A switch with its text and the line under it.
QWidget *switchRow(CusAdaptiveSwitch *toggle, KitText *text, KitText *sub)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(text);
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

// The page is held by reference and must outlive the panel. The widgets of the three payment
// choices are created here together, in their order from top to bottom; refresh then shows and
// hides them.
CounterCheckoutPanel::CounterCheckoutPanel(CounterSalePage &page, QWidget *parent,
                                           QBoxLayout *mainButtonSlot)
    : QWidget(parent)
    , m_page(page)
{
    CounterSaleCubit &cubit = page.cubit();
    auto *column = new QVBoxLayout(this);
    // In a sheet the sheet's body holds the margins, round the panel and its main button.
    if (!mainButtonSlot)
        column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    else
        column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);

    m_cart = new CounterCartLines([&cubit](const QString &brandId, const QString &kind,
                                           qint64 qty) { cubit.setQty(brandId, kind, qty); });
    column->addWidget(m_cart);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    m_total = new CounterTotalRow;
    column->addWidget(m_total);

    m_heading = new KitText(
        {.style = [](const VornaTheme &theme) { return mdSemibold(theme.textPrimary); }});
    column->addWidget(m_heading);
    // The phone goes through onPhoneChanged, while the other text fields write straight into the
    // form with editForm.
    m_phone =
        new CusTextForm({.keyboardType = KeyboardType::phone,
                         .onChanged = [this](const QString &text) { m_page.onPhoneChanged(text); },
                         .textColor = ColorRole::textPrimary});
    column->addWidget(m_phone);
    m_known = note(noteStyle);
    column->addWidget(m_known);
    m_lentRow = new QWidget;
    auto *lent = new QHBoxLayout(m_lentRow);
    lent->setContentsMargins(0, 0, 0, 0);
    lent->setSpacing(Spacing::s8);
    lent->addWidget(new KitGlyph({.name = QStringLiteral("propane_tank")}, IconSize::s20,
                                 ColorRole::primaryOnSurface),
                    0, Qt::AlignVCenter);
    m_lentText = note([](const VornaTheme &theme) { return smMedium(theme.textPrimary); });
    lent->addWidget(m_lentText, 1);
    m_takeBack = new VornaTextButton(QString(), [this] { launch(m_page.openLentAccount()); });
    m_takeBack->setObjectName(QStringLiteral("counterTakeBack"));
    lent->addWidget(m_takeBack);
    column->addWidget(m_lentRow);
    m_name = new CusTextForm({.keyboardType = KeyboardType::name,
                              .onChanged =
                                  [this](const QString &text) {
                                      m_page.editForm(
                                          [&](CounterCheckoutForm &form) { form.name = text; });
                                  },
                              .textColor = ColorRole::textPrimary});
    column->addWidget(m_name);
    m_address = new CusTextForm(
        {.onChanged =
             [this](const QString &text) {
                 m_page.editForm([&](CounterCheckoutForm &form) { form.address = text; });
             },
         .textColor = ColorRole::textPrimary});
    column->addWidget(m_address);

    auto *segments = new QHBoxLayout;
    segments->setSpacing(Spacing::s8);
    // Makes one payment button; inside this constructor the name hides the member function
    // segment. The handler keeps its own copy of payment and writes it to the form, while the
    // checked look is set in refresh.
    const auto segment = [this, segments](const QString &payment) {
        auto *button = new CusButton(
            {.variant = CusButtonVariant::toggle,
             .onPressed =
                 [this, payment] {
                     m_page.editForm([&](CounterCheckoutForm &form) { form.payment = payment; });
                 },
             .color = ColorRole::primaryOnSurface});
        segments->addWidget(button, 1);
        return button;
    };
    m_cashSegment = segment(kPayCash);
    m_khataSegment = segment(kPayKhata);
    m_lendSegment = segment(kPayLend);
    column->addLayout(segments);

    // The deposit and the cash received stay in the form as typed text. counterCheckout turns them
    // into numbers, which lets it tell an empty field from a typed 0.
    m_deposit = new CusTextForm(
        {.keyboardType = KeyboardType::number,
         .onChanged =
             [this](const QString &text) {
                 m_page.editForm([&](CounterCheckoutForm &form) { form.deposit = text; });
             },
         .textColor = ColorRole::textPrimary,
         .digitsOnly = true});
    m_deposit->setObjectName(QStringLiteral("counterLendDeposit"));
    column->addWidget(m_deposit);
    m_gasOnKhata = new CusAdaptiveSwitch(false, [this](bool on) {
        m_page.editForm([&](CounterCheckoutForm &form) { form.gasOnKhata = on; });
    });
    m_gasText = note([](const VornaTheme &theme) { return smMedium(theme.textPrimary); });
    m_gasSub = note(noteStyle);
    m_gasRow = switchRow(m_gasOnKhata, m_gasText, m_gasSub);
    column->addWidget(m_gasRow);
    m_lendNote = note(noteStyle);
    column->addWidget(m_lendNote);

    m_cash = new CusTextForm(
        {.keyboardType = KeyboardType::number,
         .onChanged =
             [this](const QString &text) {
                 m_page.editForm([&](CounterCheckoutForm &form) { form.cashReceived = text; });
             },
         .textColor = ColorRole::textPrimary,
         .digitsOnly = true});
    m_cash->setObjectName(QStringLiteral("counterCashReceived"));
    column->addWidget(m_cash);
    m_changeNote = note(noteStyle);
    column->addWidget(m_changeNote);
    m_khataNote = note(noteStyle);
    column->addWidget(m_khataNote);
    m_beemaNote = note(noteStyle);
    column->addWidget(m_beemaNote);
    m_handedOver = new CusAdaptiveSwitch(true, [this](bool on) {
        m_page.editForm([&](CounterCheckoutForm &form) { form.handedOver = on; });
    });
    m_handedText = note([](const VornaTheme &theme) { return smMedium(theme.textPrimary); });
    m_handedSub = note(noteStyle);
    m_handedRow = switchRow(m_handedOver, m_handedText, m_handedSub);
    column->addWidget(m_handedRow);
    // The enclosing sheet is looked up at the press, since the panel may get its parent after
    // construction. The QPointer turns null if that sheet is deleted.
    m_main = new CusButton({.onPressed = [this] {
        launch(m_page.charge(QPointer<VornaSheet>(VornaSheet::enclosing(this))));
    }});
    // In a slot the button belongs to the widget around that layout, not to the panel. refresh
    // keeps writing to m_main, so that widget has to last as long as the panel.
    if (mainButtonSlot)
        mainButtonSlot->addWidget(m_main);
    else
        column->addWidget(m_main);
    column->addStretch(1);

    connect(&m_page, &CounterSalePage::checkoutChanged, this, &CounterCheckoutPanel::refresh);
    // A parent given to the constructor raises no ParentChange that event() could catch, so the
    // first fill is done here; without a parent it waits for event().
    if (parent)
        refresh();
}

// Taking the panel out of its parent sends ParentChange as well; parentWidget() is null then and
// the refresh is skipped.
bool CounterCheckoutPanel::event(QEvent *event)
{
    // The texts are read where the panel is placed: they need the localizations above it.
    if (event->type() == QEvent::ParentChange && parentWidget())
        refresh();
    return QWidget::event(event);
}

void CounterCheckoutPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

// A string other than "credit" or "lend" gives the cash segment, the same fallback refresh uses.
CusButton *CounterCheckoutPanel::segment(const QString &payment) const
{
    if (payment == kPayKhata)
        return m_khataSegment;
    if (payment == kPayLend)
        return m_lendSegment;
    return m_cashSegment;
}

QStringList CounterCheckoutPanel::notes() const
{
    QStringList texts;
    for (KitText *text :
         {m_known, m_lentText, m_lendNote, m_changeNote, m_khataNote, m_beemaNote}) {
        // isVisibleTo asks whether the text would show if the panel were shown, so this works
        // before the panel is on screen. Hidden parents in between count too: m_lentText drops out
        // when m_lentRow is hidden.
        if (text->isVisibleTo(this))
            texts << text->text();
    }
    return texts;
}

// Copies the page's state and form into the widgets; without a loaded state they stay as they
// were. Labels are set again on each run, which is how a language change reaches them.
void CounterCheckoutPanel::refresh()
{
    const CounterSaleLoaded *state = m_page.cubit().loaded();
    if (!state)
        return;
    const CounterCheckoutForm &form = m_page.form();
    const bool scanned = m_page.walkInCode().has_value();
    const CounterCheckout checkout = counterCheckout(*state, {.payment = form.payment,
                                                              .hasWalkInCode = scanned,
                                                              .canLend = m_page.canLend(),
                                                              .phone = form.phone,
                                                              .cashReceived = form.cashReceived,
                                                              .deposit = form.deposit});
    // The form holds the chosen payment, these flags the one that applies. With "lend" chosen and
    // a code then scanned, lendMode and khata are both false, so cash is true and the cash field
    // shows while the form still says "lend".
    const bool lendMode = checkout.lendMode;
    const bool cash = !checkout.khata && !lendMode;

    m_cart->setState(*state);
    m_total->setState(*state);
    m_heading->setText(scanned ? l10n::counterScannedCustomer(this) : l10n::counterWalkIn(this));

    m_phone->setVisible(!scanned);
    m_phone->setLabel(l10n::counterAddPhone(this));
    m_phone->setHint(l10n::customerPhoneHint(this));
    setFieldText(m_phone, form.phone);
    m_known->setVisible(!scanned && form.knownCustomer);
    m_known->setText(l10n::walkInKnownCustomer(this));
    m_lentRow->setVisible(!scanned && form.lentAccount.has_value());
    if (form.lentAccount)
        m_lentText->setText(l10n::counterHasLent(this, form.lentAccount->lentOut));
    m_takeBack->setLabel(l10n::lendReturnBtn(this));
    m_name->setVisible(!scanned);
    m_name->setLabel(l10n::customerNameLbl(this));
    setFieldText(m_name, form.name);
    m_address->setLabel(l10n::walkInAddressLbl(this));
    setFieldText(m_address, form.address);

    // Starting from the button's current args keeps its variant, colour and handler.
    const auto setSegment = [](CusButton *button, const QString &label, bool checked) {
        CusButton::Args args = button->args();
        args.label = label;
        args.checked = checked;
        button->setArgs(std::move(args));
    };
    // khata and lendMode need different payment strings and cash is what remains, so exactly one
    // segment is checked.
    setSegment(m_cashSegment, l10n::counterPayCash(this), cash);
    setSegment(m_khataSegment, l10n::counterPayKhata(this), !lendMode && checkout.khata);
    setSegment(m_lendSegment, l10n::counterPayLend(this), lendMode);
    m_lendSegment->setVisible(!scanned && m_page.canLend());

    const QString rupees = l10n::rs(this);
    m_deposit->setVisible(lendMode);
    m_deposit->setLabel(l10n::lendDepositTakenLbl(this));
    m_deposit->setPrefixIcon(rupees);
    setFieldText(m_deposit, form.deposit);
    m_gasRow->setVisible(lendMode);
    m_gasOnKhata->setValue(form.gasOnKhata);
    m_gasText->setText(l10n::counterLendGasOnKhata(this));
    m_gasSub->setText(l10n::counterLendGasOnKhataSub(this));
    m_lendNote->setVisible(false);
    if (lendMode) {
        const bool unlendable = state->hasUnlendable();
        // One reason shows at a time, and lines that cannot be lent come before a missing phone.
        // The style is set with the text, so the danger colour goes away with its message.
        m_lendNote->setArgs({.text = unlendable               ? l10n::counterLendNoHalf(this)
                                     : !checkout.phoneGiven() ? l10n::counterLendNeedsPhone(this)
                                                              : QString(),
                             .style = unlendable ? errorNoteStyle : noteStyle});
        // With lendable lines, a phone and a quote, the note gives the sum to take now: a deposit
        // of 2000 and gas at 1500 make 3500, or 2000 when the gas goes on khata. A missing deposit
        // or gas price counts as 0. Without a grand total the text stays empty and the note
        // hidden.
        if (!unlendable && checkout.phoneGiven() && checkout.grandTotal) {
            const qint64 now = checkout.deposit.value_or(0) +
                               (form.gasOnKhata ? 0 : state->lendGasPrice().value_or(0));
            m_lendNote->setText(l10n::counterCollectNow(this, npr(this, double(now))));
        }
        m_lendNote->setVisible(!m_lendNote->text().isEmpty());
    }

    m_cash->setVisible(cash);
    m_cash->setLabel(l10n::counterCashReceived(this));
    m_cash->setPrefixIcon(rupees);
    setFieldText(m_cash, form.cashReceived);
    m_changeNote->setVisible(cash && checkout.received && checkout.grandTotal);
    if (cash && checkout.received && checkout.grandTotal) {
        // For a total of 850, 1000 received leaves 150 as change, and 800 gives -50, shown as
        // short by 50. An exact sum shows a change of 0. A shortfall is just a note: mainEnabled
        // does not look at the cash received.
        const qint64 difference = *checkout.received - *checkout.grandTotal;
        if (difference < 0)
            m_changeNote->setArgs(
                {.text = l10n::counterShortBy(this, npr(this, double(-difference))),
                 .style = errorNoteStyle});
        else
            m_changeNote->setArgs(
                {.text = l10n::counterChange(this) + QStringLiteral(": ") +
                         npr(this, double(difference)),
                 .style = [this](const VornaTheme &) { return smMedium(successColor(this)); }});
    }
    // Matches the case where counterCheckout disables khata for lack of a phone; a scanned
    // customer needs none.
    m_khataNote->setVisible(checkout.khata && !lendMode && !scanned && !checkout.phoneGiven());
    m_khataNote->setText(l10n::counterKhataNeedsPhone(this));
    m_beemaNote->setVisible(state->hasNewCylinder() && !lendMode);
    m_beemaNote->setText(l10n::counterNeedsBeema(this));
    m_handedRow->setVisible(!lendMode);
    m_handedOver->setValue(form.handedOver);
    m_handedText->setText(l10n::walkInHandedOver(this));
    m_handedSub->setText(l10n::walkInHandedOverSub(this));

    // Before a quote arrives the charge label shows 0 and the button is disabled, as mainEnabled
    // needs a quote. During a save it is both busy and disabled.
    CusButton::Args main = m_main->args();
    main.label =
        lendMode ? l10n::counterLendBtn(this, state->itemCount())
                 : l10n::counterCharge(this, npr(this, double(checkout.grandTotal.value_or(0))));
    main.busy = state->saving;
    main.disabled = !checkout.mainEnabled;
    m_main->setArgs(std::move(main));
}

}  // namespace vorna
