/*
 * Draws one product as a rounded tile, with its texts beside a sale switch. The tile keeps its own
 * copy of the product, and show replaces it, sets the switch and refreshes the texts; a later
 * change of language or parent redraws them from that copy. Flipping the switch just calls the
 * given callback and leaves the copy alone, so the availability text follows the next show.
 */
#include "product_tile.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kProductTileRadius = 8;

}  // namespace

ProductTile::ProductTile(DealerProductModel product, std::function<void()> onToggle,
                         QWidget *parent)
    : QWidget(parent)
    , m_product(std::move(product))
    , m_name(new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }}))
    , m_category(new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}))
    , m_figures(new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textPrimary); }}))
    , m_availability(new KitText({.style = [this](const VornaTheme &t) {
        // Looks at m_product whenever the style is called, so the colour follows the product now
        // shown. m_product is declared before the labels and is therefore already set here.
        return xsSemibold(m_product.isOnSale ? successColor(this) : t.textSecondary);
    }}))
    , m_switch(new CusAdaptiveSwitch(m_product.isOnSale, [onToggle = std::move(onToggle)](bool) {
        // The switch's new value is ignored: the callback means "toggle", and it may be empty.
        if (onToggle)
            onToggle();
    }))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_name);
    texts->addWidget(m_category);
    texts->addWidget(m_figures);
    texts->addWidget(m_availability);
    row->addLayout(texts, 1);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    show(m_product, false);
}

void ProductTile::show(const DealerProductModel &product, bool switching)
{
    m_product = product;
    m_switch->setValue(product.isOnSale);
    // Disabled while a change is under way, so the user can't flip it again before the result is
    // known.
    m_switch->setDisabled(switching);
    // A hidden label takes no room in the layout, so an item without a category leaves no gap.
    m_category->setVisible(!product.category.isEmpty());
    readTexts();
}

void ProductTile::readTexts()
{
    if (!AppLocalizations::of(this))
        return;
    m_name->setText(m_product.name);
    m_category->setText(m_product.category);
    m_figures->setText(npr(this, m_product.price) + QStringLiteral("   ") +
                       l10n::prodStockLbl(this) + QStringLiteral(": ") +
                       formatNumberBasedOnLocale(this, m_product.stock));
    m_availability->setText(m_product.isOnSale ? l10n::prodAvailOn(this) : l10n::prodAvailOff(this));
    // Names the switch after its product, so assistive tools can tell the switches of several
    // tiles apart.
    m_switch->setAccessibleName(m_product.name);
}

void ProductTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VornaTheme::of(this).surface);
    painter.drawRoundedRect(QRectF(rect()), kProductTileRadius, kProductTileRadius);
}

void ProductTile::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
