/*
 * Runs one form in three modes: lending cylinders, taking them back, and keeping their deposit.
 * The constructor builds the column for the mode, then gets its brands either from the stock
 * ledger, asynchronously, or at once from the list passed in. showOptions() turns them into
 * stepper rows; each step goes through setQuantity(), which clamps the count, refreshes the
 * suggested deposit and has showSuggestions() redraw counts, button states and gas. Counts live in
 * m_quantities by brand id, apart from the widgets, so rebuilding the rows keeps them. save()
 * checks the input and closes the sheet with a LendAnswer; the account itself is not written here.
 */
#include "lend_cylinders_sheet.h"

#include "features/stock/api/stock_repository.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/flow_row.h"
#include "core/frame/section_label.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/api_exception.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kLendFlameSize = 48;

// The return after the switch is reached only by a value outside the enumerators, which is then
// treated as lending. lendDepositLabel() and kindOf() fall back the same way, so the three stay
// consistent.
TextKey lendTitle(LendSheetMode mode)
{
    switch (mode) {
    case LendSheetMode::lend:
        return &l10n::lendBtn;
    case LendSheetMode::takeBack:
        return &l10n::lendReturnTitle;
    case LendSheetMode::keep:
        return &l10n::lendKeepTitle;
    }
    return &l10n::lendBtn;
}

TextKey lendDepositLabel(LendSheetMode mode)
{
    switch (mode) {
    case LendSheetMode::lend:
        return &l10n::lendDepositTakenLbl;
    case LendSheetMode::takeBack:
        return &l10n::lendDepositRefundLbl;
    case LendSheetMode::keep:
        return &l10n::lendDepositKeptLbl;
    }
    return &l10n::lendDepositTakenLbl;
}

// Captures the label function rather than its text, so the word is looked up afresh each time the
// key is read. A count of 12 gives the label, a space and 12.
TextKey countedLabel(QString (*label)(const QWidget *), qint64 count)
{
    return [label, count](const QWidget *context) -> QString {
        return label(context) + u' ' + QString::number(count);
    };
}

// The label becomes the field's accessible name only; the constructor adds the visible heading
// separately. Prefix and name are set inside followLanguage() because both are translated texts.
CusTextForm *lendMoneyField(TextKey label, KeyboardType keyboard, bool rupees,
                            std::function<void(const QString &)> onChanged = {})
{
    auto *field = new CusTextForm({.keyboardType = keyboard,
                                   .onChanged = std::move(onChanged),
                                   .textColor = ColorRole::textPrimary});
    followLanguage(field, [field, label, rupees] {
        if (rupees)
            field->setPrefixIcon(l10n::rs(field) + u' ');
        field->setAccessibleName(label.read(field).value_or(QString()));
    });
    return field;
}

}  // namespace

// Members are initialised in the order the class declares them, so m_args has taken over args
// before any widget is made. Later initialisers must read m_args, as args has been moved from, and
// m_args must stay declared ahead of m_deposit, whose label depends on the mode.
LendCylindersSheet::LendCylindersSheet(Args args, QWidget *parent)
    : VornaSheetBody({.spacing = Spacing::s12}, parent)
    , m_args(std::move(args))
    , m_flame(new IgnitingFlame(kLendFlameSize))
    , m_nothingOut(
          new KitText({.key = &l10n::lendNothingOut,
                       .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_optionsLabel(new SectionLabel(&l10n::ledgerQtyPerBrandLbl))
    , m_optionLines(new QWidget)
    , m_deposit(lendMoneyField(lendDepositLabel(m_args.mode), KeyboardType::number, true,
                               [this](const QString &) { m_depositEdited = true; }))
    , m_remark(lendMoneyField(&l10n::stockRemarkLbl, KeyboardType::text, false))
    , m_error(new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::danger}}))
    , m_save(new CusButton({.labelKey = &l10n::stockSaveBtn, .onPressed = [this] { save(); }}))
{
    const LendSheetMode mode = m_args.mode;
    QVBoxLayout *column = this->column();
    column->addWidget(new KitText(
        {.key = lendTitle(mode), .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    if (mode == LendSheetMode::keep)
        column->addWidget(
            new KitText({.key = &l10n::lendKeepSub,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    if (mode == LendSheetMode::takeBack) {
        column->addWidget(new SectionLabel(&l10n::lendComingBackAsLbl));
        auto *chips = new FlowRow(Spacing::s8);
        const std::pair<const char *, QString (*)(const QWidget *)> returns[] = {
            {"empty", &l10n::stockEmptyLbl}, {"full", &l10n::stockFullLbl}};
        // Index 0 is "empty" and index 1 is "full"; showReturnType() and callers of returnChip()
        // depend on this order.
        for (int index = 0; index < 2; ++index) {
            const QString type = QString::fromLatin1(returns[index].first);
            // The value the chip passes is ignored. A tap sets m_returnType and both chips are
            // redrawn from it, so tapping the chosen chip again cannot leave the pair without a
            // choice.
            m_returnChips[index] = new CusFilterChip(QString(), false, [this, type](bool) {
                m_returnType = type;
                showReturnType();
            });
            followLanguage(m_returnChips[index],
                           [chip = m_returnChips[index], label = returns[index].second] {
                               chip->setLabel(label(chip));
                           });
            chips->add(m_returnChips[index]);
        }
        column->addWidget(chips);
        // Has to come after the loop, since it dereferences both chips.
        showReturnType();
    }
    column->addWidget(m_flame, 0, Qt::AlignHCenter);
    column->addWidget(m_nothingOut);
    column->addWidget(m_optionsLabel);
    // showOptions() fetches this layout back through m_optionLines->layout(), so it must be
    // installed before the first call.
    auto *lines = new QVBoxLayout(m_optionLines);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(Spacing::s8);
    column->addWidget(m_optionLines);

    column->addWidget(new SectionLabel(lendDepositLabel(mode)));
    m_deposit->setObjectName(QStringLiteral("lendDepositField"));
    m_deposit->setHint(QStringLiteral("0"));
    column->addWidget(m_deposit);
    // The deposit held is the upper limit save() puts on a refund or a kept deposit, so it is
    // shown beside the field in those modes.
    if (mode != LendSheetMode::lend && m_args.depositHeld > 0) {
        const qint64 held = m_args.depositHeld;
        column->addWidget(
            new KitText({.key = [held](const QWidget *context) -> QString {
                             return l10n::lendDepositHeldLbl(context) + QStringLiteral(": ") +
                                    npr(context, double(held));
                         },
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    }
    if (mode == LendSheetMode::lend) {
        column->addWidget(new SectionLabel(&l10n::lendGasOnAccountLbl));
        m_gas = lendMoneyField(&l10n::lendGasOnAccountLbl, KeyboardType::number, true);
        followLanguage(m_gas, [gas = m_gas] { gas->setHint(l10n::lendGasOnAccountHint(gas)); });
        column->addWidget(m_gas);
        // Created without label or action; showSuggestions() supplies both, or hides the button
        // when there is no gas to suggest. Outside lending the pointer stays null, as does m_gas.
        m_gasSuggestion = new CusButton({});
        column->addWidget(m_gasSuggestion, 0, Qt::AlignLeft);
    }
    column->addWidget(new SectionLabel(&l10n::stockRemarkLbl));
    followLanguage(m_remark, [remark = m_remark] { remark->setHint(l10n::stockRemarkPh(remark)); });
    column->addWidget(m_remark);
    m_error->hide();
    actions()->addWidget(m_error);
    actions()->addWidget(m_save);

    // Only lending has to wait for a request. The other modes already have their brands in
    // m_args.lent, so loading ends here and the rows are ready for the first showOptions().
    if (mode == LendSheetMode::lend) {
        launch(loadStockBrands());
    } else {
        m_loading = false;
        optionsFromLent();
    }
    showOptions();
}

QCoro::Task<std::optional<LendAnswer>> LendCylindersSheet::show(QWidget *context, Args args)
{
    // The builder keeps its own copy of the arguments and hands the sheet another, so the sheet
    // does not depend on the caller's data staying alive. The LendAnswer the task yields is the
    // one save() pops.
    const VornaSheetBuilder body = [args = std::move(args)](VornaSheet &sheet) {
        return new LendCylindersSheet(args, &sheet);
    };
    return showVornaSheet<LendAnswer>(
        context, body, {.backgroundColor = ColorRole::transparent, .isScrollControlled = true});
}

// These strings go out as LendAnswer::kind, so they are data values and not texts to translate.
QString LendCylindersSheet::kindOf(LendSheetMode mode)
{
    switch (mode) {
    case LendSheetMode::lend:
        return QStringLiteral("lend");
    case LendSheetMode::takeBack:
        return QStringLiteral("lend_return");
    case LendSheetMode::keep:
        return QStringLiteral("deposit_kept");
    }
    return QStringLiteral("lend");
}

// Lending: the dealer's brands as the stock ledger holds them, none when it cannot be read.
QCoro::Task<void> LendCylindersSheet::loadStockBrands()
{
    const Owner owner(this);
    const StockRepository stock = StockRepository().ownedBy(owner);
    QCoro::Task<StockLedgerPageModel> reading =
        asApiFailure(stock.ledger(m_args.dealerId, {}, 1, 1));
    Outcome<StockLedgerPageModel> ledger = co_await owner.attempt(std::move(reading));
    // Cleared before the outcome is looked at, so a failed read also ends the flame. The options
    // then stay empty, which shows the m_nothingOut line and keeps Save disabled.
    m_loading = false;
    if (ledger)
        showStockBrands(ledger->balances);
    showOptions();
}

void LendCylindersSheet::showStockBrands(const std::vector<StockBrandBalanceModel> &balances)
{
    m_options.clear();
    for (const StockBrandBalanceModel &balance : balances) {
        if (balance.isOther())
            continue;
        // No maximum is set, so lending has no upper bound; the full count is only displayed under
        // the name.
        m_options.push_back({.brandId = balance.brandId,
                             .brandName = balance.brandName,
                             .subtitle = countedLabel(&l10n::stockFullLbl, balance.full)});
    }
}

void LendCylindersSheet::optionsFromLent()
{
    m_options.clear();
    for (const CreditLentBrandModel &brand : m_args.lent) {
        // Skipping brands with nothing out means each maximum set here is at least 1, so each row
        // can be stepped up at least once.
        if (brand.out <= 0)
            continue;
        m_options.push_back({.brandId = brand.brandId,
                             .brandName = brand.brandName,
                             .maximum = brand.out,
                             .subtitle = countedLabel(&l10n::lendOutLbl, brand.out)});
    }
}

void LendCylindersSheet::showOptions()
{
    m_flame->setVisible(m_loading);
    // Loading and having no brands are kept apart: while loading, neither the empty message nor
    // the section label shows, only the flame.
    const bool none = !m_loading && m_options.empty();
    m_nothingOut->setVisible(none);
    m_optionsLabel->setVisible(!m_loading && !m_options.empty());
    QLayout *lines = m_optionLines->layout();
    // takeAt() hands over the layout item but not the widget in it, so both are deleted. Steps in
    // the count go through showSuggestions() instead of this rebuild, so a stepper button is not
    // deleted while its own press is being handled.
    while (QLayoutItem *item = lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The hashes hold plain pointers to the row widgets just deleted, so they are emptied before
    // new ones are inserted.
    m_plus.clear();
    m_minus.clear();
    m_counts.clear();
    for (const LendBrandOption &option : m_options) {
        auto *texts = new QWidget;
        auto *names = new QVBoxLayout(texts);
        names->setContentsMargins(0, 0, 0, 0);
        names->setSpacing(0);
        auto *name = new KitText({.text = option.brandName,
                                  .style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}});
        names->addWidget(name);
        names->addWidget(
            new KitText({.key = option.subtitle,
                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
        auto *stepper = new QWidget;
        auto *row = new QHBoxLayout(stepper);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Spacing::s8);
        // The handlers outlive this loop and m_options may be refilled, so they capture a copy of
        // the id and not the option.
        const QString brandId = option.brandId;
        auto *minus = new CusButton({.tooltip = QStringLiteral("−"),
                                     .glyph = {QStringLiteral("remove")},
                                     .variant = CusButtonVariant::secondary,
                                     .onPressed = [this, brandId] {
                                         setQuantity(brandId, quantity(brandId) - 1);
                                     }});
        auto *count = new KitText({.style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                                   .alignment = Qt::AlignCenter});
        count->setMinimumWidth(Spacing::s24 + Spacing::s12);
        auto *plus = new CusButton({.tooltip = QStringLiteral("+"),
                                    .glyph = {QStringLiteral("add")},
                                    .variant = CusButtonVariant::secondary,
                                    .onPressed = [this, brandId] {
                                        setQuantity(brandId, quantity(brandId) + 1);
                                    }});
        // The tooltips are the same in each row; adding the brand name tells the buttons apart for
        // assistive technology.
        minus->setAccessibleName(option.brandName + QStringLiteral(" −"));
        plus->setAccessibleName(option.brandName + QStringLiteral(" +"));
        row->addWidget(minus, 0, Qt::AlignVCenter);
        row->addWidget(count, 0, Qt::AlignVCenter);
        row->addWidget(plus, 0, Qt::AlignVCenter);
        // The stepper goes under the brand's name where a word of the name beside it would be
        // cut.
        lines->addWidget(new FitRow({.lead = texts, .trail = stepper, .whole = {name}}));
        m_minus.insert(brandId, minus);
        m_plus.insert(brandId, plus);
        m_counts.insert(brandId, count);
    }
    m_optionLines->setVisible(!m_options.empty());
    CusButton::Args save = m_save->args();
    // Covers the loading phase too, because m_options is still empty then.
    save.disabled = m_options.empty();
    m_save->setArgs(std::move(save));
    // The new rows have neither counts nor button bounds yet; this call fills them in from
    // m_quantities.
    showSuggestions();
}

void LendCylindersSheet::setQuantity(const QString &brandId, qint64 count)
{
    const auto option = std::find_if(m_options.begin(), m_options.end(),
                                     [&](const LendBrandOption &o) { return o.brandId == brandId; });
    // An id that is not on offer is ignored, so no count is stored for a brand without a row.
    if (option == m_options.end())
        return;
    // With a maximum of 3, a request for 4 is stored as 3 and one for -1 as 0. Without a maximum
    // only the lower bound applies.
    count = std::max<qint64>(count, 0);
    if (option->maximum)
        count = std::min(count, *option->maximum);
    // Stored before the suggestions are worked out, because total() reads m_quantities.
    m_quantities.insert(brandId, count);
    // The message may have been about the old count, so it goes away until the next save() checks
    // again.
    m_error->hide();
    // Once the dealer has typed a deposit, changing a count no longer overwrites it. Until then a
    // missing suggestion empties the field, so an amount for an earlier count does not linger.
    if (!m_depositEdited) {
        const std::optional<qint64> deposit =
            lendSuggestedDeposit(m_args.mode, total(), m_args.depositPerCylinder,
                                 m_args.depositHeld, m_args.lentOut);
        // Written, not typed: the deposit keeps following the suggestion.
        m_deposit->setText(deposit ? QString::number(*deposit) : QString());
    }
    showSuggestions();
}

void LendCylindersSheet::showReturnType()
{
    for (int index = 0; index < 2; ++index)
        m_returnChips[index]->setValue(m_returnType ==
                                       QLatin1String(index == 0 ? "empty" : "full"));
}

qint64 LendCylindersSheet::total() const
{
    qint64 sum = 0;
    // Sums over the brands on offer and not over m_quantities, so a count left for a brand no
    // longer listed does not enter the total.
    for (const LendBrandOption &option : m_options)
        sum += quantity(option.brandId);
    return sum;
}

// The steppers' counts and bounds, and the gas the rate suggests.
void LendCylindersSheet::showSuggestions()
{
    for (const LendBrandOption &option : m_options) {
        const qint64 count = quantity(option.brandId);
        if (KitText *shown = m_counts.value(option.brandId))
            shown->setText(QString::number(count));
        if (CusButton *minus = m_minus.value(option.brandId)) {
            // The current arguments are copied and only the state is changed, which keeps the
            // glyph, tooltip and press handler given in showOptions().
            CusButton::Args args = minus->args();
            args.disabled = count < 1;
            minus->setArgs(std::move(args));
        }
        if (CusButton *plus = m_plus.value(option.brandId)) {
            CusButton::Args args = plus->args();
            // With a maximum of 3 the button is disabled from a count of 3 on; with no maximum it
            // stays enabled.
            args.disabled = option.maximum && count >= *option.maximum;
            args.textColor = args.disabled ? std::nullopt : std::optional(ColorRole::accentDeep);
            plus->setArgs(std::move(args));
        }
    }
    if (!m_gasSuggestion)
        return;
    const std::optional<qint64> gas = lendSuggestedGas(m_args.mode, total(), m_args.rate);
    m_gasSuggestion->setVisible(gas.has_value());
    if (!gas)
        return;
    // Copied by value so that the label and the press handler use the same amount; a press writes
    // exactly the figure shown.
    const qint64 amount = *gas;
    m_gasSuggestion->setArgs({.labelKey = [amount](const QWidget *context) -> QString {
                                  return l10n::ledgerUseSuggested(context) + QStringLiteral(" (") +
                                         npr(context, double(amount)) + u')';
                              },
                              .variant = CusButtonVariant::link,
                              .onPressed = [this, amount] { m_gas->setText(QString::number(amount)); }});
}

QString LendCylindersSheet::errorText() const
{
    // isHidden() tells whether the label was hidden explicitly, so the answer is right even when
    // the sheet itself is not on screen, where isVisible() would be false.
    return m_error->isHidden() ? QString() : m_error->text();
}

void LendCylindersSheet::showError(TextKey error)
{
    m_error->setArgs(
        {.key = std::move(error), .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
    m_error->show();
}

void LendCylindersSheet::save()
{
    if (m_options.empty())
        return;
    if (total() == 0)
        return showError(&l10n::lendErrNoQty);
    const std::optional<qint64> deposit = lendMoneyAmount(m_deposit->text());
    if (!deposit)
        return showError(&l10n::invalidNumber);
    // A negative balance counts as 0. With 2000 held, 2000 passes and 2001 is refused; with
    // nothing held only 0 passes.
    if (m_args.mode != LendSheetMode::lend && *deposit > std::max<qint64>(m_args.depositHeld, 0))
        return showError(&l10n::depositRefundExceedsHeldMsg);
    // Starts at 0 and not empty, so the modes without a gas field pass the check below.
    std::optional<qint64> gas = 0;
    if (m_gas)
        gas = lendMoneyAmount(m_gas->text());
    if (!gas)
        return showError(&l10n::invalidNumber);
    LendAnswer answer{.kind = kindOf(m_args.mode),
                      .deposit = *deposit,
                      .amount = m_args.mode == LendSheetMode::lend ? *gas : 0,
                      .note = m_remark->text().trimmed()};
    for (const LendBrandOption &option : m_options) {
        const qint64 count = quantity(option.brandId);
        // Brands left at 0 are dropped. Since total() was not 0 and counts are never negative, at
        // least one line remains.
        if (count < 1)
            continue;
        CreditRepository::CylinderLine line{.brandId = option.brandId, .qty = count};
        // Only returned cylinders carry the chosen type; in the other modes the line keeps its
        // default.
        if (m_args.mode == LendSheetMode::takeBack)
            line.type = m_returnType;
        answer.cylinders.push_back(std::move(line));
    }
    VornaSheet::pop(this, answer);
}

}  // namespace vorna
