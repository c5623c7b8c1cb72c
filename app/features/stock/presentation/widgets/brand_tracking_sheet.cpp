/*
 * Lets the user search a list of brands and switch stock tracking for one brand at a time. Typing
 * goes through filter, which rewrites the shown list, and rebuild then recreates the rows from
 * that list. A tap runs toggle, which marks the brand as switching, redraws, waits for the
 * caller's switch function and changes the local set on a true answer. The marker is shared state:
 * while it holds an id, further taps are ignored, so switches cannot overlap.
 */
#include "brand_tracking_sheet.h"

#include "stock_pill.h"
#include "stock_tab_cards.h"

#include "core/bloc/owner.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

// The closing filter call needs m_rows and m_empty to exist, and it draws the first rows, so it
// stays last.
BrandTrackingSheet::BrandTrackingSheet(std::vector<CylinderBrandModel> catalogue,
                                       QSet<QString> tracked, Switch switchBrand, QWidget *parent)
    : VornaSheetBody({.spacing = Spacing::s12}, parent)
    , m_catalogue(std::move(catalogue))
    , m_stocked(std::move(tracked))
    , m_switch(std::move(switchBrand))
    , m_search(new SearchField({.hint = l10n::searchBrandsPlaceholder(parent),
                                .onChanged = [this](const QString &text) { filter(text); },
                                .debounce = std::chrono::milliseconds(0)}))
    , m_rows(new QVBoxLayout)
    , m_empty(new KitText({.key = &l10n::supportPickerNoMatch,
                           .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
{
    QVBoxLayout *column = this->column();
    column->addWidget(
        new KitText({.key = &l10n::stockBrandSettingsPickerTitle,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column->addWidget(
        new KitText({.key = &l10n::stockBrandSettingsPickerBody,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column->addWidget(m_search);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    column->addWidget(m_empty);
    filter({});
}

// Waits until the sheet has closed and drops its answer, since each switch has already been
// reported through switchBrand. The builder is not mutable, so its captures are copied into the
// sheet.
QCoro::Task<void> BrandTrackingSheet::show(QWidget *context,
                                           std::vector<CylinderBrandModel> catalogue,
                                           QSet<QString> tracked, Switch switchBrand)
{
    QCoro::Task<std::optional<bool>> shown = showVornaSheet<bool>(
        context,
        [catalogue = std::move(catalogue), tracked = std::move(tracked),
         switchBrand = std::move(switchBrand)](VornaSheet &sheet) {
            return new BrandTrackingSheet(catalogue, tracked, switchBrand, &sheet);
        },
        {.isScrollControlled = true, .showDragHandle = true});
    co_await std::move(shown);
}

// Ignores case and outer spaces and keeps catalogue order: " BLUE " becomes "blue" and matches
// "Sky Blue". A blank text shows the whole catalogue.
void BrandTrackingSheet::filter(const QString &text)
{
    m_query = text.trimmed().toLower();
    m_shown.clear();
    for (const CylinderBrandModel &brand : m_catalogue) {
        if (m_query.isEmpty() || brand.name.toLower().contains(m_query))
            m_shown.push_back(brand);
    }
    rebuild();
}

void BrandTrackingSheet::rebuild()
{
    // Later: the row that was tapped may be the one asking for this.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden now to keep it from
            // showing beside its replacement.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the layout item over to the caller, and deleting it does not delete the
        // widget it held.
        delete item;
    }
    for (std::size_t index = 0; index < m_shown.size(); ++index) {
        // A copy, because the tap handler keeps the brand after m_shown may have been refilled.
        const CylinderBrandModel brand = m_shown[index];
        const bool tracked = m_stocked.contains(brand.id);
        const bool switching = m_switching == brand.id;
        auto *row = new StockTapCard({.onTap =
                                          [this, brand] {
                                              if (m_switching.isEmpty())
                                                  launch(toggle(brand));
                                          },
                                      .fill = ColorRole::transparent,
                                      .padding = Spacing::s12,
                                      .outlined = false});
        // Rows are disabled for as long as one brand is switching, and a search in the meantime
        // rebuilds them disabled too.
        row->setTapEnabled(m_switching.isEmpty());
        auto *line = new QHBoxLayout;
        line->addWidget(
            new KitText({.text = brand.name,
                         .style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}}),
            1);
        // Comes from the set as last confirmed, so the accessible name keeps the old state while
        // the flame replaces the pill.
        const QString state =
            tracked ? l10n::stockStockedLbl(this) : l10n::stockNotStockedLbl(this);
        if (switching)
            line->addWidget(new IgnitingFlame(16), 0, Qt::AlignVCenter);
        else
            line->addWidget(
                tracked ? stockPill(state, ColorRole::accentTint, ColorRole::onAccentTint)
                        : stockPill(state, ColorRole::surfaceMuted, ColorRole::textSecondary),
                0, Qt::AlignVCenter);
        row->column()->addLayout(line);
        row->setAccessibleName(brand.name + QStringLiteral(", ") + state);
        // Dividers go between rows: three brands give two dividers.
        if (index > 0)
            m_rows->addWidget(new KitDivider);
        m_rows->addWidget(row);
        row->show();
    }
    m_empty->setVisible(m_shown.empty());
}

QStringList BrandTrackingSheet::shownNames() const
{
    QStringList names;
    for (const CylinderBrandModel &brand : m_shown)
        names << brand.name;
    return names;
}

QString BrandTrackingSheet::emptyMessage() const
{
    return m_shown.empty() ? m_empty->text() : QString();
}

// The index counts rows of the filtered list, without dividers. With two rows shown, 0 and 1 work,
// while -1 and 2 do nothing.
void BrandTrackingSheet::tapRow(int index)
{
    if (index >= 0 && index < int(m_shown.size()) && m_switching.isEmpty())
        launch(toggle(m_shown[std::size_t(index)]));
}

// Takes the brand by value, since tapRow passes an element of m_shown that a search could clear
// during the wait.
QCoro::Task<void> BrandTrackingSheet::toggle(CylinderBrandModel brand)
{
    const Owner owner(this);
    // Fixed before the wait, so the same direction is sent to the switch and then applied to the
    // set.
    const bool on = !m_stocked.contains(brand.id);
    m_switching = brand.id;
    // Redraws before the switch starts, so the flame shows and the other rows stop taking taps.
    rebuild();
    QCoro::Task<bool> switching = m_switch(brand, on);
    const bool switched = co_await owner.call(std::move(switching));
    // On false the set stays as it was, and the row returns to its earlier pill.
    if (switched) {
        if (on)
            m_stocked.insert(brand.id);
        else
            m_stocked.remove(brand.id);
    }
    m_switching.clear();
    rebuild();
}

}  // namespace vorna
