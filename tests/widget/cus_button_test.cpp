/*
 * Checks one button class from its colours to its place in a layout: which fill, outline and label
 * each variant resolves to, how it reacts to presses, focus and busy state, and how high and wide
 * it gets when its label wraps. Most tests put the button on a page with its own theme, since the
 * button looks up its theme and media settings through its parents. Animations are moved by hand
 * instead of waited for, while layout tests turn the event loop a few times before reading sizes.
 * The focus ring is judged from rendered pixels.
 */
#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_palette_seed.h"
#include "core/widget/buttons/cus_button.h"

#include <QApplication>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace vorna;

// A page under a theme of its own.
struct Themed
{
    explicit Themed(AppThemeData data)
        : theme(std::move(data))
    {
        // The page gets a pointer to the member, not a copy, so the theme has to live at the same
        // address for as long as the page does.
        ProviderScope::of(&page).provide(&theme);
        page.resize(400, 200);
    }
    // Declared before the page on purpose: members are destroyed in reverse, so the page and its
    // children go first and never see a dead theme.
    AppThemeData theme;
    QWidget page;
};

TEST(CusButton, FilledPrimaryOnEveryAccentTakesTheDarkOnAccentLabel)
{
    // Runs through every palette in both brightnesses, so a newly added palette is held to the
    // same contrast rules without a change here.
    for (const VornaPaletteSeed &seed : vornaPalettes()) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(seed.key.toStdString() + (dark ? " dark" : " light"));
            Themed themed(dark ? AppTheme::themeForDark(seed.key)
                               : AppTheme::themeForLight(seed.key));
            // Parented to the themed page, which is how it finds the theme under test.
            CusButton button({.label = QStringLiteral("Order"), .onPressed = [] {}}, &themed.page);
            const VornaTheme &theme = VornaTheme::of(&button);
            EXPECT_EQ(button.labelColor(), theme.onAccent);
            // The two bounds explain the dark label: it exceeds 7 on the accent, while white would
            // stay below 2 and be unreadable.
            EXPECT_GT(contrastRatio(theme.accent, theme.onAccent), 7.0);
            EXPECT_LT(contrastRatio(theme.accent, Qt::white), 2.0);
        }
    }
}

TEST(CusButton, LabelContrastPicksWhiteOnDarkFillsAndPrefersTies)
{
    Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
    // A fill colour set by the caller replaces the accent, so the label has to be chosen for that
    // fill; on dark maroon it is white.
    CusButton button({.label = QStringLiteral("Pay"), .color = ColorRole::brandMaroon},
                     &themed.page);
    EXPECT_EQ(button.labelColor(), QColor(Qt::white));
    // White on white ties with white: the preferred colour wins.
    EXPECT_EQ(labelOn(Qt::white, QColor(Qt::white)), QColor(Qt::white));
    // The second argument of labelOn is the preferred label colour. Grey on the same grey has a
    // contrast of 1, while white reaches about 4.5, so the preference gives way. Black on black
    // loses to white in the same way.
    const QColor grey(0x77, 0x77, 0x77);
    EXPECT_EQ(labelOn(grey, grey), QColor(Qt::white));  // contrast 1 loses to white's
    EXPECT_EQ(labelOn(Qt::black, Qt::black), QColor(Qt::white));
}

TEST(CusButton, ResolvesEachVariantsColours)
{
    const AppThemeData data = AppTheme::themeForLight(QStringLiteral("teal"));
    // Refers into data, which therefore has to stay alive for the whole test.
    const VornaTheme &theme = *data.vornaTheme;
    const QColor custom = theme.primaryDeep;
    const QColor border = theme.borderStrong;
    // Resolved from the theme and the arguments alone, so no widget or page is needed.
    const ButtonColors outlined = CusButton::resolveColors(
        theme,
        {.variant = CusButtonVariant::primary, .outlined = true, .color = ColorRole::primaryDeep});
    // An outlined button wins over its filled variant: nothing is painted at rest, a press adds a
    // 10 % wash of its own colour, and outline and label share that colour in both states.
    EXPECT_EQ(outlined.fill, QColor(Qt::transparent));
    EXPECT_EQ(outlined.pressedFill, withOpacity(custom, 0.10));
    EXPECT_EQ(outlined.outline, custom);
    EXPECT_EQ(outlined.pressedOutline, custom);
    EXPECT_EQ(outlined.labelColor, custom);
    const ButtonColors secondary = CusButton::resolveColors(
        theme, {.variant = CusButtonVariant::secondary, .borderColor = ColorRole::borderStrong});
    EXPECT_EQ(secondary.pressedFill, theme.primaryTint);
    // The Part's pale border falls short as a control edge; its readable variant is drawn.
    EXPECT_NE(secondary.outline, border);
    // Checked on both surfaces, since a secondary button can stand on either one, and 3.0 must
    // hold on the less favourable of them.
    EXPECT_GE(contrastRatio(*secondary.outline, theme.surface), 3.0);
    EXPECT_GE(contrastRatio(*secondary.outline, theme.surfaceMuted), 3.0);
    EXPECT_EQ(secondary.pressedOutline, theme.primaryDeep);
    EXPECT_EQ(secondary.labelColor, theme.primaryOnSurface);
    // Without any arguments the result is the default button: filled with the accent, no outline
    // at all, and a darker fill while pressed.
    const ButtonColors filled = CusButton::resolveColors(theme, {});
    EXPECT_EQ(filled.fill, theme.accent);
    EXPECT_FALSE(filled.outline.has_value());
    EXPECT_LT(filled.pressedFill.lightness(), theme.accent.lightness());
}

TEST(CusButton, TheBusyFlameBurnsWhileShownAndStandsStillWhenMotionIsReduced)
{
    Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
    // Provided to the page and not to the button, which picks the settings up through its parent.
    MediaSettings media;
    ProviderScope::of(&themed.page).provide(&media);
    CusButton button({.label = QStringLiteral("Sending"), .busy = true}, &themed.page);
    EXPECT_FALSE(button.isFlameRunning());  // not shown yet
    // Showing the page shows the child with it, and that is what starts the flame.
    themed.page.show();
    EXPECT_TRUE(button.isFlameRunning());

    // Setting the field tells nobody; the button stops only when the notification below makes it
    // read the settings again.
    media.disableAnimations = true;
    notifyAppearanceChanged(&themed.page);
    EXPECT_FALSE(button.isFlameRunning());
    EXPECT_DOUBLE_EQ(button.flamePhase(), 0.5);  // the full flame

    media.disableAnimations = false;
    notifyAppearanceChanged(&themed.page);
    EXPECT_TRUE(button.isFlameRunning());
    // The arguments are replaced as a whole, so a copy is changed and set back; building new ones
    // would lose the label.
    CusButton::Args done = button.args();
    done.busy = false;
    button.setArgs(std::move(done));
    EXPECT_FALSE(button.isFlameRunning());
}

TEST(CusButton, DisabledAndBusyStates)
{
    Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
    int taps = 0;
    // Both buttons get a working callback, so a count of zero proves that their state blocks the
    // tap.
    const auto tap = [&taps] { ++taps; };
    // When a button is both disabled and busy, busy decides the colours: the label keeps onAccent
    // where a merely disabled one turns muted.
    CusButton both(
        {.label = QStringLiteral("Save"), .disabled = true, .busy = true, .onPressed = tap},
        &themed.page);
    EXPECT_EQ(both.labelColor(), VornaTheme::of(&both).onAccent);  // normal busy colours
    CusButton disabled({.label = QStringLiteral("Save"),
                        .icon = QStringLiteral("+"),
                        .disabled = true,
                        .onPressed = tap},
                       &themed.page);
    EXPECT_EQ(disabled.labelColor(), VornaTheme::of(&disabled).textMuted);
    for (CusButton *button : {&both, &disabled}) {
        button->resize(button->sizeHint());
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        // The callback is set, yet hasAction() is false: it answers whether a tap would do
        // something now.
        EXPECT_FALSE(button->hasAction());
    }
    // Checked once after the loop, so it covers the clicks on both buttons.
    EXPECT_EQ(taps, 0);
}

TEST(CusButton, TapCallsOnPressedAndPressesOnlyWithAnAction)
{
    Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
    int taps = 0;
    CusButton live({.label = QStringLiteral("Go"), .onPressed = [&taps] { ++taps; }}, &themed.page);
    // Has no callback, so there is nothing to press and it must not look pressed either.
    CusButton inert({.label = QStringLiteral("Go")}, &themed.page);
    for (CusButton *button : {&live, &inert}) {
        button->resize(120, 52);
        button->show();
        // Press and release are sent separately, because the pressed state exists only between
        // them.
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_EQ(button->isPressed(), button == &live);
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_FALSE(button->isPressed());
    }
    // One tap in total: the release on the live button, with nothing added by the inert one.
    EXPECT_EQ(taps, 1);
}

TEST(CusButton, PressScalesOverOneHundredTwentyMillisecondsOrAtOnceWithReducedMotion)
{
    Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
    themed.page.show();
    CusButton button({.label = QStringLiteral("Go"), .onPressed = [] {}}, &themed.page);
    button.resize(120, 52);
    // Needed even though the page is visible: a child added to a page already shown stays hidden
    // until it is shown itself.
    button.show();
    QTest::mousePress(&button, Qt::LeftButton);
    // The button exposes no accessor for the animation, so it is found as a child object by its
    // type, once the press has started it.
    auto *animation = button.findChild<QVariantAnimation *>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 120);
    // Moves the animation by hand, so the test does not depend on real time. 60 of 120 ms lies
    // strictly between the two ends, 1.0 and 0.985.
    animation->setCurrentTime(60);
    EXPECT_LT(button.pressScale(), 1.0);
    EXPECT_GT(button.pressScale(), 0.985);
    animation->setCurrentTime(120);
    EXPECT_DOUBLE_EQ(button.pressScale(), 0.985);
    // The release runs the same animation back, so its end, again at 120 ms, is the full scale.
    QTest::mouseRelease(&button, Qt::LeftButton);
    animation->setCurrentTime(120);
    EXPECT_DOUBLE_EQ(button.pressScale(), 1.0);

    // From here on no time is set by hand: with reduced motion each change must be complete as
    // soon as the mouse event returns.
    button.setReducedMotion(true);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(button.pressScale(), 0.985);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(button.pressScale(), 1.0);
}

TEST(CusButton, IconWithEmptyLabelHasNoGap)
{
    Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
    CusButton iconOnly({.icon = QStringLiteral("+")}, &themed.page);
    CusButton iconAndLabel({.label = QStringLiteral("A"), .icon = QStringLiteral("+")},
                           &themed.page);
    CusButton labelOnly({.label = QStringLiteral("A")}, &themed.page);
    // 42 px come on top of the content, whatever it is.
    const int padding = 2 * 20 + 2;
    // Must be the font the button draws with, or the widths below would not add up; the colour has
    // no effect on them.
    const QFontMetrics metrics(mdSemibold(Qt::black).font());
    // Icon alone: 42 plus the width of "+", with no room kept for a missing label.
    EXPECT_EQ(iconOnly.sizeHint().width(), padding + metrics.horizontalAdvance('+'));
    // The gap of 8 px appears only when there is a label for the icon to stand apart from.
    EXPECT_EQ(iconAndLabel.sizeHint().width(),
              labelOnly.sizeHint().width() + metrics.horizontalAdvance('+') + 8);
}

TEST(CusButton, TooltipIsReadOnlyWhenItSaysMoreThanTheLabel)
{
    struct Case
    {
        const char *label;
        const char *tooltip;
        bool described;
    };
    // Case and surrounding spaces do not count as a difference: "  save " and "SAVE" say nothing
    // beyond "Save", so a screen reader should not read them a second time.
    const Case cases[] = {
        {"Save", "  save ", false},
        {"Save", "SAVE", false},
        {"Save", "Save the order", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tooltip);
        CusButton button(
            {.label = QString::fromUtf8(c.label), .tooltip = QString::fromUtf8(c.tooltip)});
        // The tooltip itself is kept exactly as given, even where it repeats the label; only the
        // accessible description is left out.
        EXPECT_EQ(button.toolTip(), QString::fromUtf8(c.tooltip));
        EXPECT_EQ(!button.accessibleDescription().isEmpty(), c.described);
    }
}

TEST(CusButton, HeightGrowsWhenTheLabelWrapsAtLargeTextScale)
{
    CusButton button({.label = QStringLiteral("Confirm the delivery of every cylinder")});
    // 600 px hold the label on one line, which gives the plain height of 52.
    EXPECT_EQ(button.heightForWidth(600), 52);
    // Doubled text in a third of the width has to wrap, and the button must grow with it instead
    // of cutting the label off.
    button.setTextScale(2.0);
    EXPECT_GT(button.heightForWidth(200), 52);
}

TEST(CusButton, AWrappingLabelBreaksBetweenWordsAndTheButtonIsNeverNarrowerThanItsLongestWord)
{
    CusButton button({.label = QStringLiteral("Download extraordinarily"), .onPressed = [] {}});
    button.setTextScale(2.0);
    // Read after the text scale is set, because the longest word, "extraordinarily", is measured
    // at the current scale.
    const int minimum = button.minimumSizeHint().width();
    // The height always fits the width, so labelFits() can fail only because of the width.
    button.resize(minimum, button.heightForWidth(minimum));
    EXPECT_TRUE(button.labelFits());
    // Two pixels less is enough to break it, which shows that the minimum is tight and not just
    // generous.
    button.resize(minimum - 2, button.heightForWidth(minimum - 2));
    EXPECT_FALSE(button.labelFits()) << "the longest word no longer fits";
    CusButton shortLabel({.label = QStringLiteral("OK"), .onPressed = [] {}});
    // The minimum width follows the label: a short one, here also at normal scale, asks for less.
    EXPECT_LT(shortLabel.minimumSizeHint().width(), minimum);
}

TEST(CusButton, AWrappedLabelGetsTheHeightItNeedsAtTheWidthItsLayoutGives)
{
    Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
    // Too narrow for the label on one line, so the layout forces a wrap.
    themed.page.resize(180, 400);
    auto *layout = new QVBoxLayout(&themed.page);
    // Created without a parent; adding it to the layout makes it a child of the page, which then
    // owns it and supplies the theme.
    auto *button = new CusButton(
        {.label = QStringLiteral("Update now for the latest features"), .onPressed = [] {}});
    layout->addWidget(button);
    // Takes up the spare height, so the button's height is what it asked for and not what was left
    // over.
    layout->addStretch(1);
    themed.page.show();
    // The first pass may only settle the width; the height that goes with it can need another
    // layout request.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    // On whole pixels this means "no wider than the one-line hint", the situation in which a wrap
    // can occur.
    ASSERT_LT(button->width(), button->sizeHint().width() + 1);
    // More than the minimum height proves that the label really wrapped, so the equality below is
    // not met by a one-line button.
    EXPECT_GT(button->heightForWidth(button->width()), st::button.minHeight);
    EXPECT_EQ(button->height(), button->heightForWidth(button->width()));
}

TEST(CusButton, ALinkOrAToggleNarrowerThanItsLabelWrapsBetweenWordsDownToItsWidestWord)
{
    for (const CusButtonVariant variant : {CusButtonVariant::link, CusButtonVariant::toggle}) {
        SCOPED_TRACE(int(variant));
        Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
        auto *layout = new QVBoxLayout(&themed.page);
        auto *button = new CusButton({.label = QStringLiteral("Need help signing in?"),
                                      .variant = variant,
                                      .onPressed = [] {}});
        // With an alignment the layout gives the button its own size instead of stretching it
        // across the column.
        layout->addWidget(button, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        themed.page.show();
        QApplication::processEvents();
        // Where there is room: one line at the label's width, as before.
        const QSize natural = button->sizeHint();
        EXPECT_EQ(button->size(), natural);
        // The minimum must be below the natural width, or the layout could not make the button
        // narrower and the label would never wrap.
        EXPECT_LT(button->minimumSizeHint().width(), natural.width());

        // The scale comes first, as it changes the widest word and so the minimum read next.
        button->setTextScale(2.0);
        const int narrow = button->minimumSizeHint().width();
        // The page is asked for no more than the button's minimum, which leaves the button no room
        // to go beyond it.
        themed.page.resize(narrow, 400);
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        EXPECT_LE(button->width(), narrow + 1);
        EXPECT_TRUE(button->labelFits());
        // At the largest width a widget can have the label takes one line, so being higher than
        // that means more than one.
        EXPECT_GT(button->height(), button->heightForWidth(QWIDGETSIZE_MAX))
            << "on more than one line";
        EXPECT_EQ(button->height(), button->heightForWidth(button->width()));
        // Resized directly, past the layout, to get below the minimum the layout respects.
        button->resize(narrow - 4, button->height());
        EXPECT_FALSE(button->labelFits()) << "the widest word no longer fits";
    }
}

TEST(CusButton, AButtonAtItsWidestStandsCentredInAColumnAndWhereItsLayoutPutsItElsewhere)
{
    struct Case
    {
        const char *name;
        bool row;
        Qt::Alignment alignment;
        int pageWidth;
        int left;  // with the layout's margins of 10
    };
    const int widest = st::button.maxStretchWidth;
    // A page of 1020 less two margins of 10 leaves 1000. A column splits what the capped button
    // does not use: with a cap of 400, for example, (1000 - 400) / 2 + 10 = 310. At 420 the button
    // fills the 400 left and starts at the margin, and an explicit alignment or a row leaves it at
    // 10.
    const Case cases[] = {
        {"a wide column", false, {}, 1020, (1000 - widest) / 2 + 10},
        {"a column narrower than the cap", false, {}, 420, 10},
        {"a column that aligns it left", false, Qt::AlignLeft, 1020, 10},
        {"a row", true, {}, 1020, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Themed themed(AppTheme::themeForLight(QStringLiteral("maroon")));
        themed.page.resize(c.pageWidth, 300);
        // The cast gives both branches of the conditional a common type; pointers to two sibling
        // layouts have none.
        QBoxLayout *layout = c.row ? static_cast<QBoxLayout *>(new QHBoxLayout(&themed.page))
                                   : new QVBoxLayout(&themed.page);
        // Set explicitly, because the default margins depend on the style and the expected
        // positions count on 10.
        layout->setContentsMargins(10, 10, 10, 10);
        auto *button = new CusButton({.label = QStringLiteral("Confirm"), .onPressed = [] {}});
        layout->addWidget(button, 0, c.alignment);
        if (c.row)
            layout->addStretch(0);
        themed.page.show();
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        EXPECT_EQ(button->x(), c.left);
        // It stays there through another pass of its layout.
        themed.page.resize(c.pageWidth, 320);
        // Only the height of the page has changed, from 300 to 320, so a button that shifted
        // itself relative to its last position would show up here.
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        EXPECT_EQ(button->x(), c.left);
    }
}

// A pixel halfway down the left edge, x pixels in: the focus ring runs over x = 0 and 1,
// and the gap between it and the pill over x = 2.
QColor edgePixel(const QImage &image, int x)
{
    // At half height the rounded end of the pill reaches furthest out, so the corners do not
    // affect the sample.
    return image.pixelColor(x, image.height() / 2);
}

TEST(CusButton, ShowsAFocusRingWhenTabbedToAndNotWhenClicked)
{
    struct Mode
    {
        const char *name;
        bool dark;
        bool highContrast;
    };
    // Ring and gap have to hold in each mix of brightness and contrast, as each has its own
    // colours.
    for (const Mode mode : {Mode{"light", false, false}, Mode{"dark", true, false},
                            Mode{"hc light", false, true}, Mode{"hc dark", true, true}}) {
        SCOPED_TRACE(mode.name);
        Themed themed(mode.dark
                          ? AppTheme::themeForDark(QStringLiteral("maroon"), mode.highContrast)
                          : AppTheme::themeForLight(QStringLiteral("maroon"), mode.highContrast));
        const VornaTheme &theme = *themed.theme.vornaTheme;
        // Fills the page with a known colour; the gap shows what lies behind the button, so the
        // pixel checks need a defined background.
        themed.page.setAutoFillBackground(true);
        QPalette palette = themed.page.palette();
        palette.setColor(QPalette::Window, theme.surfaceMuted);
        themed.page.setPalette(palette);
        auto *button =
            new CusButton({.label = QStringLiteral("Order"), .onPressed = [] {}}, &themed.page);
        button->setGeometry(20, 20, 200, 52);
        themed.page.show();
        QApplication::processEvents();

        button->setFocus(Qt::MouseFocusReason);
        // Fatal on purpose: without the focus the ring would be missing for the wrong reason and
        // the next check would still pass.
        ASSERT_TRUE(button->hasFocus());
        EXPECT_FALSE(button->showsFocusRing());
        // The pill reaches the edge: no ring and no gap.
        const QImage clicked = themed.page.grab(button->geometry()).toImage();
        // x = 2 would be the gap and x = 10 lies inside the pill, so equal colours mean that the
        // pill covers both.
        EXPECT_EQ(edgePixel(clicked, 2), edgePixel(clicked, 10));

        // Cleared first, since focusing a widget that already has the focus sends no new event and
        // the tab reason would not arrive.
        button->clearFocus();
        button->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(button->showsFocusRing());
        // Grabbed from the page and not from the button, so the image includes the background
        // behind the gap.
        const QImage tabbed = themed.page.grab(button->geometry()).toImage();
        const QColor ring = edgePixel(tabbed, 0);
        EXPECT_GE(contrastRatio(ring, theme.surfaceMuted), 3.0)
            << ring.name().toStdString() << " on " << theme.surfaceMuted.name().toStdString();
        // In the gap the page shows through, so the contrast with it is close to 1; 1.2 leaves a
        // little room for soft edges.
        EXPECT_LT(contrastRatio(edgePixel(tabbed, 2), theme.surfaceMuted), 1.2);
    }
}

}  // namespace
