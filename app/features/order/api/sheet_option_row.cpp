/*
 * Builds the small parts that order sheets are put together from: tappable rows, a divider and a
 * close handle, plus a lookup that leads from a sheet back to its page's navigator. Both row
 * builders lay out a plain box first and then wrap it in one ink well, which carries the tap
 * callback and the accessible name.
 */
#include "sheet_option_row.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_icon_button.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>

namespace vorna {

namespace {

constexpr int kSheetRowMinHeight = 46;

}  // namespace

VornaInkWell *sheetOptionRow(const QString &text, std::function<void()> onTap)
{
    auto *label = new KitText(
        {.text = text, .style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}});
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(Spacing::s4, Spacing::s12, Spacing::s4, Spacing::s12);
    layout->addWidget(label, 1);
    // A floor, not a fixed height, so a taller label can still grow the row.
    box->setMinimumHeight(kSheetRowMinHeight);
    auto *row = new VornaInkWell({.onTap = std::move(onTap), .borderRadius = Radius::r8}, box);
    row->setAccessibleName(text);
    return row;
}

// The style and the callback are moved out of args, while the text is copied because the
// accessible name needs it again at the end.
VornaInkWell *sheetActionRow(SheetActionRowArgs args)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(args.padding);
    layout->setSpacing(Spacing::s12);
    layout->addWidget(
        new KitGlyph({.name = args.icon}, IconSize::s22, ColorRole::primaryOnSurface));
    layout->addWidget(new KitText({.text = args.text, .style = std::move(args.style)}), 1);
    auto *row =
        new VornaInkWell({.onTap = std::move(args.onTap), .borderRadius = args.radius}, box);
    row->setAccessibleName(args.text);
    return row;
}

QWidget *sheetDivider()
{
    return new KitDivider;
}

// The tap pops through context, so context must stay alive as long as the button can be tapped.
// The equal stretches on both sides keep the button centred.
QWidget *sheetCloseHandle(QWidget *context)
{
    auto *button = new VornaIconButton({.icon = {.name = QStringLiteral("keyboard_arrow_down")},
                                        .color = ColorRole::textSecondary,
                                        .label = l10n::close(context),
                                        .onTap = [context] { VornaSheet::pop(context); }});
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(button);
    layout->addStretch(1);
    return row;
}

// Climbs from sheet to sheet: without a navigator above context, the search resumes at the widget
// the enclosing sheet was opened from. Null results when context is null or the chain ends without
// a navigator.
VornaNavigator *pageNavigator(QWidget *context)
{
    while (context) {
        if (VornaNavigator *navigator = VornaNavigator::of(context))
            return navigator;
        const VornaSheet *sheet = VornaSheet::enclosing(context);
        context = sheet ? sheet->openedFrom() : nullptr;
    }
    return nullptr;
}

}  // namespace vorna
