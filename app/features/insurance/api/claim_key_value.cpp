#include "claim_key_value.h"

#include "core/frame/fit_row.h"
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
    // The value whole (an order number, an amount): under its label where it does not fit
    // beside the label's words.
    row->addWidget(new FitRow({.lead = m_label,
                               .trail = m_value,
                               .whole = {m_label},
                               .spacing = Spacing::s12,
                               .alignTop = true}));
}

}  // namespace vorna
