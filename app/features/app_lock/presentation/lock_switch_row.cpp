#include "lock_switch_row.h"

#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLockRowPadding = 16;

}  // namespace

LockSwitchRow::LockSwitchRow(TextKey title, TextKey subtitle, std::function<void(bool)> onChanged,
                             QWidget *parent)
    : QWidget(parent)
    , m_card(new VornaCard(VornaCard::Direction::row, kLockRowPadding))
    , m_switch(new CusAdaptiveSwitch(false, std::move(onChanged)))
{
    auto *cardHolder = new QVBoxLayout(this);
    cardHolder->setContentsMargins(0, 0, 0, 0);
    cardHolder->addWidget(m_card);
    m_card->boxLayout()->setSpacing(Spacing::s12);
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    column->addWidget(new KitText(
        {.key = title, .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
    column->addWidget(new KitText(
        {.key = subtitle, .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    m_card->addWidget(texts, 1);
    m_card->addWidget(m_switch);
    followLanguage(m_switch, [this, title] { m_switch->setAccessibleName(title.read(m_switch).value_or(QString())); });
}

void LockSwitchRow::setValue(bool on)
{
    m_switch->setValue(on);
}

}  // namespace vorna
