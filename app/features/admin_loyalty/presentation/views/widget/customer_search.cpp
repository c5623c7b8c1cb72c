/*
 * Searches customers as the user types and hands the tapped result to a callback. Each change of
 * text gets a new number, and an answer is shown only if its number is still the latest.
 * showResults() rebuilds the rows and hides the box when there are none.
 */
#include "customer_search.h"

#include "features/admin_loyalty/presentation/cubit/admin_loyalty_cubit.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_card.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"

#include <QVBoxLayout>

namespace vorna {

CustomerSearch::CustomerSearch(AdminLoyaltyCubit &cubit, TextKey hint,
                               std::function<void(const AdminLoyaltyCustomerRow &)> onPick,
                               QWidget *parent)
    : QWidget(parent)
    , m_cubit(cubit)
    , m_onPick(std::move(onPick))
    , m_field(new SearchField({.onChanged = [this](const QString &text) { onChanged(text); }}))
    , m_box(new VornaCard(VornaCard::Direction::column, Spacing::s4))
    , m_rows(static_cast<VornaCard *>(m_box)->boxLayout())
{
    followLanguage(m_field, [this, hint] { m_field->setHint(hint.read(m_field).value_or(QString())); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    column->addWidget(m_field);
    column->addWidget(m_box);
    m_rows->setSpacing(0);
    m_box->hide();
}

QList<QWidget *> CustomerSearch::resultRows() const
{
    QList<QWidget *> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget *row = m_rows->itemAt(i)->widget())
            rows << row;
    }
    return rows;
}

void CustomerSearch::onChanged(const QString &text)
{
    // Counted for an empty text as well, which is what makes a search still under way out of date.
    ++m_searches;
    if (text.isEmpty()) {
        // A search still on its way is not shown either.
        showResults({});
        return;
    }
    launch(search(text, m_searches));
}

// Answers can arrive out of order: if "an" is search 1 and "ann" is search 2, a late answer to 1
// no longer equals m_searches and is dropped.
QCoro::Task<void> CustomerSearch::search(QString text, quint64 ticket)
{
    const Owner owner(this);
    std::vector<AdminLoyaltyCustomerRow> found;
    // OwnerGone is passed on, because the widget's members must not be touched after it. Other
    // failures count as no results, so the box simply closes.
    try {
        found = co_await owner.call(m_cubit.searchCustomers(std::move(text)));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        found.clear();
    }
    if (ticket != m_searches)
        co_return;
    showResults(std::move(found));
}

void CustomerSearch::showResults(std::vector<AdminLoyaltyCustomerRow> rows)
{
    m_results = std::move(rows);
    retireLayoutItems(m_rows);
    for (const AdminLoyaltyCustomerRow &row : m_results) {
        auto *content = new QWidget;
        auto *lines = new QVBoxLayout(content);
        lines->setContentsMargins(Spacing::s12, Spacing::s8, Spacing::s12, Spacing::s8);
        lines->setSpacing(2);
        lines->addWidget(new KitText(
            {.text = row.label(), .style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}}));
        lines->addWidget(new KitText(
            {.text = row.phone, .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
        auto *well = new VornaInkWell({.onTap = [this, row] { pick(row); }, .borderRadius = 10}, content);
        well->setAccessibleName(row.label());
        m_rows->addWidget(well);
    }
    m_box->setVisible(!m_results.empty());
}

void CustomerSearch::pick(const AdminLoyaltyCustomerRow &row)
{
    // Copied before the field is cleared: clearing can lead to showResults({}), which retires the
    // rows, and the argument belongs to the tapped row's handler.
    const AdminLoyaltyCustomerRow picked = row;
    m_field->clear();
    m_onPick(picked);
}

}  // namespace vorna
