/*
 * Lists the colours that the kit's controls and the pages draw on one another under a theme, and
 * reports those with too little contrast. kitColorPairs fills one vector, partly through helpers
 * that append to it, and kitContrastShortfalls measures every entry. Colours come from the theme
 * or from the colour functions of KitInk, PageInk and the widgets, so a change there shows up in
 * the result. Each pair carries its own minimum, taken from the theme or, for decoration, from
 * kDecorationContrast.
 */
#include "kit_color_pairs.h"

#include "kit_ink.h"
#include "kit_widget.h"
#include "page_ink.h"

#include "core/theme/app_theme.h"
#include "core/theme/color_math.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/kit_switch.h"
#include "core/widget/feedback/snack_type.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/search_field.h"

#include <QStringList>

namespace vorna {

namespace {

// Adds the pair on the card and on the page: where kit controls stand.
void onBothSurfaces(std::vector<KitColorPair> &pairs, const VornaTheme &theme, const QString &name,
                    const QColor &color, double ratio)
{
    pairs.push_back({name + QStringLiteral(" on surface"), color, theme.surface, ratio});
    // Two entries rather than one for the worse ground, so that a shortfall names the ground it
    // occurs on.
    pairs.push_back({name + QStringLiteral(" on page"), color, theme.surfaceMuted, ratio});
}

// Adds the label of a button made with args, and its outline where it has one. The fill decides
// what the label is measured on: the fill itself, or the card and the page.
void addButton(std::vector<KitColorPair> &pairs, const VornaTheme &theme, const QString &name,
               const CusButton::Args &args)
{
    const ButtonColors colors = CusButton::resolveColors(theme, args);
    QColor label = colors.labelColor;
    // A text colour in args replaces the resolved label, but not as given: it first goes through
    // readableOn against the fill, or through KitInk::onSurfaces. An outlined primary button takes
    // the second way, since the first needs both a primary variant and no outline.
    if (args.textColor) {
        const QColor text = resolveColor(*args.textColor, theme);
        label = args.variant == CusButtonVariant::primary && !args.outlined
                    ? readableOn(text, colors.fill, theme.textContrast)
                    : KitInk::onSurfaces(theme, text, theme.textContrast);
    }
    // Only a fully opaque fill counts as the label's ground. With an alpha of 254 as much as 0,
    // the label is measured on the card and the page, which gives two pairs instead of one.
    if (colors.fill.alpha() == 255)
        pairs.push_back({name + QStringLiteral(" label"), label, colors.fill, theme.textContrast});
    else
        onBothSurfaces(pairs, theme, name + QStringLiteral(" label"), label, theme.textContrast);
    // The outline borders on what surrounds the button, so it is measured there and not on the
    // fill.
    if (colors.outline)
        onBothSurfaces(pairs, theme, name + QStringLiteral(" outline"), *colors.outline,
                       theme.markContrast);
}

// The pages' own marks, from the PageInk colours the pages paint with.
void addPagePairs(std::vector<KitColorPair> &pairs, const VornaTheme &theme)
{
    // Pills in every tone that pages give them (statuses, payments, agreements), in both
    // washes; the edge of a pill stands on the card around it.
    const QColor tones[] = {theme.accent,
                            theme.primaryOnSurface,
                            theme.danger,
                            theme.textSecondary,
                            successColor(Brightness::light),
                            successColor(Brightness::dark),
                            VornaColors::orderAcceptedLight,
                            VornaColors::orderAcceptedDark,
                            VornaColors::amberDeep};
    // Nine tones in two washes with two pairs each make 36 entries; the tone and the wash in the
    // name tell which pill falls short.
    for (const qreal wash : {kStatusWash, kToneWash}) {
        // The light and the dark variants of the fixed tones are both tried, whichever theme is
        // given.
        for (const QColor &tone : tones) {
            const PageInk::Badge badge = PageInk::toneBadge(theme, tone, wash);
            const QString name = QStringLiteral("%1 pill at %2").arg(tone.name()).arg(wash);
            pairs.push_back(
                {name + QStringLiteral(" text"), badge.text, badge.fill, theme.textContrast});
            pairs.push_back(
                {name + QStringLiteral(" edge"), badge.edge, theme.surface, theme.markContrast});
        }
    }
    // Pale banners and pills on the theme's tints, their icon in the text's colour.
    for (const PageInk::Tint tint :
         {PageInk::Tint::accent, PageInk::Tint::danger, PageInk::Tint::muted}) {
        const PageInk::Tinted ink = PageInk::tinted(theme, tint);
        // The number in the name is the enum's value, so reordering PageInk::Tint renames these
        // entries.
        pairs.push_back({QStringLiteral("tint %1 banner text").arg(int(tint)), ink.ink, ink.fill,
                         theme.textContrast});
    }
    const PageInk::OnCard card = PageInk::onCard(theme);
    pairs.push_back({QStringLiteral("accent edge on card"), card.accentEdge, theme.surface,
                     theme.markContrast});
    pairs.push_back({QStringLiteral("border edge on card"), card.borderEdge, theme.surface,
                     theme.markContrast});
    // The accent has two inks on a card: as an edge it has to reach markContrast, as words
    // textContrast.
    pairs.push_back({QStringLiteral("accent text on card"), card.accentText, theme.surface,
                     theme.textContrast});
    // The brand's mark on its tint (the patch card's icon and progress), the map's markers.
    pairs.push_back({QStringLiteral("brand mark"), PageInk::brandMark(theme), theme.primaryTint,
                     theme.markContrast});
    // Marker icons are measured on the marker's own fill, the one ground that is known here.
    const PageInk::Marker rider = PageInk::riderMarker(theme);
    pairs.push_back(
        {QStringLiteral("rider marker icon"), rider.icon, rider.fill, theme.markContrast});
    const PageInk::Marker home = PageInk::homeMarker(theme);
    pairs.push_back({QStringLiteral("home marker icon"), home.icon, home.fill, theme.markContrast});
    // Page text outside cards, as on the camera's black ground.
    pairs.push_back(
        {QStringLiteral("page text"), theme.textPrimary, theme.surfaceMuted, theme.textContrast});
}

}  // namespace

// Entries keep the order in which they are added, the pages' own last, and the shortfalls are
// reported in that order. Each call resolves the colours anew for the theme it is given.
std::vector<KitColorPair> kitColorPairs(const VornaTheme &theme)
{
    std::vector<KitColorPair> pairs;
    onBothSurfaces(pairs, theme, QStringLiteral("focus ring"), KitInk::focusRing(theme),
                   theme.markContrast);

    // Buttons, the state cards' action buttons among them.
    addButton(pairs, theme, QStringLiteral("primary button"), {});
    // This button and the next each set one member and leave the rest of the args at their
    // defaults.
    addButton(pairs, theme, QStringLiteral("outlined button"), {.outlined = true});
    addButton(pairs, theme, QStringLiteral("secondary button"),
              {.variant = CusButtonVariant::secondary});
    for (const VornaStateKind kind : {VornaStateKind::empty, VornaStateKind::error,
                                      VornaStateKind::offline, VornaStateKind::permissionDenied}) {
        const QString name = QStringLiteral("state card %1 button").arg(int(kind));
        // The card's own args go through addButton, so a variant, outline or text colour they
        // carry is resolved as for any other button.
        addButton(pairs, theme, name, VornaStateCard::actionArgs({.kind = kind}));
    }
    // This label is text, yet it is held to markContrast, unlike the labels of buttons that can be
    // pressed.
    pairs.push_back({QStringLiteral("disabled button label"), KitInk::disabledLabel(theme),
                     KitInk::disabledFill(theme), theme.markContrast});
    // The fill counts as decoration: the label on it is checked by the pair above, with a minimum
    // of its own.
    onBothSurfaces(pairs, theme, QStringLiteral("disabled button fill"),
                   KitInk::disabledFill(theme), kDecorationContrast);

    // Chips and switches.
    const CusFilterChip::Colors chip = CusFilterChip::colors(theme);
    // A selected chip brings its own fill, so its label has a single ground; the plain label and
    // the outline are measured on the card and on the page.
    pairs.push_back({QStringLiteral("selected chip label"), chip.selectedLabel, chip.selectedFill,
                     theme.textContrast});
    onBothSurfaces(pairs, theme, QStringLiteral("chip label"), chip.label, theme.textContrast);
    onBothSurfaces(pairs, theme, QStringLiteral("chip outline"), chip.outline, theme.markContrast);
    onBothSurfaces(pairs, theme, QStringLiteral("off switch track"), KitInk::controlEdge(theme),
                   theme.markContrast);
    onBothSurfaces(pairs, theme, QStringLiteral("on switch track"), KitSwitch::onTrackColor(theme),
                   theme.markContrast);

    // The text field in its states, the label in the field's own accent.
    for (const bool error : {false, true}) {
        // The two passes differ in the error flag alone, and the name built from it keeps their
        // entries apart.
        const CusTextForm::Colors field =
            CusTextForm::colors(theme, theme.accent, theme.textPrimary, true, error);
        // The fill may let the card show through, so the two are composed first and the field's
        // words are measured on the result.
        const QColor ground = composeOver(field.fill, theme.surface);
        const QString name = error ? QStringLiteral("field with error") : QStringLiteral("field");
        pairs.push_back({name + QStringLiteral(" label"), field.label, ground, theme.textContrast});
        pairs.push_back({name + QStringLiteral(" text"), field.text, ground, theme.textContrast});
        pairs.push_back({name + QStringLiteral(" hint"), field.hint, ground, theme.textContrast});
        // The outline meets what lies outside the field, so it is measured on the card and the
        // page rather than on ground.
        onBothSurfaces(pairs, theme, name + QStringLiteral(" outline"), field.outline,
                       theme.markContrast);
        // The error text exists in the second pass only, and stands outside the field's fill.
        if (error)
            onBothSurfaces(pairs, theme, QStringLiteral("field error text"), field.error,
                           theme.textContrast);
    }

    // Snack messages: the type's colour as icon and action label, white text, on the scrim.
    pairs.push_back(
        {QStringLiteral("snack text"), VornaColors::white, theme.scrim, theme.textContrast});
    for (const SnackType type :
         {SnackType::error, SnackType::success, SnackType::warning, SnackType::info}) {
        // The type's colour goes through readableOn for the same scrim and ratio that the pair
        // names, so the adjusted colour is checked and not the raw one. One entry serves both icon
        // and action label, which is why it has to reach textContrast.
        pairs.push_back(
            {QStringLiteral("snack %1 colour").arg(int(type)),
             readableOn(iconColorForSnackType(type, theme), theme.scrim, theme.textContrast),
             theme.scrim, theme.textContrast});
    }

    // State cards: the text on the card and each kind's icon on its disc.
    pairs.push_back(
        {QStringLiteral("state title"), theme.textPrimary, theme.surface, theme.textContrast});
    // Body and detail use other theme colours than the title but have to reach the same ratio.
    pairs.push_back(
        {QStringLiteral("state body"), theme.textTertiary, theme.surface, theme.textContrast});
    pairs.push_back(
        {QStringLiteral("state detail"), theme.textMuted, theme.surface, theme.textContrast});
    for (const VornaStateKind kind : {VornaStateKind::empty, VornaStateKind::error,
                                      VornaStateKind::offline, VornaStateKind::permissionDenied}) {
        // Icon and disc both depend on the kind, so each kind needs its own entry.
        const VornaStateCard::Look look = VornaStateCard::lookOf(theme, kind);
        pairs.push_back({QStringLiteral("state %1 icon").arg(int(kind)), look.icon, look.disc,
                         theme.markContrast});
    }

    // Grouped sections and the paging footer.
    pairs.push_back({QStringLiteral("section caption"), theme.textMuted, theme.surfaceMuted,
                     theme.textContrast});
    pairs.push_back(
        {QStringLiteral("tile title"), theme.textPrimary, theme.surface, theme.textContrast});
    pairs.push_back(
        {QStringLiteral("tile subtitle"), theme.textMuted, theme.surface, theme.textContrast});
    pairs.push_back({QStringLiteral("tile icon"), theme.primaryOnSurface, theme.primaryTint,
                     theme.markContrast});
    // The colours are those of the tile subtitle, here for a mark and so with markContrast as the
    // minimum.
    pairs.push_back(
        {QStringLiteral("tile chevron"), theme.textMuted, theme.surface, theme.markContrast});
    // The footer stands on the page and not on a card, hence surfaceMuted as its ground.
    pairs.push_back({QStringLiteral("end of results"), theme.textTertiary, theme.surfaceMuted,
                     theme.textContrast});
    // The search field's text and hint on its tinted pill.
    pairs.push_back(
        {QStringLiteral("search text"), theme.textPrimary, theme.primaryTint, theme.textContrast});
    pairs.push_back({QStringLiteral("search hint"), SearchField::hintColor(theme),
                     theme.primaryTint, theme.textContrast});
    // Skeleton bones on the page.
    const KitInk::Shimmer shimmer =
        KitInk::skeleton(theme.skeletonBase, theme.skeletonHighlight, theme.surfaceMuted);
    // The base measured is the one KitInk::skeleton returns for this page colour, not
    // theme.skeletonBase itself.
    pairs.push_back(
        {QStringLiteral("skeleton bone"), shimmer.base, theme.surfaceMuted, kDecorationContrast});
    addPagePairs(pairs, theme);
    return pairs;
}

// An empty list means that every pair reaches its minimum.
QStringList kitContrastShortfalls(const VornaTheme &theme)
{
    QStringList shortfalls;
    for (const KitColorPair &pair : kitColorPairs(theme)) {
        const double ratio = contrastRatio(pair.foreground, pair.background);
        // A ratio equal to the minimum passes. The test uses the exact ratio while the message
        // rounds it to two decimals, so 4.497 against 4.5 is reported as "4.50 < 4.5". The colours
        // are written as #rrggbb, without their alpha.
        if (ratio < pair.minimumRatio)
            shortfalls << QStringLiteral("%1: %2 on %3 is %4 < %5")
                              .arg(pair.name, pair.foreground.name(), pair.background.name())
                              .arg(ratio, 0, 'f', 2)
                              .arg(pair.minimumRatio);
    }
    return shortfalls;
}

}  // namespace vorna
