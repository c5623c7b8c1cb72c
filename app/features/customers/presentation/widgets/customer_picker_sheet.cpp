/*
 * Shows a search field over a list of customers and closes with the one tapped. Each change of the
 * search text runs filter(), which throws the whole list away and rebuilds it from m_candidates, a
 * set that stays the same while the sheet lives. The pointers in m_lines and m_nothing hold good
 * only until the next filter() call.
 */
#include "customer_picker_sheet.h"

#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

CustomerPickerSheet::CustomerPickerSheet(std::vector<CustomerModel> candidates, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_candidates(std::move(candidates))
    , m_search(new SearchField({.onChanged = [this](const QString &text) { filter(text); }}))
    , m_list(new QWidget)
    , m_rows(new QVBoxLayout(m_list))
{
    followLanguage(m_search,
                   [search = m_search] { search->setHint(l10n::searchCustomerHint(search)); });
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(Spacing::s4);
    column()->addWidget(
        new KitText({.key = &l10n::customPricingTitle,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(m_search);
    column()->addWidget(m_list);
    // Fills the list for the first time: the empty query keeps every candidate. It has to come
    // after m_rows exists, as filter() works on that layout.
    filter(QString());
}

bool CustomerPickerSheet::matches(const CustomerModel &customer, const QString &query)
{
    const QString wanted = query.trimmed();
    // "sita" finds "Sita Sharma", and " 9812 " is trimmed and finds 9812345678. Spaces inside the
    // text stay, so "98 12" does not find that number.
    return wanted.isEmpty() || customer.displayName().toLower().contains(wanted.toLower()) ||
           customer.phone.contains(wanted);
}

void CustomerPickerSheet::filter(const QString &query)
{
    // takeAt(0) gives null once the layout is empty, which ends the loop. A layout item does not
    // own its widget, so the two are deleted separately; deleting the item alone would leave the
    // old line on the sheet.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These pointed at the widgets just deleted, so both are reset before the new lines are made.
    m_lines.clear();
    m_nothing = nullptr;
    for (const CustomerModel &customer : m_candidates) {
        if (!matches(customer, query))
            continue;
        auto *line = new QWidget;
        auto *texts = new QVBoxLayout(line);
        texts->setContentsMargins(Spacing::s8, Spacing::s8, Spacing::s8, Spacing::s8);
        texts->setSpacing(Spacing::s2);
        texts->addWidget(
            new KitText({.text = customer.displayName(),
                         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
                         .maxLines = 1}));
        texts->addWidget(
            new KitText({.text = customer.phone,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                         .maxLines = 1}));
        // The tap keeps its own copy of the customer and does not depend on m_candidates when it
        // closes the sheet.
        auto *well = new VornaInkWell(
            {.onTap = [this, customer] { VornaSheet::pop(this, customer); }, .borderRadius = 10},
            line);
        well->setAccessibleName(customer.displayName() + QStringLiteral(", ") + customer.phone);
        m_lines.push_back(well);
        m_rows->addWidget(well);
    }
    // Covers an empty candidate list as well as a search without a match.
    if (m_lines.empty()) {
        m_nothing =
            new KitText({.key = &l10n::noResultsFound,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                         .alignment = Qt::AlignHCenter});
        m_rows->addWidget(m_nothing);
    }
}

}  // namespace vorna
