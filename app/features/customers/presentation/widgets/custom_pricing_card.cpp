/*
 * Builds a card with a heading, an explanation and one tappable line per customer, all in the
 * constructor. pricingLine() makes what a line looks like, and the constructor wraps it in an ink
 * well that passes that customer to onEdit. The wells are also kept in m_lines, in the order of
 * the customers given. Nothing here changes a line afterwards, so new prices need a new card.
 */
#include "custom_pricing_card.h"

#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_text_button.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Returns a widget without a parent; the caller must put it into one, as the ink well does here.
// The stretch of 1 on the texts takes the spare width and keeps the edit mark at the far end.
QWidget *pricingLine(const CustomerModel &customer)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(Spacing::s8, Spacing::s8, Spacing::s8, Spacing::s8);
    row->setSpacing(Spacing::s10);
    auto *whoBox = new QWidget;
    auto *who = new QVBoxLayout(whoBox);
    who->setContentsMargins(0, 0, 0, 0);
    who->setSpacing(Spacing::s2);
    who->addWidget(
        new KitText({.text = customer.displayName(),
                     .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary},
                     .maxLines = 1}));
    auto *phone =
        new KitText({.text = customer.phone,
                     .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                     .maxLines = 1});
    who->addWidget(phone);
    // Only the gas rate decides between the two layouts. A customer with a delivery fee of 0 and
    // no gas rate gets no price column, while a gas rate of 0 would still get one, since the test
    // is for presence and not for the amount.
    if (!customer.gasPrice) {
        row->addWidget(whoBox, 1);
    } else {
        // Copied out because the text callback below can run after this function has returned,
        // when the customer reference may no longer be good.
        const qint64 gas = *customer.gasPrice;
        auto *priceBox = new QWidget;
        auto *price = new QVBoxLayout(priceBox);
        price->setContentsMargins(0, 0, 0, 0);
        price->setSpacing(Spacing::s2);
        price->addWidget(
            new KitText({.key = &l10n::gasRate,
                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                         .alignment = Qt::AlignRight}));
        price->addWidget(new KitText(
            {.key = [gas](const QWidget *context) -> QString { return npr(context, double(gas)); },
             .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary},
             .alignment = Qt::AlignRight}));
        // The phone number whole: the rate goes under it where it does not fit beside it.
        row->addWidget(
            new FitRow(
                {.lead = whoBox, .trail = priceBox, .whole = {phone}, .spacing = Spacing::s10}),
            1);
    }
    row->addWidget(new KitGlyph({QStringLiteral("edit"), true}, 18, ColorRole::textSecondary), 0,
                   Qt::AlignVCenter);
    return line;
}

}  // namespace

CustomPricingCard::CustomPricingCard(std::vector<CustomerModel> customers,
                                     std::function<void(const CustomerModel &)> onEdit,
                                     std::function<void()> onAdd, QWidget *parent)
    : QWidget(parent)
    , m_add(new VornaTextButton(TextKey(&l10n::addOverride), std::move(onAdd)))
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s14);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    // Made without a parent: its widgets get theirs when addLayout() places the heading in the
    // card's layout.
    auto *head = new QHBoxLayout;
    head->addWidget(
        new KitText({.key = &l10n::customPricingTitle,
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}),
        1);
    head->addWidget(m_add, 0, Qt::AlignVCenter);
    card->boxLayout()->addLayout(head);
    card->addWidget(
        new KitText({.key = &l10n::customPricingBody,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    for (const CustomerModel &customer : customers) {
        // Each tap holds its own copy of onEdit and of the customer. Both the parameters and the
        // loop variable end with the constructor, so capturing them by reference would leave the
        // tap with nothing to read.
        auto *well = new VornaInkWell(
            {.onTap = [onEdit, customer] { onEdit(customer); }, .borderRadius = 10},
            pricingLine(customer));
        well->setAccessibleName(customer.displayName() + QStringLiteral(", ") + customer.phone);
        m_lines.push_back(well);
        card->addWidget(well);
    }
}

}  // namespace vorna
