/*
 * Collects a shortage report, made of a type, an amount and a note, and closes the sheet with them
 * as one ReportIssueAnswer. readAmount() serves both the field's validator and submit(), so the
 * text is judged and converted by the same rules. choose() keeps m_type and the two chips in step.
 */
#include "report_issue_bottom_sheet.h"

#include "core/frame/flow_row.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

#include <cmath>

namespace vorna {

ReportIssueBottomSheet::AmountRead ReportIssueBottomSheet::readAmount(const QString &text)
{
    const QString trimmed = toAsciiDigits(text).trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // Whole rupees only, and never below zero; 2^53 keeps every whole value exact.
    if (!ok || !std::isfinite(value) || value < 0 || value != std::floor(value) || value > 9e15)
        return {.valid = false};
    // The cast loses nothing: the value is whole and at most 9e15, well inside qint64.
    return {.amount = qint64(value)};
}

ReportIssueBottomSheet::ReportIssueBottomSheet(QWidget *parent)
    : OrderSheetSurface(parent)
{
    column()->addWidget(
        new KitText({.text = l10n::reportIssueSheetTitle(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    auto *chips = new FlowRow(Spacing::s8);
    // This chip starts chosen, and m_type has to start with the same type, because choose() runs
    // only on a tap.
    m_cylinder = new CusFilterChip(l10n::issueTypeCylinder(this), true,
                                   [this](bool) { choose(QStringLiteral("cylinder_shortage")); });
    m_cash = new CusFilterChip(l10n::issueTypeCash(this), false,
                               [this](bool) { choose(QStringLiteral("cash_shortage")); });
    chips->add(m_cylinder);
    chips->add(m_cash);
    column()->addWidget(chips);
    m_amount = new CusTextForm({.label = l10n::settleAmountLabel(this),
                                .hint = l10n::settleAmountLabel(this),
                                .keyboardType = KeyboardType::number,
                                .validator = [this](const QString &text) -> std::optional<QString> {
                                    if (readAmount(text).valid)
                                        return std::nullopt;
                                    return l10n::invalidNumber(this);
                                },
                                .textColor = ColorRole::textPrimary});
    column()->addWidget(m_amount);
    m_note = new CusTextForm({.label = l10n::noteOptional(this),
                              .hint = l10n::noteOptional(this),
                              .textColor = ColorRole::textPrimary});
    column()->addWidget(m_note);
    m_submit = new CusButton({.label = l10n::submitBtn(this), .onPressed = [this] { submit(); }});
    actions()->addWidget(m_submit);
    column()->addStretch(1);
}

void ReportIssueBottomSheet::choose(const QString &type)
{
    // Exactly one type stays chosen.
    m_type = type;
    // Both chips are set from the type, whatever state the tap left, so tapping the chosen chip
    // again does not switch it off.
    m_cylinder->setValue(type == u"cylinder_shortage");
    m_cash->setValue(type == u"cash_shortage");
}

void ReportIssueBottomSheet::submit()
{
    // Runs the validator given to the field; on a bad amount the sheet stays open with the input
    // kept.
    if (!m_amount->validate())
        return;
    // The amount is read from the text again, as the validator returns only a message; the note
    // goes out just as typed and may be empty.
    VornaSheet::pop(this, ReportIssueAnswer{.type = m_type,
                                            .amount = readAmount(m_amount->text()).amount,
                                            .note = m_note->text()});
}

}  // namespace vorna
