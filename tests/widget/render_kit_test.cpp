/*
 * Renders kit pages through render() and checks the pictures and the problems found in them, then
 * tests the checkers themselves on small pages built by hand. The render tests fill a
 * RenderOptions, lend it lists through pointers and expect those lists to stay empty. The checker
 * tests follow a table of cases: build a page, give it a size, show it, let its layout settle,
 * then ask layoutProblems, textContrastProblems or paintedContrastProblems about it. That order
 * matters, because the checkers judge geometry and painted pixels. The tables pair content that
 * must be reported with similar content that must not be, so a checker that reports too much fails
 * as surely as one that misses something.
 */
#include "build_tree.h"
#include "core/illustration/asset_bundle.h"
#include "core/text/font_loader.h"
#include "core/theme/vorna_palette_seed.h"
#include "core/widget/kit/kit_widget.h"
#include "kit_gallery.h"
#include "kit_renderer.h"
#include "layout_check.h"
#include "target_test_name.h"
#include "text_contrast_check.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QImage>
#include <QPainter>

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace vorna::render;

// Loads what the kit draws with before the first test of a suite. RenderKitTarget inherits the
// static set-up, and GoogleTest runs it for that suite too, so one process can go through it
// twice.
class RenderKit : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The fonts must be there before a widget is measured: the widths, line breaks and heights
        // the tests below rely on come from font metrics.
        vorna::loadBundledFonts(vorna::test::buildTreePath(QStringLiteral("data/vorna_assets")));
        vorna::AssetBundle::setDirectory(
            vorna::test::buildTreePath(QStringLiteral("data/vorna_assets")));
    }
};

// The page shown at size with its column's widgets at the top, painted on white.
QImage paintOnWhite(QWidget &page, QVBoxLayout &column, QSize size)
{
    // The stretch takes the spare height, so the widgets above it are not spread over the page. It
    // is added to the caller's own column, so a page should pass through here once.
    column.addStretch(1);
    page.resize(size);
    page.show();
    // Settles the geometry now instead of at the next layout event, for the picture here and for
    // the checks the caller runs on the page afterwards.
    column.activate();
    // Takes the size from the page rather than from the argument, since a minimum size can keep
    // the page larger than asked. A point in the page is then the same point in the picture.
    QImage picture(page.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    // DrawChildren without DrawWindowBackground leaves out the page's own background, so the white
    // fill stays as the ground behind the children.
    page.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// Tries each palette in two modes, two languages and two text scales, which makes eight pictures
// per palette. The target and the size stay at their defaults. The width must remain 420 while the
// height may grow past 900, as larger text needs more room.
TEST_F(RenderKit, GalleryRendersInEveryPaletteModeLanguageAndScaleWithoutClipping)
{
    for (const vorna::VornaPaletteSeed &seed : vorna::vornaPalettes()) {
        for (const RenderMode mode : {RenderMode::light, RenderMode::dark}) {
            for (const char *language : {"en", "ne"}) {
                for (const qreal scale : {1.0, 2.0}) {
                    SCOPED_TRACE(seed.key.toStdString() +
                                 (mode == RenderMode::dark ? " dark " : " light ") + language +
                                 " " + std::to_string(scale));
                    RenderOptions options;
                    options.palette = seed.key;
                    options.mode = mode;
                    options.language = QString::fromLatin1(language);
                    options.textScale = scale;
                    QStringList problems;
                    // render() writes into this list through the pointer, so the list has to
                    // outlive the call. A new one per combination keeps a problem under the trace
                    // of the look that caused it.
                    options.layoutProblems = &problems;
                    const QImage image = render(options);
                    // A null picture ends the test here, as the checks below would say nothing
                    // useful about it. The EXPECT lines let the remaining combinations run.
                    ASSERT_FALSE(image.isNull());
                    EXPECT_FALSE(isBlank(image));
                    EXPECT_EQ(image.width(), 420);
                    EXPECT_GE(image.height(), 900);
                    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
                }
            }
        }
    }
}

// One test per render target, so that the run can be split between processes.
class RenderKitTarget : public RenderKit, public testing::WithParamInterface<QString>
{
};

// Renders one target in four looks, two text scales and two or three sizes: 4 x 2 x 3 = 24
// pictures for a sheet, 4 x 2 x 2 = 16 for a page.
TEST_P(RenderKitTarget, FitsAtPhoneAndDesktopWidthsInFourLooks)
{
    struct Look
    {
        const char *palette;
        RenderMode mode;
        const char *language;
    };
    // Four rows stand in for the full product of palettes, modes and languages. Each of the four
    // modes appears once and each language twice, so dropping a row loses a mode for these
    // targets.
    const Look looks[] = {{"maroon", RenderMode::light, "en"},
                          {"maroon", RenderMode::dark, "ne"},
                          {"teal", RenderMode::highContrastLight, "en"},
                          {"forest", RenderMode::highContrastDark, "ne"}};
    const QString &target = GetParam();
    // A page grows to its content; a sheet's window keeps its size, the phone's and the
    // desktop's, so the sheet must fit it.
    const bool sheet = renderTargetFrame(target) == TargetFrame::sheet;
    const std::vector<QSize> sizes = sheet ? std::vector<QSize>{{360, 640}, {420, 900}, {1280, 720}}
                                           : std::vector<QSize>{{360, 640}, {1280, 640}};
    for (const Look &look : looks) {
        for (const qreal scale : {1.0, 2.0}) {
            for (const QSize &size : sizes) {
                SCOPED_TRACE(std::string(look.palette) + " " + look.language + " " +
                             std::to_string(scale) + " " + std::to_string(size.width()) + "x" +
                             std::to_string(size.height()));
                RenderOptions options;
                options.target = target;
                options.palette = QString::fromLatin1(look.palette);
                options.mode = look.mode;
                options.language = QString::fromLatin1(look.language);
                options.textScale = scale;
                options.size = size;
                QStringList problems;
                options.layoutProblems = &problems;
                QStringList painted;
                // Contrast problems come back in a list apart from the layout problems, so a
                // failure shows which check found it.
                options.paintedContrastProblems = &painted;
                // This call fills both lists, so it has to come before the two checks below.
                EXPECT_FALSE(isBlank(render(options)));
                EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
                EXPECT_TRUE(painted.isEmpty()) << painted.join(u'\n').toStdString();
            }
        }
    }
}

// Asks for a picture in a window 200 high, lower than the sizes above. No problem lists are
// passed, so content that does not fit is no failure here; a blank picture is.
TEST_P(RenderKitTarget, RendersInASmallWindow)
{
    RenderOptions options;
    options.target = GetParam();
    options.size = QSize(360, 200);
    EXPECT_FALSE(isBlank(render(options)));
}

// GoogleTest evaluates renderTargets() while it registers the tests, before SetUpTestSuite, so the
// list cannot depend on the fonts or assets loaded there. The names from targetTestName must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryTarget, RenderKitTarget, testing::ValuesIn(renderTargets()),
                         targetTestName);

// Covers both high-contrast modes with the default target and palette; the per-target test joins
// these modes to other palettes.
TEST_F(RenderKit, HighContrastRendersToo)
{
    for (const RenderMode mode : {RenderMode::highContrastLight, RenderMode::highContrastDark}) {
        RenderOptions options;
        options.mode = mode;
        EXPECT_FALSE(isBlank(render(options)));
    }
}

// The counterpart of the tests that expect an empty list: it shows that render() does fill the
// list when content has too little room.
TEST_F(RenderKit, ASqueezedPageReportsWhatItCuts)
{
    RenderOptions options;
    options.size = QSize(200, 300);
    // With growth left on, the page could get taller than 300 and make room for its content,
    // leaving less to report.
    options.growToFit = false;
    QStringList problems;
    options.layoutProblems = &problems;
    render(options);
    EXPECT_FALSE(problems.isEmpty());
}

TEST_F(RenderKit, LargerTextGrowsThePageInsteadOfClipping)
{
    RenderOptions options;
    const int normal = render(options).height();
    // Reuses the same options, so the text scale is the one thing that differs between the two
    // heights.
    options.textScale = 2.0;
    EXPECT_GT(render(options).height(), normal);
}

TEST_F(RenderKit, AnUnknownTargetRendersNothing)
{
    RenderOptions unknown;
    unknown.target = QStringLiteral("nothing");
    // Asks for a null picture rather than a blank one, because isBlank() holds for a null image as
    // well and would not tell the two apart.
    EXPECT_TRUE(render(unknown).isNull());
}

// Text typed into a field must not look like its hint. The same muted colour counts as a problem
// with text in the field and as none while the field is empty.
TEST_F(RenderKit, TypedTextInTheHintsColourIsReported)
{
    struct Case
    {
        const char *name;
        // Without a value the field picks its own colour; the last row expects that choice to be
        // reported too.
        std::optional<vorna::ColorRole> textColor;
        QString typed;
        bool reported;
    };
    const Case cases[] = {
        {"the text colour", vorna::ColorRole::textPrimary, QStringLiteral("Hotel Yak"), false},
        {"the hint's grey", vorna::ColorRole::textMuted, QStringLiteral("Hotel Yak"), true},
        {"nothing typed", vorna::ColorRole::textMuted, QString(), false},
        {"the kit's white made readable", std::nullopt, QStringLiteral("Hotel Yak"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *field =
            new vorna::CusTextForm({.hint = QStringLiteral("Building"), .textColor = c.textColor});
        field->setText(c.typed);
        layout->addWidget(field);
        page.resize(360, 200);
        page.show();
        // The field gets its place from the layout, so the layout is run before the checker looks
        // at the page.
        layout->activate();
        const QStringList problems = layoutProblems(&page);
        // Picks out this check's messages by a piece of their wording, so other layout problems do
        // not decide the case. Rewording the message breaks the reported rows, while the
        // unreported ones would go on passing without testing anything. The filters in the tests
        // below depend on wording in the same way.
        EXPECT_EQ(problems.filter(QStringLiteral("hint's colour")).size(), c.reported ? 1 : 0)
            << problems.join(u'\n').toStdString();
    }
}

TEST_F(RenderKit, TextCutShortInANestedLayoutIsReported)
{
    // A title capped in height loses its last lines without an ellipsis; one that keeps to its
    // lines with an ellipsis fits. Both sit in a row inside the page's column.
    const QString title = QStringLiteral("Pin your delivery spot on the map before you confirm it");
    struct Case
    {
        const char *name;
        bool cappedHeight;
        int maxLines;
        bool reported;
    };
    const Case cases[] = {
        {"cut by a maximum height", true, 0, true},
        {"two lines ending in an ellipsis", false, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        // The row starts without a parent. addLayout() gives it to the column, and the text in it
        // then becomes a child of the page, which deletes it.
        auto *row = new QHBoxLayout;
        auto *text = new vorna::KitText({.text = title, .maxLines = c.maxLines});
        // Leaves room for a single line of a title that needs several at a page width of 160, so
        // the lower lines are cut.
        if (c.cappedHeight)
            text->setMaximumHeight(text->fontMetrics().height());
        row->addWidget(text);
        column->addLayout(row);
        column->addStretch(1);
        page.resize(160, 300);
        page.show();
        column->activate();
        const QStringList problems = layoutProblems(&page);
        // Asks whether the text is reported at all, not how often, unlike the checks that expect
        // exactly one message.
        EXPECT_EQ(!problems.filter(QStringLiteral("KitText")).isEmpty(), c.reported)
            << problems.join(u'\n').toStdString();
    }
}

TEST_F(RenderKit, ShapedLinesBeyondTheirBoxAreReported)
{
    // A word wider than its wrapped label runs past its right edge; Devanagari in a label
    // lower than its lines loses the marks above and below them; a text that ends its line
    // in an ellipsis keeps to its box.
    struct Case
    {
        const char *name;
        QString text;
        int width;
        int height;  // 0: the height the text asks for
        bool kit;
        bool reported;
    };
    // The two Devanagari rows share text and width and differ in height alone, 9 pixels against
    // the height the label asks for, so the report must come from the missing height.
    const Case cases[] = {
        {"a word wider than its label", QStringLiteral("Kathmandu Metropolitan"), 50, 0, false,
         true},
        {"Devanagari in half its height", QStringLiteral("नयाँ बानेश्वर"), 300, 9, false, true},
        {"Devanagari at its own height", QStringLiteral("नयाँ बानेश्वर"), 300, 0, false, false},
        {"one kit line cut with an ellipsis", QStringLiteral("Pin your delivery spot on the map"),
         90, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        QWidget *text = nullptr;
        if (c.kit) {
            // The text is a child of the page from the start and no layout is involved, so the
            // size set by hand below stays as it is.
            text = new vorna::KitText({.text = c.text, .maxLines = 1}, &page);
        } else {
            auto *label = new QLabel(c.text, &page);
            label->setTextFormat(Qt::PlainText);
            // Word wrap breaks a label between words, not inside them, so at 50 pixels the long
            // second word stays whole and passes the right edge.
            label->setWordWrap(true);
            text = label;
        }
        // A height of 0 in the table turns into the height the text needs at that width, which
        // leaves the width as the possible cause of a problem.
        text->resize(c.width, c.height > 0 ? c.height : text->heightForWidth(c.width));
        page.resize(400, 200);
        page.show();
        const QStringList problems = layoutProblems(&page);
        EXPECT_EQ(problems.filter(QStringLiteral("reach outside its")).size(), c.reported ? 1 : 0)
            << problems.join(u'\n').toStdString();
    }
}

TEST_F(RenderKit, ATokenBrokenAcrossLinesOrCutIsReported)
{
    // Too narrow for its token, a text that breaks words breaks it anywhere, and one that
    // keeps them whole cuts it with an ellipsis, as it may cut a word; a label breaks at the
    // space between a currency and its amount, which the kit's text keeps whole.
    const QFont font = vorna::smRegular(Qt::black).font(1.0);
    // Wide enough for the words up to the currency, plus 4 pixels, but not for the amount after
    // them. A label therefore puts "1,250" on the next line, while a kit text has to keep "Rs
    // 1,250" together.
    const int currencyOnly = QFontMetrics(font).horizontalAdvance(QStringLiteral("Total Rs")) + 4;
    // The two kit kinds build the same widget and differ in breakWords: set, a token too wide for
    // the line is split; not set, it is cut with an ellipsis.
    enum class Kind { label, kitText, kitTextBreakingWords };
    struct Case
    {
        const char *name;
        QString text;
        int width;
        Kind kind;
        // A piece of the message the checker must give, which names both the sort of token and
        // what happened to it.
        const char *reported;  // nullptr: nothing
    };
    // The order number at 60 pixels and the Nepali word at 30 appear under both kit kinds, so
    // breakWords decides between broken and cut. A cut order number is reported, a cut word is
    // not. The last row is long enough to wrap at 200 pixels, but its order number stays whole.
    const Case cases[] = {
        {"an order number broken", QStringLiteral("Order VOR-2603-001001"), 60,
         Kind::kitTextBreakingWords, "an order number broken across lines"},
        {"a phone number broken", QStringLiteral("Call 9800000008"), 50, Kind::kitTextBreakingWords,
         "a phone number broken across lines"},
        {"a word broken", QStringLiteral("सगरमाथा"), 30, Kind::kitTextBreakingWords,
         "a word broken across lines"},
        {"an order number cut", QStringLiteral("Order VOR-2603-001001"), 60, Kind::kitText,
         "an order number cut with an ellipsis"},
        {"a word cut", QStringLiteral("सगरमाथा"), 30, Kind::kitText, nullptr},
        {"an amount in a label", QStringLiteral("Total Rs 1,250"), currencyOnly, Kind::label,
         "an amount with its currency broken across lines"},
        {"a Nepali amount in a label", QStringLiteral("जम्मा रु १,२५०"),
         QFontMetrics(font).horizontalAdvance(QStringLiteral("जम्मा रु")) + 4, Kind::label,
         "an amount with its currency broken across lines"},
        {"an amount in a kit text", QStringLiteral("Total Rs 1,250"), currencyOnly, Kind::kitText,
         nullptr},
        {"words broken at their spaces", QStringLiteral("Order VOR-2603-001001 is on its way"), 200,
         Kind::kitText, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        QWidget *text = nullptr;
        if (c.kind == Kind::label) {
            auto *label = new QLabel(c.text, &page);
            label->setTextFormat(Qt::PlainText);
            // The same font that measured the widths above; with another one the label could break
            // at a different place.
            label->setFont(font);
            label->setWordWrap(true);
            text = label;
        } else {
            text = new vorna::KitText(
                {.text = c.text, .breakWords = c.kind == Kind::kitTextBreakingWords}, &page);
        }
        // Gives the text the full height it asks for at this width, so that missing height does
        // not add cuts of its own.
        text->resize(c.width, text->heightForWidth(c.width));
        page.resize(400, 300);
        page.show();
        const QStringList problems = layoutProblems(&page);
        // Gathers both sorts of token message, broken and cut, and leaves out other layout
        // problems.
        const QStringList tokens = problems.filter(QStringLiteral(" across lines")) +
                                   problems.filter(QStringLiteral("with an ellipsis"));
        if (c.reported) {
            // Needed before the loop, which would pass without checking anything if the list were
            // empty.
            ASSERT_FALSE(tokens.isEmpty());
            // Each token message must be of the expected sort, so a second, different complaint
            // about the same text fails the case.
            for (const QString &problem : tokens)
                EXPECT_TRUE(problem.contains(QString::fromLatin1(c.reported)))
                    << problem.toStdString();
        } else {
            EXPECT_TRUE(tokens.isEmpty()) << tokens.join(u'\n').toStdString();
        }
    }
}

TEST_F(RenderKit, TextThatDoesNotStandOutFromItsGroundIsReported)
{
    // Texts on a white page: the ratio a text needs grows with high contrast and falls for
    // large text; a bold title whose glyphs cover most of its box is judged on the white, not
    // on its own colour.
    struct Case
    {
        const char *name;
        QColor color;
        qreal size;
        int weight;
        bool highContrast;
        bool reported;
    };
    // The greys lie between two limits. 4.8:1 is enough for the 4.5:1 of ordinary text but not for
    // the 7:1 of high contrast; 3.5:1 is enough for the 3:1 of large text but not for its 4.5:1 in
    // high contrast.
    const Case cases[] = {
        {"gold on white", QColor(0xF0CC7B), 14, 400, false, true},
        {"slate on white", QColor(0x344054), 14, 400, false, false},
        {"grey at 4.8:1", QColor(0x737373), 14, 400, false, false},
        {"grey at 4.8:1 in high contrast", QColor(0x737373), 14, 400, true, true},
        {"large grey at 3.5:1", QColor(0x8A8A8A), 30, 700, false, false},
        {"large grey at 3.5:1 in high contrast", QColor(0x8A8A8A), 30, 700, true, true},
        {"a large bold slate title", QColor(0x344054), 60, 800, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        // The high-contrast theme asks its own ratios of the texts under it.
        vorna::AppThemeData theme =
            vorna::AppTheme::themeForLight(QStringLiteral("maroon"), c.highContrast);
        vorna::ProviderScope::of(&page).provide(&theme);
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(new vorna::KitText(
            {.text = QStringLiteral("Gas"), .style = [c](const vorna::VornaTheme &) {
                 // Ignores the theme passed in, so colour, size and weight come from the row
                 // whichever theme is provided. The theme still decides which ratios the text must
                 // reach.
                 vorna::TextStyle style;
                 style.size = c.size;
                 style.weight = c.weight;
                 style.color = c.color;
                 return style;
             }}));
        const QImage picture = paintOnWhite(page, *layout, {200, 200});
        // Takes the widgets and their picture together, so both must come from the same layout:
        // resizing the page in between would make them disagree.
        const QStringList problems = textContrastProblems(&page, picture);
        // Counts without a filter, as the page holds a single text and should give one contrast
        // problem at most.
        EXPECT_EQ(problems.size(), c.reported ? 1 : 0) << problems.join(u'\n').toStdString();
    }
}

// A widget that paints one text run or icon glyph itself, as painted rows, pills and chart
// labels do.
class PaintedRun final : public QWidget
{
public:
    // With icon set, text is the name of an icon rather than words to show.
    PaintedRun(QString text, QColor color, qreal size, bool icon)
        : m_text(std::move(text))
        , m_color(color)
        , m_size(size)
        , m_icon(icon)
    {
        // Gives the run room for the longest text in the table and keeps it low enough to lie
        // wholly under the 200 x 100 cover used in the test below.
        setMinimumSize(160, 60);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Paints its own ground before the text, so the colour the run is judged against is known
        // to be white.
        painter.fillRect(rect(), Qt::white);
        // An icon is drawn as its name in the icon font, which shows the name as one glyph.
        QFont font = m_icon ? vorna::vornaIconFont({.name = m_text}, m_size) : this->font();
        // Sets the size in whole pixels for both fonts, so a size in the table means the same for
        // words and icons.
        font.setPixelSize(int(m_size));
        painter.setFont(font);
        painter.setPen(m_color);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_color;
    qreal m_size;
    bool m_icon;
};

TEST_F(RenderKit, TextsAndIconsThatWidgetsPaintThemselvesAreJudgedToo)
{
    // On white: text needs 4.5:1 (7:1 in high contrast), large text and icons 3:1 (4.5:1).
    struct Case
    {
        const char *name;
        const char *text;
        QColor color;
        qreal size;
        bool icon;
        bool highContrast;
        bool covered;
        bool reported;
    };
    // The last row repeats the gold text of the first, which is reported there, and expects
    // silence because a cover hides it: a run that cannot be seen is not judged.
    const Case cases[] = {
        {"gold text", "VOR-2603-01001", QColor(0xF0CC7B), 14, false, false, false, true},
        {"slate text", "VOR-2603-01001", QColor(0x344054), 14, false, false, false, false},
        {"grey at 4.8:1", "Pending", QColor(0x737373), 14, false, false, false, false},
        {"grey at 4.8:1 in high contrast", "Pending", QColor(0x737373), 14, false, true, false,
         true},
        {"large grey at 3.5:1", "Rs 1,250", QColor(0x8A8A8A), 30, false, false, false, false},
        {"an icon at 2:1", "home", QColor(0xAAAAAA), 24, true, false, false, true},
        {"an icon at 3.5:1", "home", QColor(0x8A8A8A), 24, true, false, false, false},
        {"an icon at 3.5:1 in high contrast", "home", QColor(0x8A8A8A), 24, true, true, false,
         true},
        {"gold text under a sheet", "VOR-2603-01001", QColor(0xF0CC7B), 14, false, false, true,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        vorna::AppThemeData theme =
            vorna::AppTheme::themeForLight(QStringLiteral("maroon"), c.highContrast);
        vorna::ProviderScope::of(&page).provide(&theme);
        auto *layout = new QVBoxLayout(&page);
        auto *run = new PaintedRun(QString::fromLatin1(c.text), c.color, c.size, c.icon);
        layout->addWidget(run);
        // A later sibling over the run, as a sheet lies over the page.
        QWidget cover(&page);
        // Makes the cover opaque; without a filled background the run would show through it. The
        // cover is a local declared after the page, so it is destroyed first and the page does not
        // try to delete it.
        cover.setAutoFillBackground(true);
        // Setting this before the page is shown decides whether the cover appears with it: a child
        // hidden explicitly stays hidden when its parent is shown.
        cover.setVisible(c.covered);
        cover.setGeometry(0, 0, 200, 100);
        const QImage picture = paintOnWhite(page, *layout, {200, 200});
        const QStringList problems = paintedContrastProblems(&page, picture);
        EXPECT_EQ(problems.size(), c.reported ? 1 : 0) << problems.join(u'\n').toStdString();
    }

    // A button that cannot act now asks of its label only what marks need (3.6:1 here).
    QWidget page;
    vorna::AppThemeData theme = vorna::AppTheme::themeForLight(QStringLiteral("maroon"), false);
    vorna::ProviderScope::of(&page).provide(&theme);
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(
        new vorna::CusButton({.label = QStringLiteral("Save changes"), .disabled = true}));
    // The picture is an argument, so the page is laid out and painted before the check starts. At
    // 3.6:1 the label is below the 4.5:1 of ordinary text and would be reported if the button
    // could act.
    const QStringList problems =
        paintedContrastProblems(&page, paintOnWhite(page, *layout, {300, 200}));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_F(RenderKit, AStateCardWhoseIconIsNotAnIconFontGlyphIsReported)
{
    struct Case
    {
        const char *name;
        vorna::VornaIcon icon;
        bool reported;
    };
    // An icon is given by the name the icon font knows it by. A square typed as a character and a
    // name the font does not have both miss a glyph, while an empty icon leaves the choice to the
    // card.
    const Case cases[] = {
        {"the kind's own icon", {}, false},
        {"an outlined icon", {.name = QStringLiteral("inventory_2"), .outlined = true}, false},
        {"a text character", {.name = QStringLiteral("\u25A1")}, true},
        {"a name the font lacks", {.name = QStringLiteral("no_such_icon_name")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(
            new vorna::VornaStateCard({.title = QStringLiteral("None"), .icon = c.icon}));
        page.resize(360, 300);
        page.show();
        layout->activate();
        const QStringList problems = layoutProblems(&page);
        EXPECT_EQ(problems.filter(QStringLiteral("icon font")).size(), c.reported ? 1 : 0)
            << problems.join(u'\n').toStdString();
    }
}

// Opens a real sheet over a page 600 high and looks for an action that ends up past the window's
// edge.
TEST_F(RenderKit, ASheetWhoseActionLiesOutsideTheWindowIsReported)
{
    // A button after a column: the column taller than the window pushes a button at its end
    // past the window's edge (it can only be scrolled to), not one in the actions footer.
    struct Case
    {
        const char *name;
        int columnHeight;
        bool inActions;
        bool reported;
    };
    const Case cases[] = {
        {"at the end of a column taller than the window", 900, false, true},
        {"in the footer under a column taller than the window", 900, true, false},
        {"at the end of a column that fits", 200, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without animations the sheet is at its final place at once, so the test need not wait
        // before measuring. It is provided on the window before the sheet opens.
        vorna::MediaSettings media{.disableAnimations = true};
        QWidget window;
        // The window counts as shown, with visible and laid out children, but does not appear on
        // the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        vorna::ProviderScope::of(&window).provide(&media);
        window.resize(420, 600);
        auto *page = new QWidget(&window);
        page->setGeometry(window.rect());
        window.show();
        vorna::VornaSheet::open(
            page,
            [&c](vorna::VornaSheet &) {
                auto *body = new vorna::VornaSheetBody({});
                auto *content = new QWidget;
                // A minimum height cannot be squeezed by the layout: 900 is certain to pass the
                // 600 of the window, while 200 leaves room for the button below it.
                content->setMinimumHeight(c.columnHeight);
                body->column()->addWidget(content);
                auto *submit = new vorna::CusButton(
                    {.label = QStringLiteral("Submit code"), .onPressed = [] {}});
                (c.inActions ? body->actions() : body->column())->addWidget(submit);
                return body;
            },
            {.isScrollControlled = true});
        // Opening the sheet posts layout requests; they are delivered here so that the checker
        // sees final positions.
        QApplication::sendPostedEvents();
        const QStringList problems = layoutProblems(&window);
        EXPECT_EQ(problems.filter(QStringLiteral("outside the window")).size(), c.reported ? 1 : 0)
            << problems.join(u'\n').toStdString();
    }
}

TEST_F(RenderKit, ContentWiderThanWhatClipsItIsReported)
{
    // A 360-wide window holds a scroll area whose content asks for a width: wider than the
    // viewport, it is cut at the right edge unless the area is a strip that scrolls sideways;
    // a page that scrolls up and down and sideways too is wider than its window. A child
    // given its geometry past its parent's edge is cut the same way.
    struct Case
    {
        const char *name;
        int contentWidth;
        int contentHeight;
        Qt::ScrollBarPolicy sideways;
        bool reported;
    };
    // The second and third columns set the content against a viewport a little narrower than 360
    // and lower than 300. The two rows with sideways scrolling are equally wide and differ in
    // height: at 100 the area is a strip, at 900 it also scrolls up and down and counts as a page.
    const Case cases[] = {
        {"a page wider than its window", 500, 100, Qt::ScrollBarAlwaysOff, true},
        {"a page that fits its window", 300, 100, Qt::ScrollBarAlwaysOff, false},
        {"a strip that scrolls sideways", 500, 100, Qt::ScrollBarAsNeeded, false},
        {"a tall page that scrolls sideways too", 500, 900, Qt::ScrollBarAsNeeded, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto *layout = new QVBoxLayout(&window);
        auto *scroll = new QScrollArea;
        // Lets the area resize its content to the viewport, though not below the content's
        // minimum, so 500 stays 500 and 300 is stretched to fit.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(c.sideways);
        auto *content = new QWidget;
        content->setMinimumSize(c.contentWidth, c.contentHeight);
        scroll->setWidget(content);
        layout->addWidget(scroll);
        window.resize(360, 300);
        window.show();
        layout->activate();
        QApplication::sendPostedEvents();
        const QStringList problems = layoutProblems(&window);
        EXPECT_EQ(problems.filter(QStringLiteral("no sideways scroll")).size(), c.reported ? 1 : 0)
            << problems.join(u'\n').toStdString();
    }

    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(360, 300);
    auto *badge = new QWidget(&window);
    // Reaches from 300 to 400 in a window 360 wide, so 40 pixels are cut. Moved to 250 below, it
    // ends at 350 and fits. The window has no layout, so these positions stand.
    badge->setGeometry(300, 10, 100, 40);
    window.show();
    EXPECT_EQ(layoutProblems(&window).filter(QStringLiteral("no sideways scroll")).size(), 1);
    badge->setGeometry(250, 10, 100, 40);
    // Expects no layout problem of any sort once the badge fits, which is stricter than the
    // filtered count above.
    EXPECT_TRUE(layoutProblems(&window).isEmpty());
}

// Pins down what the render tests mean by blank. It needs no fonts, so it stays outside the
// fixture.
TEST(RenderKitBlank, OneColourAndEmptyImagesAreBlank)
{
    QImage plain(8, 8, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::white);
    EXPECT_TRUE(isBlank(plain));
    EXPECT_TRUE(isBlank(QImage()));
    // One pixel of another colour is enough for a picture not to be blank.
    plain.setPixel(3, 3, qRgb(0, 0, 0));
    EXPECT_FALSE(isBlank(plain));
}

}  // namespace

namespace {

// The bands of rows in image's columns [left, right) that hold ink far from white.
int inkBands(const QImage &image, int left, int right)
{
    // Counts a band when a row with ink follows one without, so rows of ink, ink, white, ink give
    // 2. Grey values of 160 and above pass as white, which leaves out faint glyph edges. Lines of
    // text that touch count as one band, and an empty range of columns gives 0.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = left; x < right && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 160;
        if (ink && !inBand)
            ++bands;
        // Remembered for the next row, so a band several rows high is counted once.
        inBand = ink;
    }
    return bands;
}

}  // namespace

TEST_F(RenderKit, AGlyphLedLabelWrapsIntoNoMoreLinesThanItsHeightHolds)
{
    // Shaped Devanagari can need a pixel more than the widest line's bounding width: drawn
    // in just that width, the label wrapped once more and lost its first and last lines.
    vorna::AppThemeData theme = vorna::AppTheme::themeForLight(QStringLiteral("maroon"));
    QWidget page;
    vorna::ProviderScope::of(&page).provide(&theme);
    auto *button = new vorna::CusButton({.label = QStringLiteral("रसिद सेयर गर्नुहोस्"),
                                         .glyph = {.name = QStringLiteral("share")},
                                         .variant = vorna::CusButtonVariant::secondary,
                                         .outlined = true,
                                         .onPressed = [] {}},
                                        &page);
    // The widths are close together because the fault showed where a line just fits; at each one
    // the button is given the height it asks for itself.
    for (const int width : {150, 154, 160, 200}) {
        SCOPED_TRACE(width);
        button->resize(width, button->heightForWidth(width));
        QImage image(button->size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and what the button leaves unpainted has to read as
        // white when the ink is counted.
        image.fill(Qt::white);
        button->render(&image);
        // The label's columns: right of the glyph, inside the pill's outline.
        const int lines = button->heightForWidth(width) > button->heightForWidth(1000) ? 2 : 1;
        // The height at 1000 wide is that of one line, so a greater height here means two lines
        // are due. At 150 the columns run from 65 up to 126. Cutting two rows off the top and
        // bottom keeps the outline's horizontal edges from counting as bands.
        EXPECT_EQ(inkBands(image.copy(0, 2, width, image.height() - 4), width / 2 - 10, width - 24),
                  lines);
    }
}
