#include "agent_settle_confirm_sheet.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

AgentSettleConfirmSheet::AgentSettleConfirmSheet(DayEndAgentRowModel row, QWidget *parent)
    : KitWidget(parent)
    , m_row(std::move(row))
    , m_title(new KitText({.style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }},
                          this))
    , m_summary(new KitText(
          {.style = [](const VornaTheme &t) { return mdRegular(t.textSecondary); }}, this))
    , m_confirm(new CusButton({.onPressed = [this] { VornaSheet::pop(this, true); }}, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 24);
    column->setSpacing(10);
    column->addWidget(m_title);
    column->addWidget(m_summary);
    column->addSpacing(8);
    column->addWidget(m_confirm);
    readTexts();
}

void AgentSettleConfirmSheet::readTexts()
{
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::dayEndRecord(this));
    m_summary->setText(
        l10n::settleSummary(this, m_row.displayName(), m_row.trips, m_row.unsettled));
    CusButton::Args confirm = m_confirm->args();
    confirm.label = l10n::confirm(this);
    confirm.tooltip = confirm.label;
    m_confirm->setArgs(std::move(confirm));
}

void AgentSettleConfirmSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

void AgentSettleConfirmSheet::showEvent(QShowEvent *event)
{
    readTexts();
    KitWidget::showEvent(event);
}

}  // namespace vorna
