/*
 * Builds a card of three linked fields, rate, quantity and total, where the field texts themselves
 * are the working state: each recalculation parses them afresh and writes its result back as text.
 * A change of rate or quantity rewrites the total, while a typed total rewrites the quantity and
 * leaves the rate alone. The fuel picks one of two modes at construction: LPG counts whole
 * cylinders through the step buttons, and other fuels take decimal litres and an editable total.
 * The direction of the field pair follows the text scale.
 */
#include "noc_price_calculator.h"

#include "noc_calc_field.h"

#include "features/noc_price/api/noc_cards.h"
#include "features/noc_price/api/noc_location_model.h"
#include "features/noc_price/api/noc_price_model.h"

#include "core/theme/kit_metrics.h"
#include "core/frame/vorna_text_button.h"
#include "core/text/text_look.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

// The comparison is strict: a scale of exactly 1.3 still keeps the fields side by side.
constexpr qreal kNocStackAboveScale = 1.3;
// Caps the step buttons for cylinders; litres have no upper limit.
constexpr int kNocMaxCylinders = 99;

}  // namespace

// Rounding comes before the trim, so 11.999 becomes "12.00" and then "12", while 12.5 stays
// "12.50". QString::number writes a point in every locale, which is what read() can parse again.
QString NocPriceCalculator::decimal(double x)
{
    QString text = QString::number(x, 'f', 2);
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    return text;
}

// m_byCylinder is initialised from m_fuel because the parameter has been moved from by then; this
// relies on m_fuel being declared before it.
NocPriceCalculator::NocPriceCalculator(QString fuel, double price, QWidget *parent)
    : KitWidget(parent)
    , m_fuel(std::move(fuel))
    , m_price(price)
    , m_byCylinder(m_fuel == QLatin1String(kNocFuelLpg))
{
    auto *card = new NocCard;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    QVBoxLayout *column = card->column();
    column->addWidget(new KitText(
        {.key = &l10n::calculator, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column->addWidget(new KitText(
        {.key = &l10n::nocCalcSub, .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));

    m_rate = new NocCalcField({.label = m_byCylinder ? TextKey(&l10n::nocCalcUnitPriceCylinder)
                                                     : TextKey(&l10n::nocCalcUnitPriceLitre)});
    column->addWidget(m_rate);
    m_useCurrentRate = new VornaTextButton(&l10n::nocCalcUseCurrentRate, [this] { useCurrentRate(); });
    column->addWidget(m_useCurrentRate, 0, Qt::AlignLeft);

    // For cylinders the quantity cannot be typed, so it changes through step() alone, which keeps
    // it whole and within 1 to 99.
    m_quantity = new NocCalcField({.label = m_byCylinder ? TextKey(&l10n::nocCylindersLbl)
                                                         : TextKey(&l10n::nocCalcLitres),
                                   .decimals = !m_byCylinder,
                                   .readOnly = m_byCylinder});
    m_minus = new NocStepButton(false, [this] { step(-1); });
    m_plus = new NocStepButton(true, [this] { step(+1); });
    m_quantity->line()->addWidget(m_minus);
    m_quantity->line()->addWidget(m_plus);
    m_total = new NocCalcField({.label = &l10n::nocCalcTotal,
                                .readOnly = m_byCylinder,
                                .shaded = true});
    m_pair = new QBoxLayout(QBoxLayout::LeftToRight);
    m_pair->setSpacing(Spacing::s12);
    m_pair->addWidget(m_quantity, 1, Qt::AlignBottom);
    m_pair->addWidget(m_total, 1, Qt::AlignBottom);
    column->addLayout(m_pair);

    // The start values go in before the handlers are attached, so no recalculation runs here; with
    // a quantity of 1 the total is simply the price. The rate text is later parsed by read(), so
    // it has to be a plain number: a group separator would make it count as 0.
    m_rate->fill(nocMoney(m_price));
    m_quantity->fill(QStringLiteral("1"));
    m_total->fill(nocMoney(m_price));
    m_rate->setOnEdited([this] {
        totalFromQuantity();
        syncRateButton();
    });
    m_quantity->setOnEdited([this] { totalFromQuantity(); });
    m_total->setOnEdited([this] { quantityFromTotal(); });
    // Reads the rate field, so it has to follow the fill above.
    syncRateButton();
    placeFields();
}

QLineEdit *NocPriceCalculator::rateField() const
{
    return m_rate->editor();
}
QLineEdit *NocPriceCalculator::quantityField() const
{
    return m_quantity->editor();
}
QLineEdit *NocPriceCalculator::totalField() const
{
    return m_total->editor();
}
QWidget *NocPriceCalculator::useCurrentRateButton() const
{
    return m_useCurrentRate;
}

// Asks the layout instead of keeping a flag, so the answer cannot drift from what is laid out.
bool NocPriceCalculator::stacked() const
{
    return m_pair->direction() == QBoxLayout::TopToBottom;
}

void NocPriceCalculator::appearanceChanged()
{
    KitWidget::appearanceChanged();
    placeFields();
}

void NocPriceCalculator::showEvent(QShowEvent *event)
{
    // The text scale where the calculator is placed, which the constructor could not see.
    placeFields();
    KitWidget::showEvent(event);
}

void NocPriceCalculator::mousePressEvent(QMouseEvent *event)
{
    for (QLineEdit *field : {rateField(), quantityField(), totalField()}) {
        if (field->hasFocus())
            field->clearFocus();
    }
    KitWidget::mousePressEvent(event);
}

void NocPriceCalculator::placeFields()
{
    m_pair->setDirection(textScale() > kNocStackAboveScale ? QBoxLayout::TopToBottom
                                                           : QBoxLayout::LeftToRight);
}

double NocPriceCalculator::read(const QLineEdit *field) const
{
    bool ok = false;
    const double value = field->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

void NocPriceCalculator::totalFromQuantity()
{
    m_total->fill(decimal(read(rateField()) * read(quantityField())));
}

// A total of 1000 at 171.5 gives 5.8309, shown as 5.83. The typed total is not rewritten, though
// 5.83 times 171.5 is slightly less than 1000. A rate of 0 or below gives "0" and avoids the
// division.
void NocPriceCalculator::quantityFromTotal()
{
    const double rate = read(rateField());
    m_quantity->fill(rate > 0 ? decimal(read(totalField()) / rate) : QStringLiteral("0"));
}

// The fraction is dropped before stepping: 2.5 litres goes up to 3 and down to 1. Litres stop at
// 0, so 0.5 stepped down gives 0, not -1.
void NocPriceCalculator::step(int delta)
{
    double n = std::floor(read(quantityField())) + delta;
    n = m_byCylinder ? std::clamp(n, 1.0, double(kNocMaxCylinders)) : std::max(n, 0.0);
    m_quantity->fill(QString::number(qint64(n)));
    totalFromQuantity();
}

void NocPriceCalculator::useCurrentRate()
{
    m_rate->fill(nocMoney(m_price));
    totalFromQuantity();
    syncRateButton();
}

// Rounding to whole cents also absorbs floating-point noise: "171.50" and 171.5 both give 17150,
// so the button hides. An emptied rate reads as 0 and brings the button up for a price of a cent
// or more.
void NocPriceCalculator::syncRateButton()
{
    // The field holds at most two decimals: compare in cents.
    m_useCurrentRate->setVisible(std::llround(read(rateField()) * 100) != std::llround(m_price * 100));
}

}  // namespace vorna
