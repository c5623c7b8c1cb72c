/*
 * Fills the sheet shown after a lend: the amount to collect now, the cylinders out with their
 * deposit, the gas when it went on khata, and a button that pops the sheet.
 */
#include "counter_lent_sheet.h"

#include "core/format/format_to_locale.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

CounterLentSheet::CounterLentSheet(Args args, QWidget *parent)
    : CounterDoneSheet(parent)
{
    addTitle(l10n::lendCardTitle(this));
    // Gas on khata is owed later, so it is left out here: deposit 2000 and gas 1850 collect 3850,
    // or 2000 with the gas on khata.
    const qint64 now = args.deposit + (args.gasOnKhata ? 0 : args.gasPrice);
    addAmount(l10n::counterCollectNow(this, npr(this, double(now))));
    addLine(l10n::counterLentLine(this, args.count, npr(this, double(args.deposit))));
    if (args.gasOnKhata)
        addLine(l10n::counterGasOnKhata(this) + QStringLiteral(": ")
                + npr(this, double(args.gasPrice)));
    m_next = new CusButton(
        {.label = l10n::counterNextSale(this), .onPressed = [this] { VornaSheet::pop(this); }});
    actions()->addWidget(m_next);
}

}  // namespace vorna
