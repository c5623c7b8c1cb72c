/*
 * Builds a scrolling page of cards from translated text keys and three larger widgets. The
 * constructor fills one column from top to bottom and hands it to a scaffold that covers the whole
 * page. guidance() makes the last card and, on the way, stores the video widget, so the three
 * pointers behind the accessors are set once construction ends. After that the page does no work
 * of its own: the sections and the video look after themselves.
 */
#include "safety_page.h"

#include "cylinder_expiry_section.h"
#include "my_cylinders_section.h"
#include "safety_cap_video.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kSafetyCardPadding = 16;
constexpr int kSafetyHighlightRadius = 10;

// The colour is fixed to textPrimary and only the type style varies, so the two texts in another
// colour build their KitText directly.
KitText *safetyText(TextKey key, TextStyleName type = TextStyleName::smRegular)
{
    return new KitText({.key = key, .style = TextLook{type, ColorRole::textPrimary}});
}

}  // namespace

SafetyPage::SafetyPage(QWidget *parent)
    : QWidget(parent)
{
    // Has no parent yet; it goes to the scaffold's scrolling body once the column is filled.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s16);
    column->addWidget(safetyText(&l10n::gasCylinderSafetyGuidelines, TextStyleName::lgSemibold));

    auto *cylinders = new VornaCard(VornaCard::Direction::column, kSafetyCardPadding);
    m_cylinders = new MyCylindersSection;
    cylinders->addWidget(m_cylinders);
    column->addWidget(cylinders);

    auto *expiry = new VornaCard(VornaCard::Direction::column, kSafetyCardPadding);
    m_expiry = new CylinderExpirySection;
    expiry->addWidget(m_expiry);
    column->addWidget(expiry);

    column->addWidget(guidance());
    // Takes up spare height, so on a tall window the cards stay together at the top instead of
    // spreading out.
    column->addStretch(1);

    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(&l10n::onboardingTitle4),
                                     .body = VornaScaffold::scrollingBody(content),
                                     .pattern = true},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

// Call it once per page: each call makes a new video widget and overwrites m_video, which video()
// hands out.
QWidget *SafetyPage::guidance()
{
    auto *card = new VornaCard(VornaCard::Direction::column, kSafetyCardPadding);
    card->boxLayout()->setSpacing(Spacing::s12);
    card->addWidget(safetyText(&l10n::safetyOnReceiptNoLeak));
    card->addWidget(safetyText(&l10n::safetyAlwaysReplaceCap));
    card->addWidget(safetyText(&l10n::safetyCapVideoTitle, TextStyleName::smSemibold));
    m_video = new SafetyCapVideo;
    card->addWidget(m_video);
    card->addWidget(safetyText(&l10n::safetyGasLeakSmell));

    auto *highlight = new RoundedPanel({.radius = kSafetyHighlightRadius,
                                        .fill = [](const VornaTheme &theme) {
                                            // The colour is read from the theme passed in, not
                                            // fixed when the panel is built.
                                            return theme.accentTint;
                                        }});
    auto *highlightColumn = new QVBoxLayout(highlight);
    highlightColumn->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
    highlightColumn->addWidget(new KitText(
        {.key = &l10n::safetyCloseValveNoLighter,
         .style = TextLook{TextStyleName::smSemibold, ColorRole::onAccentTint}}));
    card->addWidget(highlight);

    // Each row becomes one widget with a bold heading and a line per point; the fourth row, with a
    // single point, gives two lines. A further point needs only another key in its row.
    const struct
    {
        TextKey heading;
        std::vector<TextKey> points;
    } blocks[] = {
        {&l10n::safetyPoint1, {&l10n::safetyPoint1a, &l10n::safetyPoint1b}},
        {&l10n::safetyPoint2, {&l10n::safetyPoint2a, &l10n::safetyPoint2b}},
        {&l10n::safetyPoint3, {&l10n::safetyPoint3a, &l10n::safetyPoint3b}},
        {&l10n::safetyPoint4, {&l10n::safetyPoint4a}},
    };
    for (const auto &block : blocks) {
        auto *blockWidget = new QWidget;
        auto *lines = new QVBoxLayout(blockWidget);
        // The top margin adds to the card's own spacing, so blocks stand further apart than the
        // lines inside them.
        lines->setContentsMargins(0, Spacing::s4, 0, 0);
        lines->setSpacing(2);
        lines->addWidget(safetyText(block.heading, TextStyleName::smSemibold));
        for (const TextKey &point : block.points)
            lines->addWidget(safetyText(point));
        card->addWidget(blockWidget);
    }
    card->addWidget(new KitText(
        {.key = &l10n::safetyLine,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    return card;
}

}  // namespace vorna
