/*
 * Lets the user edit one brand's sale switches and low-stock threshold in a modal sheet. show()
 * opens it and waits for the outcome, while the controls themselves hold the edited values until
 * save() reads them. save() checks the threshold, passes a BrandPolicyChange to the save callback
 * in m_args and closes the sheet only when that callback answers true. m_saving, set through
 * showSaving(), keeps a second save from starting while one runs.
 */
#include "brand_policy_sheet.h"

#include "features/stock/domain/stock_entry_figures.h"

#include "core/bloc/owner.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

BrandPolicySheet::BrandPolicySheet(Args args, QWidget *parent)
    : VornaSheetBody({.spacing = Spacing::s14}, parent)
    , m_args(std::move(args))
    , m_onSale(new CusAdaptiveSwitch(m_args.onSale, {}))
    , m_sellsNew(new CusAdaptiveSwitch(m_args.sellsNew, {}))
    , m_threshold(new CusTextForm({.label = l10n::stockThresholdHint(parent),
                                   .hint = l10n::stockThresholdHint(parent),
                                   .keyboardType = KeyboardType::number,
                                   .textColor = ColorRole::textPrimary}))
    , m_error(new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::danger}}))
    , m_confirm(new CusButton({}))
{
    // Each callback writes the reported value back to its own switch, which is where save() reads
    // it; m_args keeps the values the sheet opened with.
    for (CusAdaptiveSwitch *control : {m_onSale, m_sellsNew})
        control->setOnChanged([control](bool value) { control->setValue(value); });
    // A brand without a threshold leaves the field untouched, so its hint shows instead of a
    // number.
    if (m_args.threshold)
        m_threshold->setText(QString::number(*m_args.threshold));
    QVBoxLayout *column = this->column();
    column->addWidget(new KitText(
        {.text = l10n::stockPolicyTitle(parent) + QStringLiteral(" · ") + m_args.brandName,
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column->addWidget(switchRow(&l10n::prodAvailOn, &l10n::stockOnSaleSub, m_onSale));
    column->addWidget(switchRow(&l10n::stockSellsNewLbl, &l10n::stockSellsNewSub, m_sellsNew));
    column->addWidget(
        new KitText({.key = &l10n::stockThresholdLbl,
                     .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}));
    auto *threshold = new QHBoxLayout;
    threshold->setSpacing(Spacing::s10);
    threshold->addWidget(m_threshold, 1);
    threshold->addWidget(
        new KitText({.key = &l10n::stockThresholdOrBelow,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}),
        0, Qt::AlignVCenter);
    column->addLayout(threshold);
    m_error->hide();
    actions()->addWidget(m_error);
    actions()->addWidget(m_confirm);
    showSaving(false);
}

QCoro::Task<bool> BrandPolicySheet::show(QWidget *context, Args args)
{
    QCoro::Task<std::optional<bool>> shown = showVornaSheet<bool>(
        context,
        [args = std::move(args)](VornaSheet &sheet) { return new BrandPolicySheet(args, &sheet); },
        {.isScrollControlled = true, .showDragHandle = true});
    const std::optional<bool> saved = co_await std::move(shown);
    // A sheet closed without a result yields no value, which counts as not saved.
    co_return saved.value_or(false);
}

QWidget *BrandPolicySheet::switchRow(TextKey title, TextKey subtitle, CusAdaptiveSwitch *control)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(new KitText(
        {.key = title, .style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}}));
    texts->addWidget(new KitText(
        {.key = subtitle, .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    layout->addLayout(texts, 1);
    layout->addWidget(control, 0, Qt::AlignVCenter);
    // The title is a separate text widget, so the switch is given the same words as its accessible
    // name.
    control->setAccessibleName(title.read(this).value_or(QString()));
    return row;
}

QString BrandPolicySheet::errorText() const
{
    // isVisibleTo(this) depends on whether the label was hidden inside the sheet, not on whether
    // the sheet is on screen, so the answer also holds before the sheet is shown.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

// Sets the flag and the button together so that they can't disagree; the constructor also relies
// on this call to give the button its label and press handler.
void BrandPolicySheet::showSaving(bool saving)
{
    m_saving = saving;
    m_confirm->setArgs(
        {.labelKey = &l10n::confirm, .busy = saving, .onPressed = [this] { launch(save()); }});
}

QCoro::Task<void> BrandPolicySheet::save()
{
    const Owner owner(this);
    // Nothing suspends between this check and showSaving(true), so a second press during a save
    // finds the flag set and ends here.
    if (m_saving)
        co_return;
    const TypedStockCount typed = readTypedStockCount(m_threshold->text());
    if (!typed.valid) {
        m_error->setText(l10n::stockErrBadThreshold(this));
        m_error->show();
        co_return;
    }
    m_error->hide();
    showSaving(true);
    // A valid entry without a value asks for the threshold to be cleared, while a value of 5 sends
    // 5 with clearThreshold false.
    const BrandPolicyChange change{.onSale = m_onSale->value(),
                                   .lowStockThreshold = typed.value,
                                   .clearThreshold = !typed.value,
                                   .sellsNew = m_sellsNew->value()};
    QCoro::Task<bool> saving = m_args.save(change);
    const bool saved = co_await owner.call(std::move(saving));
    // The sheet stays open with the entered values, and the button leaves its busy state so the
    // user can try again.
    if (!saved) {
        showSaving(false);
        co_return;
    }
    // Started without being awaited, so closing the sheet doesn't wait for the haptics to finish.
    launch(VornaHaptics::confirmSequence());
    VornaSheet::pop(this, true);
}

}  // namespace vorna
