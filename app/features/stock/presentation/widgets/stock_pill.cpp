/*
 * Makes a one-line label in a panel whose radius is far larger than its height, with both colours
 * passed as roles.
 */
#include "stock_pill.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"

#include <QHBoxLayout>

namespace vorna {

QWidget *stockPill(const QString &text, ColorRole fill, ColorRole textColor)
{
    // The role is captured by value because the panel calls this after stockPill has returned,
    // with the theme to resolve it against.
    auto *pill = new RoundedPanel({.radius = 999, .fill = [fill](const VornaTheme &theme) {
                                       return resolveColor(fill, theme);
                                   }});
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(Spacing::s10, Spacing::s4, Spacing::s10, Spacing::s4);
    row->addWidget(new KitText(
        {.text = text, .style = TextLook{TextStyleName::xsSemibold, textColor}, .maxLines = 1}));
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return pill;
}

}  // namespace vorna
