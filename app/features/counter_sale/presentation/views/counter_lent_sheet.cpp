#include "counter_lent_sheet.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

CounterLentSheet::CounterLentSheet(Args args, QWidget *parent)
    : VornaSheetBody(
          {.spacing = Spacing::s8, .actionsGap = 2 * Spacing::s8, .actionsSpacing = Spacing::s8},
          parent)
{
    QVBoxLayout *column = this->column();
    const auto add = [&](const QString &text, std::function<TextStyle(const VornaTheme &)> style) {
        auto *line = new KitText({.text = text, .style = std::move(style)});
        m_texts << line;
        column->addWidget(line);
    };
    const auto body = [](const VornaTheme &theme) { return mdRegular(theme.textPrimary); };
    add(l10n::lendCardTitle(this),
        [](const VornaTheme &theme) { return lgSemibold(theme.textPrimary); });
    add(l10n::counterLentLine(this, args.count, npr(this, double(args.deposit))), body);
    if (args.gasOnKhata)
        add(l10n::counterGasOnKhata(this) + QStringLiteral(": ") + npr(this, double(args.gasPrice)),
            body);
    const qint64 now = args.deposit + (args.gasOnKhata ? 0 : args.gasPrice);
    add(l10n::counterCollectNow(this, npr(this, double(now))),
        [](const VornaTheme &theme) { return mdSemibold(theme.textPrimary); });
    m_next = new CusButton(
        {.label = l10n::counterNextSale(this), .onPressed = [this] { VornaSheet::pop(this); }});
    actions()->addWidget(m_next);
}

QStringList CounterLentSheet::lines() const
{
    QStringList texts;
    for (const KitText *text : m_texts)
        texts << text->text();
    return texts;
}

}  // namespace vorna
