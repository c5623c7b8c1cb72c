/*
 * Lists the prices of a dealer profile as label and value rows under a title with an edit link.
 * show() keeps a copy of the profile and rebuild() makes all rows anew from it, which lets a
 * language or parent change redraw the list without asking the owner. The edit callback goes
 * straight to the link; nothing is edited here.
 */
#include "prices_section.h"

#include "home_card_surface.h"

#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/label_value_row.h"
#include "core/frame/vorna_text_button.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

PricesSection::PricesSection(std::function<void()> onEdit, QWidget *parent)
    : QWidget(parent)
    , m_title(new KitText({.style = [](const VornaTheme &t) { return smSemibold(t.textSecondary); },
                           .letterSpacing = 0.6}))
    , m_edit(new VornaTextButton(QString(), std::move(onEdit)))
    , m_list(new QVBoxLayout)
{
    auto *surface = new HomeCardSurface({}, this);
    auto *column = new QVBoxLayout(surface);
    const int padding = homeCardPadding(parent);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(4);
    // The edit link goes under the title where a word of the title beside it would be cut.
    column->addWidget(new FitRow({.lead = m_title, .trail = m_edit, .whole = {m_title}}));
    m_list->setSpacing(8);
    column->addLayout(m_list);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
}

void PricesSection::show(const DealerProfileModel &profile)
{
    m_profile = profile;
    rebuild();
}

void PricesSection::rebuild()
{
    // Returns before the old rows are touched. The profile is already stored by then, so the
    // rebuild on ParentChange can still show it.
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::yourPricesTitle(this).toUpper());
    m_edit->setLabel(l10n::editLabel(this));
    for (LabelValueRow *row : m_rows) {
        // deleteLater() leaves the row alive until the event loop runs again; hiding it takes it
        // out of the layout at once, so old and new rows are not shown together.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    std::vector<std::pair<QString, double>> prices{{l10n::gas(this), m_profile.refillPrice}};
    // The order of the calls is the order on screen: four rows when half cylinders are sold,
    // otherwise three, with the half cylinder's place closed up.
    if (m_profile.sellsHalfCylinder)
        prices.emplace_back(l10n::halfCylinderPriceByBusiness(this), m_profile.halfCylinderPrice);
    prices.emplace_back(l10n::cylinderPriceByBusiness(this), m_profile.newCylinderPrice);
    prices.emplace_back(l10n::deliveryCharge(this), m_profile.deliveryCharge);
    const VornaTheme &theme = VornaTheme::of(this);
    for (const auto &[label, amount] : prices) {
        // The row styles get their colours as values at this moment, whereas the title's style is
        // a function of the theme. A row built here is therefore given the new colours only by
        // another rebuild.
        auto *row = new LabelValueRow({.label = label,
                                       .value = npr(this, amount),
                                       .labelStyle = smRegular(theme.textSecondary),
                                       .valueStyle = mdSemibold(theme.textPrimary)},
                                      this);
        row->setContentsMargins(0, 4, 0, 4);
        m_list->addWidget(row);
        m_rows.push_back(row);
    }
}

void PricesSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        rebuild();
    QWidget::changeEvent(event);
}

}  // namespace vorna
