/*
 * Builds the rating form and keeps the star icons in step with the chosen number. A tap on a star
 * goes through choose, which stores the number and redraws the row; Confirm reads the stored
 * number and the comment at the moment it is pressed and closes the sheet with both.
 */
#include "order_rating_bottom_sheet.h"

#include "core/frame/vorna_icon_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

OrderRatingBottomSheet::OrderRatingBottomSheet(QWidget *parent)
    : OrderSheetSurface(parent)
{
    column()->addWidget(
        new KitText({.text = l10n::rateThisOrder(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    auto *stars = new QHBoxLayout;
    stars->addStretch(1);
    for (int n = 1; n <= 5; ++n) {
        auto *star = new VornaIconButton({.iconSize = 32,
                                          .color = ColorRole::accent,
                                          .label = l10n::starRatingOf5(this, n),
                                          .onTap = [this, n] { choose(n); }});
        // Stars count from 1 and the array from 0, here as in star().
        m_starButtons[std::size_t(n - 1)] = star;
        stars->addWidget(star);
    }
    stars->addStretch(1);
    column()->addLayout(stars);
    m_comment = new CusTextForm({.label = l10n::optional(this),
                                 .hint = l10n::optional(this),
                                 .textColor = ColorRole::textPrimary});
    column()->addWidget(m_comment);
    m_confirm = new CusButton(
        {.label = l10n::confirm(this), .tooltip = l10n::confirm(this), .onPressed = [this] {
             VornaSheet::pop(this,
                             OrderRatingResult{.stars = m_stars, .comment = m_comment->text()});
         }});
    actions()->addWidget(m_confirm);
    column()->addStretch(1);
    // Gives the buttons their first icons. It has to run after the loop above, since choose
    // reaches each button through star().
    choose(m_stars);
}

// Fills the stars up to the chosen one: 3 gives three full stars and two outlined ones.
void OrderRatingBottomSheet::choose(int stars)
{
    m_stars = stars;
    for (int n = 1; n <= 5; ++n) {
        star(n)->setIcon(n <= stars ? VornaIcon{.name = QStringLiteral("star")}
                                    : VornaIcon{.name = QStringLiteral("star_border")});
    }
}

}  // namespace vorna
