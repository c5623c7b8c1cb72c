#include "settle_with_staff_sheet.h"

#include "core/format/format_to_locale.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

SettleWithStaffSheet::SettleWithStaffSheet(qint64 unsettled, QWidget *parent)
    : KitWidget(parent)
    , m_unsettled(unsettled)
    , m_title(new KitText({.style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }},
                          this))
    , m_caption(new KitText(
          {.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}, this))
    , m_amount(new KitText(
          {.style =
               [](const VornaTheme &t) { return withTabularNums(xlSemibold(t.primaryOnSurface)); }},
          this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 28);
    column->setSpacing(8);
    column->addWidget(m_title);
    column->addWidget(m_caption);
    column->addWidget(m_amount);
    if (m_unsettled > 0) {
        m_explanation = new KitText(
            {.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}, this);
        column->addSpacing(4);
        column->addWidget(m_explanation);
    }
    readTexts();
}

void SettleWithStaffSheet::readTexts()
{
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::settleWithStaff(this));
    m_caption->setText(l10n::oweToBusiness(this));
    m_amount->setText(m_unsettled < 1 ? l10n::allSettled(this) : npr(this, double(m_unsettled)));
    if (m_explanation)
        m_explanation->setText(l10n::agentSettleBody(this, npr(this, double(m_unsettled))));
}

void SettleWithStaffSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

void SettleWithStaffSheet::showEvent(QShowEvent *event)
{
    readTexts();
    KitWidget::showEvent(event);
}

}  // namespace vorna
