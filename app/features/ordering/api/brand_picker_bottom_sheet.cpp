/*
 * Shows a searchable list of brands in a sheet and closes it with the one picked. show wraps the
 * widget in a sheet and limits its height; from then on filter does the work, rebuilding m_shown
 * and the rows from m_brands at each change of the search text. The other methods read m_shown, so
 * they refer to the rows on screen and not to the full list.
 */
#include "brand_picker_bottom_sheet.h"

#include "features/order/api/sheet_option_row.h"

#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kBrandSheetHeightShare = 0.6;

}  // namespace

BrandPickerBottomSheet::BrandPickerBottomSheet(std::vector<CylinderBrandModel> brands,
                                               QWidget *parent)
    : OrderSheetSurface(parent)
    , m_brands(std::move(brands))
    , m_search(new SearchField({.hint = l10n::searchBrandsPlaceholder(this),
                                .onChanged = [this](const QString &text) { filter(text); },
                                .debounce = std::chrono::milliseconds(0)}))
    , m_rows(new QVBoxLayout)
    , m_empty(new KitText({.text = {},
                           .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                           .alignment = Qt::AlignHCenter}))
{
    column()->addWidget(
        new KitText({.text = l10n::selectBrandTitle(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addWidget(m_search);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column()->addLayout(m_rows);
    column()->addWidget(m_empty);
    column()->addStretch(1);
    // Shows the full list at the start; m_rows and m_empty have to exist by now.
    filter({});
}

QCoro::Task<std::optional<CylinderBrandModel>>
BrandPickerBottomSheet::show(QWidget *context, std::vector<CylinderBrandModel> brands)
{
    // Taken once, when the sheet is opened: a window 901 high gives 540, with the fraction
    // dropped.
    const int maxHeight = int(context->window()->height() * kBrandSheetHeightShare);
    VornaSheetBuilder builder = [brands = std::move(brands),
                                 maxHeight](VornaSheet &sheet) -> QWidget * {
        auto *body = new BrandPickerBottomSheet(brands, &sheet);
        body->setMaximumHeight(maxHeight);
        return body;
    };
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                              .isScrollControlled = true,
                              .showDragHandle = true};
    return showVornaSheet<CylinderBrandModel>(context, std::move(builder), options);
}

// Keeps the brands whose name contains the query, without regard to case or outer spaces, so " EV
// " finds "Everest". An empty query keeps them all.
void BrandPickerBottomSheet::filter(const QString &text)
{
    const QString query = text.trimmed().toLower();
    m_shown.clear();
    for (const CylinderBrandModel &brand : m_brands) {
        if (query.isEmpty() || brand.name.toLower().contains(query))
            m_shown.push_back(brand);
    }
    // The old rows have to leave the layout first, or the new ones would be added below them.
    retireLayoutItems(m_rows);
    for (std::size_t index = 0; index < m_shown.size(); ++index) {
        if (index > 0)
            m_rows->addWidget(sheetDivider());
        // The tap handler holds its own copy, since the next change of the search clears m_shown.
        const CylinderBrandModel brand = m_shown[index];
        m_rows->addWidget(
            sheetOptionRow(brand.name, [this, brand] { VornaSheet::pop(this, brand); }));
    }
    const bool none = m_shown.empty();
    // An empty catalogue and a search without a match get different messages.
    m_empty->setText(!none              ? QString()
                     : m_brands.empty() ? l10n::noBrandsAvailableForThisDealer(this)
                                        : l10n::noBrandsFoundLabel(this));
    m_empty->setVisible(none);
}

QStringList BrandPickerBottomSheet::shownNames() const
{
    QStringList names;
    for (const CylinderBrandModel &brand : m_shown)
        names.push_back(brand.name);
    return names;
}

QString BrandPickerBottomSheet::emptyMessage() const
{
    return m_shown.empty() ? m_empty->text() : QString();
}

// Closes the sheet as a tap on that row would. The index counts brands and not the dividers
// between them; one out of range does nothing.
void BrandPickerBottomSheet::tapRow(int index)
{
    if (index >= 0 && index < int(m_shown.size()))
        VornaSheet::pop(this, m_shown[std::size_t(index)]);
}

}  // namespace vorna
