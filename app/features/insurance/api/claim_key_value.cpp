#include "claim_key_value.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>

namespace vorna {

ClaimKeyValue::ClaimKeyValue(Args args, QWidget *parent)
    : QWidget(parent)
    , m_label(new KitText({.key = args.label, .style = args.labelLook}))
    , m_value(new KitText({.text = args.value,
                           .key = args.valueKey,
                           .style = args.valueLook,
                           .alignment = Qt::AlignRight}))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::s12);
    row->addWidget(m_label, 1, Qt::AlignTop);
    row->addWidget(m_value, 1, Qt::AlignTop);
}

}  // namespace vorna
