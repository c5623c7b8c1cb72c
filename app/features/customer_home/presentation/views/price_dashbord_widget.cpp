/*
 * Builds a board of a dealer's prices from child widgets and paints the card behind them.
 * rebuild() is where the contents are made: a different coverage, a language change or a switch
 * between side-by-side and stacked rows throws the children away and creates new ones. rowsFor()
 * decides which rows exist and what they amount to, and rebuild() turns each into a label, an
 * optional caption and a formatted amount. The stored pointers to the dealer name and the amounts
 * refer to these children, so they hold only until the next rebuild.
 */
#include "price_dashbord_widget.h"

#include "core/bloc/media_settings.h"
#include "core/format/format_to_locale.h"
#include "core/frame/image_builder.h"
#include "core/frame/kit_glyph.h"
#include "core/theme/app_theme.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

constexpr int kBoardPadding = 14;
constexpr int kBoardRowGap = 10;
constexpr int kBoardLogo = 32;
constexpr qreal kBoardRadius = 14;

// Deletes the widgets too, because takeAt() hands over only the layout item and leaves its widget
// alive under the parent widget. The price rows are layouts inside layouts, hence the recursion.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        if (QLayout *inner = item->layout())
            clearLayout(inner);
        // A nested layout is its own item, so this also deletes the layout, which has to be
        // emptied first.
        delete item;
    }
}

}  // namespace

// The gas, empty cylinder and delivery rows are listed even at 0. The half cylinder row depends on
// sellsHalfCylinder and not on its price, and a discount of 0 or less adds no row.
std::vector<PriceDashbordWidget::PriceRow>
PriceDashbordWidget::rowsFor(const DealerOffering &offering)
{
    std::vector<PriceRow> rows{{Row::gas, offering.refillPrice}};
    if (offering.sellsHalfCylinder)
        rows.push_back({Row::half, offering.halfCylinderPrice});
    rows.push_back({Row::emptyCylinder, offering.newCylinderPrice});
    rows.push_back({Row::delivery, offering.deliveryCharge});
    if (const qint64 discount = discountOf(offering); discount > 0)
        rows.push_back({Row::discount, discount});
    return rows;
}

// The percentage applies to the refill price alone: 1,900 at 5 gives 9,500 / 100 = 95, and 1,250
// at 3 gives 37.5, rounded to 38. A result that rounds to 0, such as 10 at 4 (0.4), makes
// rowsFor() leave the row out.
qint64 PriceDashbordWidget::discountOf(const DealerOffering &offering)
{
    return qint64(std::llround(double(offering.refillPrice * offering.refillDiscount) / 100.0));
}

PriceDashbordWidget::PriceDashbordWidget(CoverageModel coverage, std::function<void()> onDealer,
                                         QWidget *parent)
    : KitPressable(std::move(onDealer), parent)
    , m_coverage(std::move(coverage))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(kBoardPadding, kBoardPadding, kBoardPadding, kBoardPadding);
    m_column->setSpacing(kBoardRowGap);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Read before rebuild(), which picks the row layout and the alignments from it.
    m_stacked = useStackedLayout(this);
    rebuild();
}

void PriceDashbordWidget::setCoverage(CoverageModel coverage)
{
    // An equal coverage keeps the present children, so a pointer taken from dealerName() stays
    // valid.
    if (coverage == m_coverage)
        return;
    m_coverage = std::move(coverage);
    rebuild();
}

QStringList PriceDashbordWidget::amountTexts() const
{
    QStringList texts;
    for (const KitText *amount : m_amounts)
        texts << amount->text();
    return texts;
}

QString PriceDashbordWidget::labelOf(Row row) const
{
    // Without a default branch the compiler can warn when a new row has no label.
    switch (row) {
    case Row::gas:
        return l10n::gas(this);
    case Row::half:
        return l10n::halfCylinder(this);
    case Row::emptyCylinder:
        return l10n::emptyCylinderRate(this);
    case Row::delivery:
        return l10n::deliveryRate(this);
    case Row::discount:
        return l10n::discount(this);
    }
    return {};
}

// An empty result makes rebuild() leave the caption line out, so the half cylinder and discount
// rows have just a label.
QString PriceDashbordWidget::captionOf(Row row) const
{
    switch (row) {
    case Row::gas:
        return l10n::refillCaption(this);
    case Row::emptyCylinder:
        return l10n::newCylinderDepositCaption(this);
    case Row::delivery:
        return l10n::standardDeliveryCaption(this);
    case Row::half:
    case Row::discount:
        break;
    }
    return {};
}

void PriceDashbordWidget::rebuild()
{
    // The old children go first. The pointers into them are reset right after, and the dealer name
    // stays null unless a head is built below.
    clearLayout(m_column);
    m_dealerName = nullptr;
    m_amounts.clear();
    // Points into m_coverage, so it must not be used once that is assigned anew.
    const DealerSummary *dealer = m_coverage.dealer ? &*m_coverage.dealer : nullptr;
    setAccessibleName(dealer ? dealer->displayName : l10n::itemPriceLbl(this));

    // Without a dealer name the whole head is left out, logo and chevron included.
    if (dealer && !dealer->displayName.isEmpty()) {
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        auto *fallback =
            new KitGlyph({QStringLiteral("storefront")}, 20, ColorRole::primaryOnSurface);
        auto *logo = new ImageBuilder({.url = dealer->logoUrl.value_or(QString()),
                                       .width = kBoardLogo,
                                       .height = kBoardLogo,
                                       .borderRadius = kBoardLogo / 2.0,
                                       .errorWidget = fallback});
        logo->setFixedSize(kBoardLogo, kBoardLogo);
        head->addWidget(logo);
        m_dealerName =
            new KitText({.text = dealer->displayName,
                         .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); },
                         .maxLines = 2});
        head->addWidget(m_dealerName, 1);
        head->addWidget(new KitGlyph({QStringLiteral("chevron_right")}, 20, ColorRole::textMuted));
        m_column->addLayout(head);
    }

    m_column->addWidget(
        new KitText({.text = l10n::itemPriceLbl(this).toUpper(),
                     .style = [](const VornaTheme &t) { return xsSemibold(t.textSecondary); },
                     .letterSpacing = 0.6}));

    // Without a dealer the board still shows its rows, filled from the empty offering.
    const DealerOffering offering = dealer ? dealer->offering : DealerOffering::empty();
    for (const PriceRow &row : rowsFor(offering)) {
        const bool discount = row.row == Row::discount;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new KitText({.text = labelOf(row.row), .style = [](const VornaTheme &t) {
                                          return smMedium(t.textPrimary);
                                      }}));
        if (const QString caption = captionOf(row.row); !caption.isEmpty()) {
            texts->addWidget(new KitText({.text = caption, .style = [](const VornaTheme &t) {
                                              return xsRegular(t.textSecondary);
                                          }}));
        }
        const QString money = npr(this, double(row.amount));
        // The discount is held as a positive amount; the minus sign exists only in the text.
        auto *amount = new KitText({.text = discount ? QStringLiteral("-") + money : money,
                                    .style =
                                        [discount, this](const VornaTheme &t) {
                                            // Digits of equal width let the amounts line up from
                                            // row to row.
                                            return withTabularNums(smSemibold(
                                                discount ? successColor(this) : t.textPrimary));
                                        },
                                    .alignment = m_stacked ? Qt::AlignLeft : Qt::AlignRight});
        m_amounts.push_back(amount);
        // The two layout classes share no implicit common pointer type, so both branches are cast
        // to the base. A stacked row puts the amount below its label, otherwise the amount stands
        // at the right edge.
        QBoxLayout *line = m_stacked ? static_cast<QBoxLayout *>(new QVBoxLayout)
                                     : static_cast<QBoxLayout *>(new QHBoxLayout);
        line->setSpacing(m_stacked ? 2 : 12);
        line->addLayout(texts, 1);
        line->addWidget(amount, 0, m_stacked ? Qt::AlignLeft : Qt::AlignRight | Qt::AlignVCenter);
        // The labels and amounts were created without a parent. Joining the column, which is
        // installed on this widget, gives them one.
        m_column->addLayout(line);
    }
    updateGeometry();
}

void PriceDashbordWidget::appearanceChanged()
{
    KitPressable::appearanceChanged();
    // The arrangement is fixed into the layouts when they are built, so only a flip of it calls
    // for a rebuild here.
    if (const bool stacked = useStackedLayout(this); stacked != m_stacked) {
        m_stacked = stacked;
        rebuild();
    }
}

void PriceDashbordWidget::changeEvent(QEvent *event)
{
    KitPressable::changeEvent(event);
    // The texts are looked up while building, so a new language needs new children.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void PriceDashbordWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme().border, 1));
    painter.setBrush(theme().surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoardRadius,
                            kBoardRadius);
    paintFocusRing(painter, rect(), kBoardRadius);
}

}  // namespace vorna
