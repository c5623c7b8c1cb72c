/*
 * Drives the kit's small controls with synthetic clicks, keys and accessibility actions, then
 * reads back the state they expose: toggles, the text form, the state card and the empty-data
 * view. Each test builds its own widgets and shares nothing with the others; a callback that
 * writes to a local variable shows whether and with what value a widget reported. Pure
 * calculations, such as the icon motion and the card's button arguments, are checked through
 * static functions without a widget. Only the scroll-area test has to turn the event loop, because
 * there the sizes come from layouts.
 */
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/vorna_pill_switch.h"
#include "core/widget/fields/cus_text_form.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace vorna;

TEST(KitToggles, ATapReportsTheOppositeValue)
{
    // An optional tells "not called" from "called with false", which a plain bool could not: a
    // toggle that starts at true must report false.
    std::optional<bool> reported;
    const auto report = [&reported](bool value) { reported = value; };
    // The pill switch is listed with both starting values, so a tap is checked from true to false
    // and from false to true. All four share one callback.
    std::unique_ptr<KitToggle> toggles[] = {
        std::make_unique<CusFilterChip>(QStringLiteral("Paid"), true, report),
        std::make_unique<CusAdaptiveSwitch>(true, report),
        std::make_unique<VornaPillSwitch>(true, report),
        std::make_unique<VornaPillSwitch>(false, report),
    };
    for (auto &toggle : toggles) {
        SCOPED_TRACE(toggle->metaObject()->className());
        // Cleared for each toggle, or the report of the previous one would satisfy the assertion
        // below.
        reported.reset();
        // Sized before the click, because mouseClick without a position aims at the centre of the
        // widget.
        toggle->resize(toggle->sizeHint());
        toggle->show();
        // Expectations are relative to this value: a toggle that starts at true must report false
        // and still hold true afterwards.
        const bool before = toggle->value();
        QTest::mouseClick(toggle.get(), Qt::LeftButton);
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, !before);
        EXPECT_EQ(toggle->value(), before);  // the screen owns the value
    }
}

TEST(KitToggles, ADisabledAdaptiveSwitchReportsNothing)
{
    // A flag is enough here, since a call with either value is a failure.
    bool reported = false;
    // The last argument is the one that disables the switch; the callback is real, so silence
    // cannot come from a missing one.
    CusAdaptiveSwitch toggle(
        false, [&reported](bool) { reported = true; }, true);
    toggle.show();
    QTest::mouseClick(&toggle, Qt::LeftButton);
    // The keyboard reaches a control by another path than the mouse, so both have to be blocked.
    QTest::keyClick(&toggle, Qt::Key_Space);
    EXPECT_FALSE(reported);
}

TEST(KitToggles, SwitchesJumpWhenMotionIsReducedAndAnimateOtherwise)
{
    CusAdaptiveSwitch adaptive(false, {});
    VornaPillSwitch pill(false, {});
    // The casts give both list elements the same type; with two different pointer types the braced
    // list could not be deduced.
    for (KitSwitch *toggle :
         {static_cast<KitSwitch *>(&adaptive), static_cast<KitSwitch *>(&pill)}) {
        SCOPED_TRACE(toggle->metaObject()->className());
        toggle->show();
        const qreal left = toggle->thumbX();
        // The off position lies 3 px from the left edge in both switches.
        EXPECT_EQ(left, 3);
        // Has to come before setValue, as it decides whether that change jumps or animates.
        toggle->setReducedMotion(true);
        toggle->setValue(true);
        EXPECT_FALSE(toggle->isAnimating());
        EXPECT_EQ(toggle->progress(), 1);
        // With the sizes checked after the loop, the on position is 48 - 3 - 22 = 23 for the
        // adaptive switch and 44 - 3 - 20 = 21 for the pill.
        EXPECT_EQ(toggle->thumbX(), toggle->width() - 3 - (toggle == &pill ? 20 : 22));
        // The value now goes back from true to false, so there is a real change to animate.
        toggle->setReducedMotion(false);
        toggle->setValue(false);
        EXPECT_TRUE(toggle->isAnimating());
    }
    // Nothing above resized the switches, so these are the sizes they take by themselves.
    EXPECT_EQ(adaptive.size(), QSize(48, 28));
    EXPECT_EQ(pill.size(), QSize(44, 26));
}

TEST(CusFilterChip, SelectedAndUnselectedLabelColours)
{
    // Both chips carry the same text, so only the selected flag can make their colours differ.
    // Neither is given a theme, which is why the fallback is the one to compare with.
    CusFilterChip selected(QStringLiteral("All"), true, {});
    CusFilterChip plain(QStringLiteral("All"), false, {});
    const VornaTheme &theme = VornaTheme::fallback();
    // The fallback's gold reaches 4.45 on its maroon; the label is its readable variant.
    EXPECT_GE(contrastRatio(selected.labelColor(), theme.primary), 4.5);
    EXPECT_EQ(plain.labelColor(), theme.textSecondary);
    EXPECT_EQ(plain.sizeHint().height(), 34);
}

TEST(CusTextForm, HeightRulesAndLabel)
{
    CusTextForm single({.label = QStringLiteral("Name")});
    EXPECT_GE(single.sizeHint().height(), 56);
    // The line count alone turns the field into a multi-line one.
    CusTextForm multi({.maxLines = 3});
    EXPECT_FALSE(multi.isSingleLine());
    CusTextForm unlabeled({.label = QString()});
    // On whole pixels, "less than height + 1" means "at most as high": a field without a label may
    // equal the labelled one but not exceed it.
    EXPECT_LT(unlabeled.sizeHint().height(), single.sizeHint().height() + 1);
}

TEST(CusTextForm, ALabelWiderThanTheFieldBreaksOnToMoreLinesAndTheFieldGrows)
{
    CusTextForm field({.label = QStringLiteral("Message (a blank line starts a new paragraph)"),
                       .maxLines = 4});
    CusTextForm shortLabel({.label = QStringLiteral("Message"), .maxLines = 4});
    ASSERT_TRUE(field.hasHeightForWidth());
    // At 1000 px the long label needs no extra line, so both fields are equally high. At 120 px it
    // wraps, and the difference must show up in the height.
    EXPECT_EQ(field.heightForWidth(1000), shortLabel.heightForWidth(1000));
    EXPECT_GT(field.heightForWidth(120), shortLabel.heightForWidth(120));
    // A container that sizes by the hint gets the height at the width it gave.
    field.resize(120, field.sizeHint().height());
    // The hint passed to resize was computed at the old width. Asking again must give the height
    // for 120 px, so the hint has to follow the current width.
    EXPECT_EQ(field.sizeHint().height(), field.heightForWidth(120));
}

TEST(CusTextForm, AHintThatRepeatsTheLabelIsNotShownInsideTheField)
{
    // Reads the placeholder from the inner editor, which is a QLineEdit or, when there is none, a
    // QPlainTextEdit, so one helper serves single-line and multi-line fields.
    const auto placeholder = [](const CusTextForm &field) {
        if (const auto *line = field.findChild<QLineEdit *>())
            return line->placeholderText();
        return field.findChild<QPlainTextEdit *>()->placeholderText();
    };
    CusTextForm repeated({.label = QStringLiteral("Amount"), .hint = QStringLiteral("Amount")});
    EXPECT_TRUE(placeholder(repeated).isEmpty());
    CusTextForm multi({.label = QStringLiteral("Note"), .hint = QStringLiteral("Note"),
                       .maxLines = 3});
    EXPECT_TRUE(placeholder(multi).isEmpty());
    CusTextForm ownHint({.label = QStringLiteral("Phone"), .hint = QStringLiteral("98XXXXXXXX")});
    EXPECT_EQ(placeholder(ownHint), u"98XXXXXXXX");
    // Relabelled in another language, the rule holds for the new texts.
    ownHint.setLabel(QStringLiteral("98XXXXXXXX"));
    // The hint did not change, only the label did, so setLabel has to compare the two again and
    // not just the constructor.
    EXPECT_TRUE(placeholder(ownHint).isEmpty());
    // The opposite direction: once the hint differs from the label, a placeholder that was
    // suppressed comes back.
    repeated.setHint(QStringLiteral("Rs"));
    EXPECT_EQ(placeholder(repeated), u"Rs");
    // The editor keeps its name on the accessibility tree.
    EXPECT_EQ(repeated.findChild<QLineEdit *>()->accessibleName(), u"Amount");
}

TEST(CusTextForm, FillFollowsStateAndValidationRunsOnlyWhenAsked)
{
    const VornaTheme &theme = VornaTheme::fallback();
    int validations = 0;
    QStringList edits;
    // The validator counts its calls, passing or failing, so the test can tell when it ran. It
    // returns a message for an empty text and nullopt for a valid one.
    CusTextForm field({.onChanged = [&edits](const QString &text) { edits << text; },
                       .validator = [&validations](const QString &text) -> std::optional<QString> {
                           ++validations;
                           if (text.isEmpty())
                               return QStringLiteral("Required");
                           return std::nullopt;
                       }});
    field.show();
    EXPECT_EQ(field.fillColor(), withOpacity(theme.primaryTint, 0.3));
    EXPECT_EQ(field.accentColor(), theme.accent);
    // The keys go to the inner line edit, which is what takes the typing. Each key reports the
    // whole text so far, hence "a" and then "ab".
    QTest::keyClicks(field.findChild<QLineEdit *>(), QStringLiteral("ab"));
    EXPECT_EQ(edits, QStringList({"a", "ab"}));
    // Two edits have gone by without a validation; only validate() may run the validator.
    EXPECT_EQ(validations, 0);
    // Emptied so that the next validate() fails, which must return false, keep the message and
    // switch the fill to the danger tint.
    field.setText(QString());
    EXPECT_FALSE(field.validate());
    EXPECT_EQ(field.errorText(), QStringLiteral("Required"));
    EXPECT_EQ(field.fillColor(), withOpacity(theme.dangerTint, 0.5));
    // A failed validation must not stick: with a text present the same field passes again.
    field.setText(QStringLiteral("x"));
    EXPECT_TRUE(field.validate());
    CusTextForm disabled({.enabled = false});
    // Disabled, the fill keeps its tint at half the opacity of the enabled field, 0.15 against
    // 0.3.
    EXPECT_EQ(disabled.fillColor(), withOpacity(theme.primaryTint, 0.15));
}

TEST(CusTextForm, SuffixTapIsReported)
{
    int taps = 0;
    CusTextForm field({.suffix = QStringLiteral(">"), .onSuffixTap = [&taps] { ++taps; }});
    // A fixed size makes the tap position computable: x = 300 - 24 = 276, near the right edge, and
    // y = 28, half of 56.
    field.resize(300, 56);
    field.show();
    // The click is sent to the form itself and not to a child, so the form has to work out that
    // the point belongs to the suffix.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(300 - 24, 28));
    EXPECT_EQ(taps, 1);
}

}  // namespace

#include "core/widget/feedback/vorna_state_card.h"

namespace {

// Checks the motion as a function of kind and position in the period, so neither a widget nor a
// running clock is involved.
TEST(VornaStateCard, IconMotionAtTheStartMiddleAndEndOfAPeriod)
{
    using vorna::StateIconMotion;
    using vorna::VornaStateKind;
    struct Case
    {
        VornaStateKind kind;
        qreal v;
        qreal dy, scale, rippleScale, rippleOpacity;
    };
    // In these rows a kind moves only its own part: empty and permissionDenied shift dy, error
    // changes the scale, offline spreads the ripple while it fades. At 0.5 the offline ripple has
    // grown from 1 to 1.25 and its opacity has dropped from 1 to 0.5. The empty icon is already
    // raised by 1.5 at the start of a period.
    const Case cases[] = {
        {VornaStateKind::empty, 0, -1.5, 1, 1, 0},
        {VornaStateKind::empty, 0.5, -3.3, 1, 1, 0},
        {VornaStateKind::error, 0.5, 0, 1.08, 1, 0},
        {VornaStateKind::error, 0, 0, 1, 1, 0},
        {VornaStateKind::offline, 0, 0, 1, 1, 1},
        {VornaStateKind::offline, 0.5, 0, 1, 1.25, 0.5},
        {VornaStateKind::permissionDenied, 0.5, -2.5, 1, 1, 0},
        {VornaStateKind::permissionDenied, 1, 0, 1, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " v=" << c.v);
        const StateIconMotion m = StateIconMotion::at(c.kind, c.v);
        // Compared with a tolerance, since the values come from floating-point arithmetic.
        EXPECT_NEAR(m.dy, c.dy, 1e-9);
        EXPECT_NEAR(m.scale, c.scale, 1e-9);
        EXPECT_NEAR(m.rippleScale, c.rippleScale, 1e-9);
        EXPECT_NEAR(m.rippleOpacity, c.rippleOpacity, 1e-9);
    }
}

TEST(VornaStateCard, ActionButtonFollowsTheKindAndNeedsLabelAndAction)
{
    using namespace vorna;
    // The arguments are the same apart from the kind, so a difference in the resulting button can
    // come only from the kind.
    const auto args = [](VornaStateKind kind) {
        return VornaStateCard::Args{
            .kind = kind, .actionLabel = QStringLiteral("Retry"), .onAction = [] {}};
    };
    const CusButton::Args error = VornaStateCard::actionArgs(args(VornaStateKind::error));
    EXPECT_EQ(error.variant, CusButtonVariant::secondary);
    EXPECT_EQ(error.textColor, ColorRole::primaryOnSurface);
    const CusButton::Args offline = VornaStateCard::actionArgs(args(VornaStateKind::offline));
    EXPECT_EQ(offline.color, ColorRole::primary);
    EXPECT_EQ(offline.textColor, ColorRole::accent);
    // The label is handed on as the tooltip too.
    EXPECT_EQ(offline.tooltip, QStringLiteral("Retry"));

    VornaStateCard withAction(args(VornaStateKind::empty));
    EXPECT_NE(withAction.actionButton(), nullptr);
    // A label without an action gives no button, so callers must expect a null actionButton().
    VornaStateCard labelOnly({.kind = VornaStateKind::empty, .actionLabel = QStringLiteral("Go")});
    EXPECT_EQ(labelOnly.actionButton(), nullptr);
    // The 200 px floor holds even for this card, whose only text is a two-letter label.
    EXPECT_GE(labelOnly.minimumSizeHint().height(), 200);
}

// A scrolling column gives each part its height for its width, which it asks of the card's
// layout, not of the card: the card still gets the 200 px it asks for at least and the height
// its content needs at the width it has, whatever the width, text scale and language, and its
// minimum is no more than that height.
TEST(VornaStateCard, AColumnGivesTheCardTheHeightItAsksFor)
{
    using namespace vorna;
    struct Case
    {
        int width;
        qreal scale;
        QString title;
        QString body;
        QString action;
    };
    const QString nepaliTitle = QStringLiteral("Vorna सम्पर्क गर्न सकिएन");
    const QString nepaliBody = QStringLiteral("तपाईंको ठेगानामा कुन डिलरले सेवा दिन्छ भनेर जाँच्न सकिएन।");
    const QString body = QStringLiteral("We could not check which dealer covers your address.");
    // The rows mix wide and narrow pages, normal and doubled text, and Latin and Devanagari
    // script, so that some cards are held up by the floor and others by their wrapped content.
    const Case cases[] = {
        // Title only: the content alone is lower than the floor.
        {1280, 1.0, QStringLiteral("Nothing here"), {}, {}},
        {360, 1.0, QStringLiteral("Nothing here"), {}, {}},
        {1280, 1.0, QStringLiteral("Could not reach Vorna"), body, QStringLiteral("Try again")},
        {360, 2.0, QStringLiteral("Could not reach Vorna"), body, QStringLiteral("Try again")},
        {360, 2.0, nepaliTitle, nepaliBody, QStringLiteral("Retry")},
        {1280, 2.0, nepaliTitle, nepaliBody, QStringLiteral("Retry")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " at " << c.scale << " " << c.title.size()
                                        << "+" << c.body.size());
        // The scroll area takes ownership of the column set on it, and the column owns its
        // children, so the widgets created with new go away at the end of each round.
        QScrollArea area;
        // Makes the column follow the width of the viewport; otherwise it would keep its own width
        // and the case's width would not reach the card.
        area.setWidgetResizable(true);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        // A wrapped paragraph above: the column needs more at this width than its minimum.
        auto *paragraph =
            new QLabel(QString(QStringLiteral("A line of the page above. ")).repeated(40));
        paragraph->setWordWrap(true);
        layout->addWidget(paragraph);
        // The second argument reduces motion, so no icon animation runs while the layout settles.
        // The detail is given only along with a body, which keeps the title-only cases free of
        // other text.
        auto *card =
            new VornaStateCard({.kind = VornaStateKind::error,
                                .title = c.title,
                                .body = c.body,
                                .detail = c.body.isEmpty() ? QString() : QStringLiteral("HTTP 500"),
                                .actionLabel = c.action,
                                .onAction = [] {}},
                               true, column);
        layout->addWidget(card);
        // Set after the card has joined the layout, so a height worked out at the old scale must
        // be given up.
        card->setTextScale(c.scale);
        area.setWidget(column);
        area.resize(c.width, 300);
        area.show();
        // Layout requests are posted events, and a new width can lead to a new height and another
        // request. A fixed number of passes lets that settle without waiting on a timer.
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        EXPECT_GE(card->height(), 200);
        EXPECT_GE(card->height(), card->minimumSizeHint().height());
        EXPECT_GE(card->height(), card->heightForWidth(card->width()));
        // Nor does its minimum keep the height of a narrower width it had before.
        EXPECT_LE(card->minimumSizeHint().height(), card->heightForWidth(card->width()));
        // The floor must hold at widths the layout never gave, too: for a 360 px case these
        // include 180 and 720.
        for (const int width : {card->minimumSizeHint().width(), c.width / 2, c.width * 2})
            EXPECT_GE(card->heightForWidth(width), 200) << width;
    }
}

TEST(VornaStateCard, ReducedMotionHoldsTheIconStill)
{
    using namespace vorna;
    // Never shown: a card with motion animates from its construction.
    VornaStateCard moving({.kind = VornaStateKind::error});
    EXPECT_TRUE(moving.isAnimating());
    VornaStateCard still({.kind = VornaStateKind::error}, true);
    EXPECT_FALSE(still.isAnimating());
    EXPECT_EQ(still.motionValue(), 0);
    // Reducing motion later must end in the same state as building the card still: stopped at 0,
    // where the error icon has its normal scale of 1.
    moving.setMotionReduced(true);
    EXPECT_FALSE(moving.isAnimating());
    EXPECT_EQ(moving.motionValue(), 0);
}

}  // namespace

#include "core/widget/lists/empty_data.h"

namespace {

TEST(EmptyData, SubtitleAndButtonShowOnlyWhenNotEmpty)
{
    using namespace vorna;
    struct Case
    {
        QString subtitle;
        QString buttonText;
        bool body;
        bool button;
    };
    // The subtitle and the button text are set one at a time, which shows that each decides only
    // its own part.
    const Case cases[] = {
        {QString(), QString(), false, false},
        {QStringLiteral("Add one"), QString(), true, false},
        {QString(), QStringLiteral("Add"), false, true},
    };
    for (const Case &c : cases) {
        int taps = 0;
        // The tap callback is given in all rows, so an empty button text alone must be enough to
        // leave the button out.
        EmptyData view({.title = QStringLiteral("Nothing here"),
                        .subtitle = c.subtitle,
                        .buttonText = c.buttonText,
                        .onButtonTap = [&taps] { ++taps; }},
                       true);
        EXPECT_EQ(view.card()->hasBody(), c.body);
        EXPECT_EQ(view.card()->actionButton() != nullptr, c.button);
        if (c.button) {
            // Given a size and shown first, so that the layout places the button before its centre
            // is used as the click position.
            view.resize(360, 500);
            view.show();
            CusButton *button = view.card()->actionButton();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            // The tap travels from the card's button to the callback passed to the outer view.
            EXPECT_EQ(taps, 1);
        }
    }
}

}  // namespace

namespace {

TEST(KitAccessibility, ButtonsAndTogglesReadAsWhatTheyAreAndPressThroughTheNode)
{
    using namespace vorna;
    // Declared before its children, so it is destroyed after them. The other way round the page
    // would try to delete widgets that live on the stack.
    QWidget page;
    int taps = 0;
    CusButton live({.label = QStringLiteral("Order"), .onPressed = [&taps] { ++taps; }}, &page);
    CusButton inert({.label = QStringLiteral("Order")}, &page);
    bool reported = false;
    // The flag stores the inverse of the reported value: the chip starts at true, so only a report
    // of false sets it.
    CusFilterChip chip(
        QStringLiteral("All"), true, [&reported](bool v) { reported = !v; }, &page);

    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(&live);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Order"));
    EXPECT_FALSE(button->state().disabled);
    // Presses without a mouse event, as assistive technology does, and must still reach onPressed.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
    // A button without onPressed reads as disabled and offers no press action, so a screen reader
    // does not announce something that cannot be pressed.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&inert)->state().disabled);
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(&inert)->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));

    QAccessibleInterface *toggle = QAccessible::queryAccessibleInterface(&chip);
    EXPECT_EQ(toggle->role(), QAccessible::CheckBox);
    EXPECT_TRUE(toggle->state().checkable);
    EXPECT_TRUE(toggle->state().checked);
    // The chip answers to the press action, the same one as a button, and reports the opposite of
    // its value just as for a tap.
    toggle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(reported);
}

}  // namespace
