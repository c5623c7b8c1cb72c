/*
 * Lays out a title and up to two option rows, and turns a tap into a string result. show() builds
 * the sheet when its builder runs, and each row pops the sheet with its own literal, which becomes
 * the value of the awaited task.
 */
#include "cylinder_half_full_bottom_sheet.h"

#include "features/order/api/sheet_option_row.h"

#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kTypeSheetHeightShare = 0.35;

}  // namespace

CylinderHalfFullBottomSheet::CylinderHalfFullBottomSheet(bool offerFull, bool offerHalf,
                                                         QWidget *parent)
    : OrderSheetSurface(parent)
{
    column()->setSpacing(0);
    column()->addWidget(sheetCloseHandle(this));
    column()->addWidget(
        new KitText({.text = l10n::cylinderYouWant(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addSpacing(8);
    column()->addWidget(sheetDivider());
    if (offerFull) {
        // The label is translated but the popped literal is not, so callers can compare the result
        // whatever the language.
        m_full = sheetOptionRow(l10n::full(this),
                                [this] { VornaSheet::pop(this, QStringLiteral("Full")); });
        column()->addWidget(m_full);
        column()->addWidget(sheetDivider());
    }
    // An option not offered leaves its pointer null, so users of halfOption() and fullOption()
    // must check it.
    if (offerHalf) {
        m_half = sheetOptionRow(l10n::stockHalfLbl(this),
                                [this] { VornaSheet::pop(this, QStringLiteral("Half")); });
        column()->addWidget(m_half);
        column()->addWidget(sheetDivider());
    }
    column()->addStretch(1);
}

QCoro::Task<std::optional<QString>>
CylinderHalfFullBottomSheet::show(QWidget *context, bool offerFull, bool offerHalf)
{
    // Taken once at opening and truncated: a window 850 high gives 297. Resizing the window later
    // does not change the sheet.
    const int height = int(context->window()->height() * kTypeSheetHeightShare);
    VornaSheetBuilder builder = [offerFull, offerHalf, height](VornaSheet &sheet) -> QWidget * {
        auto *body = new CylinderHalfFullBottomSheet(offerFull, offerHalf, &sheet);
        body->setFixedHeight(height);
        return body;
    };
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                              .isScrollControlled = true};
    return showVornaSheet<QString>(context, std::move(builder), options);
}

}  // namespace vorna
