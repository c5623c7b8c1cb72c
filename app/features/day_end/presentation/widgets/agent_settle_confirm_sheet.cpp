/*
 * Shows one agent's hand-over as a title, a summary and a confirm button, and closes with true
 * when confirmed. The widgets are created without texts; readTexts() fills them in on
 * construction, on each show and on a change of language.
 */
#include "agent_settle_confirm_sheet.h"

#include "core/theme/kit_metrics.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

AgentSettleConfirmSheet::AgentSettleConfirmSheet(DayEndAgentRowModel row, QWidget *parent)
    : VornaSheetBody({.margins = {Spacing::s20, Spacing::s4, Spacing::s20, Spacing::s24},
                      .spacing = Spacing::s10,
                      .actionsGap = Spacing::s10 + Spacing::s8},
                     parent)
    , m_row(std::move(row))
    , m_title(new KitText({.style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }},
                          this))
    , m_summary(new KitText(
          {.style = [](const VornaTheme &t) { return mdRegular(t.textSecondary); }}, this))
    , m_confirm(new CusButton({.onPressed = [this] { VornaSheet::pop(this, true); }}, this))
{
    column()->addWidget(m_title);
    column()->addWidget(m_summary);
    actions()->addWidget(m_confirm);
    readTexts();
}

void AgentSettleConfirmSheet::readTexts()
{
    // The page creates the sheet without a parent, so localizations may not be found yet during
    // construction. The texts then stay blank until showEvent() reads them again.
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::dayEndRecord(this));
    m_summary->setText(
        l10n::settleSummary(this, m_row.displayName(), m_row.trips, m_row.unsettled));
    // Starts from the button's present arguments and changes only the texts, so that the onPressed
    // set in the constructor is kept.
    CusButton::Args confirm = m_confirm->args();
    confirm.label = l10n::confirm(this);
    confirm.tooltip = confirm.label;
    m_confirm->setArgs(std::move(confirm));
}

void AgentSettleConfirmSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    VornaSheetBody::changeEvent(event);
}

void AgentSettleConfirmSheet::showEvent(QShowEvent *event)
{
    readTexts();
    VornaSheetBody::showEvent(event);
}

}  // namespace vorna
