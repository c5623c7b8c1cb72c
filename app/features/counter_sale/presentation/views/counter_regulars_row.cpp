/*
 * Shows a title over a row of chips, one per regular customer, and hands the tapped regular to the
 * callback given at construction. The owner pushes the list in through setRegulars(), which
 * rebuilds the chips only when the list differs.
 */
#include "counter_regulars_row.h"

#include "core/frame/flow_row.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

CounterRegularsRow::CounterRegularsRow(std::function<void(const CounterRegular &)> onPick,
                                       QWidget *parent)
    : QWidget(parent)
    , m_onPick(std::move(onPick))
    , m_title(new KitText(
          {.style = [](const VornaTheme &theme) { return mdSemibold(theme.textPrimary); }}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);
    column->addWidget(m_title);
}

void CounterRegularsRow::setRegulars(const std::vector<CounterRegular> &regulars)
{
    // Set on every call, before the early return, so a new language reaches the title even when
    // the list is unchanged.
    m_title->setText(l10n::counterRegulars(this));
    // A tap can lead back here through the page's state change; leaving an equal list alone keeps
    // the pressed chip alive while its handler runs.
    if (m_chips && regulars == m_regulars)
        return;
    m_regulars = regulars;
    delete m_chips;
    m_chips = new FlowRow(Spacing::s8);
    for (const CounterRegular &regular : m_regulars) {
        // The handler holds its own copy of the regular, so it does not depend on the stored list.
        auto *chip = new CusButton(
            {.label = regular.customer.name.isEmpty() ? regular.phone : regular.customer.name,
             .glyph = {.name = QStringLiteral("person")},
             .variant = CusButtonVariant::chipAction,
             .onPressed = [this, regular] { m_onPick(regular); }});
        // The phone is the key chipFor() searches by, so the prefix must be the same in both
        // places.
        chip->setObjectName(QStringLiteral("counterRegular-") + regular.phone);
        m_chips->add(chip);
    }
    layout()->addWidget(m_chips);
}

CusButton *CounterRegularsRow::chipFor(const QString &phone) const
{
    return m_chips ? m_chips->findChild<CusButton *>(QStringLiteral("counterRegular-") + phone)
                   : nullptr;
}

}  // namespace vorna
