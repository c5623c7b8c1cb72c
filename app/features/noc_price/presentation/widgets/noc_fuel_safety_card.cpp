/*
 * Builds a card with a shield, a title and four tips for one fuel. The fuel only chooses which
 * text keys are used; the layout is the same for each. The glyphs are small widgets that paint
 * themselves in the theme's accent colour and grow with the text scale.
 */
#include "noc_fuel_safety_card.h"

#include "features/noc_price/api/noc_cards.h"
#include "features/noc_price/api/noc_price_model.h"

#include "core/theme/kit_metrics.h"
#include "core/text/text_look.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

namespace vorna {

namespace {

constexpr qreal kNocShieldIcon = 22;
constexpr int kNocBulletSide = 6;

// A painted glyph beside a text: the shield of the title, the decorative bullets.
class SafetyMark final : public KitWidget
{
public:
    explicit SafetyMark(bool shield)
        : m_shield(shield)
    {
        setAccessiblePart(true);
        appearanceChanged();
    }

protected:
    void appearanceChanged() override
    {
        // A bullet's widget is three dots wide, which leaves one dot of space around it. At scale
        // 1 the sides are 22 for the shield and 18 for a bullet; at 1.5 they are 33 and 27.
        const int side = qRound((m_shield ? kNocShieldIcon : kNocBulletSide * 3) * textScale());
        setFixedSize(side, side);
        update();
    }
    void showEvent(QShowEvent *event) override
    {
        // Sized again here because the scale and theme may differ once the mark has its place
        // among other widgets.
        appearanceChanged();
        KitWidget::showEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        if (m_shield) {
            paintVornaIcon(painter, rect(), VornaIcon{QStringLiteral("shield"), true},
                           kNocShieldIcon * textScale(), colors.accent);
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        // The dot starts one diameter in from the top left, which centres it: 6 pixels at (6, 6)
        // in a square of 18.
        const qreal dot = kNocBulletSide * textScale();
        painter.drawEllipse(QRectF(dot, dot, dot, dot));
    }

private:
    bool m_shield;
};

using TipKeys = std::array<QString (*)(const QWidget *), 4>;

}  // namespace

// Starts from the LPG texts and replaces them for petrol or diesel. The comparison is exact and
// case-sensitive, so an empty or unknown fuel keeps the LPG set. With a null parent the caller has
// to place or delete the card.
QWidget *makeNocFuelSafetyCard(const QString &fuel, QWidget *parent)
{
    TextKey title = &l10n::nocSafetyTitleLpg;
    TipKeys tips = {&l10n::orderSuccessSafetyTip1, &l10n::orderSuccessSafetyTip3,
                    &l10n::orderSuccessSafetyTip4, &l10n::orderSuccessSafetyTip9};
    if (fuel == QLatin1String(kNocFuelPetrol)) {
        title = &l10n::nocSafetyTitlePetrol;
        tips = {&l10n::nocSafetyPetrol1, &l10n::nocSafetyPetrol2, &l10n::nocSafetyPetrol3,
                &l10n::nocSafetyPetrol4};
    } else if (fuel == QLatin1String(kNocFuelDiesel)) {
        title = &l10n::nocSafetyTitleDiesel;
        tips = {&l10n::nocSafetyDiesel1, &l10n::nocSafetyDiesel2, &l10n::nocSafetyDiesel3,
                &l10n::nocSafetyDiesel4};
    }
    auto *card = new NocCard(std::nullopt, parent);
    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::s8);
    // Aligned to the top so that the shield stays by the first line when the title wraps.
    head->addWidget(new SafetyMark(true), 0, Qt::AlignTop);
    head->addWidget(new KitText({.key = title,
                                 .style = TextLook{TextStyleName::mdSemibold,
                                                   ColorRole::textPrimary}}),
                    1);
    card->column()->addLayout(head);
    // One line per key, in the order of the array; the text takes the width the bullet leaves.
    for (auto *tip : tips) {
        auto *line = new QHBoxLayout;
        line->setSpacing(Spacing::s4);
        line->addWidget(new SafetyMark(false), 0, Qt::AlignTop);
        line->addWidget(new KitText({.key = tip,
                                     .style = TextLook{TextStyleName::smRegular,
                                                       ColorRole::textSecondary}}),
                        1);
        card->column()->addLayout(line);
    }
    return card;
}

}  // namespace vorna
