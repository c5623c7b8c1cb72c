// Paint cost of the interface kit. Each kit widget is built with fixture text under the
// maroon light theme, laid out at its size hint (pages at a fixed page size) and painted
// into an image, against a QLabel of the same text built and painted the same way in the
// same run. Then a paged list of 10,000 rows is scrolled through a quarter of its viewport
// at a time, and each frame's paint is timed against the 16 ms of a 60 Hz frame.
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/frame/active_palette.h"
#include "core/frame/capped_tab_bar.h"
#include "core/frame/dashed_rrect_border.h"
#include "core/frame/label_value_row.h"
#include "core/frame/save_status_bar.h"
#include "core/frame/setup_step_row.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/illustration/vorna_mark.h"
#include "core/illustration/vorna_pattern_background.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/otp_timer_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/buttons/vorna_pill_switch.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/paging_footer.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/lists/vorna_table_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "frame_gallery.h"
#include "kit_gallery.h"
#include "l10n/l10n.h"

#include "bench_application.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace vorna;

// Shared by the stage window, the cases that fill a page and the scrolled list, so a page case
// covers the whole window.
constexpr QSize kPageSize{420, 800};
// The width a widget gets in a page with the kit's 16 px side margins.
constexpr int kColumnWidth = 388;
// The area a screen gives its empty or error state: the column width, the height of a card
// column (at their size hints these states scroll inside themselves).
constexpr QSize kStateArea{kColumnWidth, 360};
// The mean frame is divided by this before it is held against a target, so the targets below are
// shares of it: 0.1 allows a mean of 1.6 ms and 0.25 allows 4 ms.
constexpr double kFrameBudgetMs = 16;
// Where the scrolled list stands (a small share of the frame); kept there.
constexpr double kListFrameTarget = 0.1;
// A table of the console scrolls within a quarter of the frame.
constexpr double kTableFrameTarget = 0.25;

// The window every widget is built in: the theme, localizations and media settings a
// screen finds above it, with motion reduced so that a built widget stands still.
struct Stage
{
    // Theme, localizations, media settings and palette are all handed to the window before it is
    // shown, so widgets parented to it later find them in place.
    Stage()
    {
        // With this attribute show() still makes the window visible to Qt, with layouts and show
        // events, but nothing appears on the screen.
        host.setAttribute(Qt::WA_DontShowOnScreen);
        ProviderScope::of(&host).provide(&theme);
        palette.key.setValue(QStringLiteral("maroon"));
        render::provideFrameContext(&host, texts.language, &media, &palette);
        host.setPalette(theme.palette());
        host.resize(kPageSize);
        host.show();
        QApplication::processEvents();
    }

    AppThemeData theme = AppTheme::themeForLight(QStringLiteral("maroon"));
    // A reference into the theme member above, or to the fallback when the theme carries no
    // VornaTheme. Members are initialised in declaration order, so theme has to stay declared
    // before it.
    const VornaTheme &colors = theme.vornaTheme ? *theme.vornaTheme : VornaTheme::fallback();
    render::GalleryTexts texts = render::GalleryTexts::of(QStringLiteral("en"));
    MediaSettings media{.textScale = 1, .disableAnimations = true};
    ActivePalette palette;
    // Declared last so that it is destroyed first, while the theme, media settings and palette
    // whose addresses it was given still exist.
    QWidget host;
};

// Set in main before the cases are registered, and dereferenced without a check by the builders
// and paint helpers here. It points to a local of main, so nothing may use it after main returns.
Stage *stage = nullptr;

using Builder = std::function<QWidget *()>;

QString lines(const QStringList &parts)
{
    return parts.join(QLatin1Char('\n'));
}

// The width is the hint held between 1 and 388, and a widget whose height depends on its width is
// measured again at that width. A label hinting 500 px wide is thus sized at 388 with the height
// its wrapped text needs there. The lower bound of 1 on both sides keeps the image from being
// empty.
QSize hintedSize(const QWidget &widget)
{
    const QSize hint = widget.sizeHint().expandedTo(widget.minimumSizeHint());
    const int width = std::clamp(hint.width(), 1, kColumnWidth);
    const int height = widget.hasHeightForWidth() ? widget.heightForWidth(width) : hint.height();
    return {width, std::max(height, 1)};
}

// Builds one widget in the stage, shows it at its size in the window's top left corner,
// paints that part of the window (with a sheet the widget opened over it) into an image and
// frees it.
QImage buildAndPaint(const Builder &build, std::optional<QSize> fixedSize)
{
    // The pointer owns the widget even after setParent below: a QWidget that is destroyed takes
    // itself out of its parent, so the host does not delete it a second time.
    std::unique_ptr<QWidget> widget(build());
    widget->setParent(&stage->host);
    if (fixedSize)
        widget->resize(*fixedSize);
    // Measured once shown: some widgets build their content when first shown.
    widget->show();
    // No event loop runs here, so layout requests posted by the show are delivered by hand.
    // Without this the size hint could be read before the layouts have settled.
    QCoreApplication::sendPostedEvents();
    // The argument of value_or is evaluated even when a fixed size is given, so every build pays
    // for the measuring, on the kit side and the label side alike.
    const QSize size = fixedSize.value_or(hintedSize(*widget));
    widget->resize(size);
    // The resize may post further layout work, which has to be done before the paint.
    QCoreApplication::sendPostedEvents();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(stage->theme.pageBackground);
    // The window is rendered instead of the widget, so that a sheet lying over the page is caught
    // too. The region limits the paint to the widget's corner, and DrawChildren alone leaves out
    // the window's own background, which is why the image is filled beforehand.
    stage->host.render(&image, QPoint(), QRegion(QRect(QPoint(), size)), QWidget::DrawChildren);
    // The widget goes first, then the objects it left to deleteLater. Deferred deletes otherwise
    // wait for an event loop, so they would pile up from one iteration to the next.
    widget.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

// Each scan line is read as 32-bit pixels, so the image must have a format of that width, as the
// ones made here do. The search stops at the first line holding a pixel that differs from the top
// left one, so just a uniform image is read to its end.
bool isOneColour(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(),
                         [first = image.pixel(0, 0)](QRgb pixel) { return pixel == first; }))
            return false;
    }
    return true;
}

void run(benchmark::State &state, const Builder &build, std::optional<QSize> fixedSize)
{
    // A widget that paints nothing would make its ratio meaningless.
    if (isOneColour(buildAndPaint(build, fixedSize))) {
        // Returning before the loop leaves the case without timings and marked with this error.
        // When the check passes, it has also run the build and paint once outside the measured
        // time, so first-use costs are mostly paid by then.
        state.SkipWithError("painted nothing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(buildAndPaint(build, fixedSize));
}

// The plain widget a kit widget is compared with: a word-wrapped QLabel of its text.
QWidget *plainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    // Fixed to plain text so that QLabel does not inspect the string for markup. The line breaks
    // put in by lines() still split it into rows.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const TextStyle style = mdMedium(stage->colors.textPrimary);
    // Scale 1 is the same text scale as the stage's media settings, so the label is not set
    // smaller or larger than the text scale the kit widgets are given.
    label->setFont(style.font(1));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    return label;
}

// One kit widget and the text a screen shows with it. Widgets without text of their own
// (switches, illustrations) are compared with the label a screen puts beside them.
struct Case
{
    // Also the benchmark's registered name; the label it is compared with is registered as
    // "QLabel/" plus this name.
    std::string name;
    // Called once, at registration, so looking up translated strings is not part of the label's
    // measured time.
    std::function<QString()> text;
    // Called for each iteration and once more for the blank check, so it must return a new,
    // unparented widget every time; buildAndPaint takes ownership of it.
    Builder build;
    // When empty, the widget and its label are each sized by their own hint. When set, it applies
    // to both, so that the two paint the same area.
    std::optional<QSize> fixedSize{};
};

// Adding a child to the layout makes the box its parent, so the caller only has to look after the
// returned box. The stretch at the end takes up spare height and keeps the children together at
// the top.
QWidget *column(std::initializer_list<QWidget *> children, QMargins margins = {})
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->setSpacing(12);
    for (QWidget *child : children)
        layout->addWidget(child);
    layout->addStretch(1);
    return box;
}

VornaGroupedSection *accountSection()
{
    const auto &t = stage->texts;
    QList<VornaGroupedTile::Args> rows{
        {.icon = {QStringLiteral("person_outline")}, .title = t.nameLbl, .subtitle = t.phoneLbl},
        {.icon = {QStringLiteral("place")}, .title = t.delivered},
        {.icon = {QStringLiteral("translate")}, .title = t.fields, .subtitle = t.all},
        {.icon = {QStringLiteral("lock_outline")}, .title = t.save}};
    QList<QWidget *> tiles;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Only the row with index 3, the fourth, gets isLast. Both fields have to be set before
        // the move below, which hands the row's contents to its tile.
        rows[i].isLast = i == rows.size() - 1;
        rows[i].onTap = [] {};
        tiles.append(new VornaGroupedTile(std::move(rows[i])));
    }
    return new VornaGroupedSection({.title = t.sections, .tiles = tiles});
}

// Lists by hand the seven strings accountSection shows: the section title, four row titles and two
// subtitles. A row changed there has to be changed here too, or the label is no longer compared on
// the same text.
QString accountSectionText()
{
    const auto &t = stage->texts;
    return lines({t.sections, t.nameLbl, t.phoneLbl, t.delivered, t.fields, t.all, t.save});
}

KitText *pageTitle()
{
    return new KitText({.text = stage->texts.title, .style = [](const VornaTheme &theme) {
                            return xlSemibold(theme.textPrimary);
                        }});
}

// A small page in the page frame: a title bar, a grouped section, a field and a button
// over the palette's pattern.
QWidget *framedPage()
{
    const auto &t = stage->texts;
    auto *bar = pageTitle();
    bar->setContentsMargins(16, 12, 16, 12);
    auto *field = new CusTextForm(
        {.label = t.nameLbl, .hint = t.nameHint, .textColor = ColorRole::textPrimary});
    field->setText(QStringLiteral("Sita Sharma"));
    auto *body = column({accountSection(), field,
                         new CusButton({.label = t.order, .tooltip = t.order, .onPressed = [] {}})},
                        QMargins(16, 16, 16, 16));
    return new VornaScaffold({.appBar = bar, .body = body, .pattern = true});
}

// Covers the title, the section, the field's label and content, and the button, and has to follow
// framedPage when that changes. The field's hint is left out.
QString framedPageText()
{
    const auto &t = stage->texts;
    return lines(
        {t.title, accountSectionText(), t.nameLbl, QStringLiteral("Sita Sharma"), t.order});
}

// A page with a yes-no sheet open over it. The sheet opens over the window once the page
// shows and, with motion reduced, stands open at once; it closes with the page.
class SheetOverPage final : public QWidget
{
public:
    SheetOverPage()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(accountSection());
        layout->addStretch(1);
    }

    ~SheetOverPage() override
    {
        // The QPointer becomes null once the sheet has been deleted, so a sheet that is already
        // gone is not closed again.
        if (m_sheet)
            m_sheet->closeSheet();
    }

    static QString text()
    {
        const auto &t = stage->texts;
        return lines({accountSectionText(), t.cancel, t.errorMsg});
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // A widget receives a show event each time it is shown. As long as the first sheet exists,
        // a later show leaves it alone and does not stack a second one on top.
        if (m_sheet)
            return;
        m_sheet = VornaSheet::open(this, [](VornaSheet &sheet) {
            const auto &t = stage->texts;
            return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                                 .title = t.cancel,
                                                 .message = t.errorMsg});
        });
    }

private:
    QPointer<VornaSheet> m_sheet;
};

std::vector<Case> cases()
{
    // The builders capture t by reference, which binds them to the texts inside the stage and not
    // to this local name. They therefore stay valid after cases() returns, for as long as the
    // stage lives.
    const auto &t = stage->texts;
    const QWidget *context = &stage->host;
    // Wraps a string that is known now into the function a Case expects. Entries that need a
    // localization lookup or a helper pass a lambda of their own instead.
    const auto fixed = [](QString text) { return [text] { return text; }; };
    const auto noop = [] {};
    const QString besideSwitch = t.switches;
    return {
        {"CusButton", fixed(t.order),
         [&t, noop] {
             return new CusButton({.label = t.order, .tooltip = t.order, .onPressed = noop});
         }},
        {"CusButton/outlined+icon", fixed(t.addStock),
         [&t, noop] {
             return new CusButton({.label = t.addStock,
                                   .tooltip = t.addStock,
                                   .icon = QStringLiteral("+"),
                                   .outlined = true,
                                   .onPressed = noop});
         }},
        {"CusTextForm", fixed(lines({t.nameLbl, QStringLiteral("Sita Sharma")})),
         [&t] {
             auto *form = new CusTextForm(
                 {.label = t.nameLbl, .hint = t.nameHint, .textColor = ColorRole::textPrimary});
             form->setText(QStringLiteral("Sita Sharma"));
             return form;
         }},
        {"CusTextForm/error", fixed(lines({t.phoneLbl, t.phoneError})),
         [&t] {
             auto *form = new CusTextForm(
                 {.label = t.phoneLbl,
                  .keyboardType = KeyboardType::phone,
                  .validator = [error = t.phoneError](const QString &) { return error; },
                  .prefixIcon = QStringLiteral("+977"),
                  .textColor = ColorRole::textPrimary});
             form->setText(QStringLiteral("98"));
             // The validator returns its error for whatever text it is given, so the case shows
             // the error state regardless of the "98" entered above.
             form->validate();
             return form;
         }},
        {"CusFilterChip", fixed(t.pending),
         [&t] { return new CusFilterChip(t.pending, true, {}); }},
        {"CusAdaptiveSwitch", fixed(besideSwitch), [] { return new CusAdaptiveSwitch(true, {}); }},
        {"VornaPillSwitch", fixed(besideSwitch), [] { return new VornaPillSwitch(false, {}); }},
        {"SnackPanel", fixed(t.errorMsg),
         [&t] {
             return new SnackPanel(
                 {.message = t.errorMsg, .type = SnackType::error, .closable = true});
         }},
        {"SnackPanel/action", fixed(lines({t.warningMsg, t.retry})),
         [&t, noop] {
             return new SnackPanel({.message = t.warningMsg,
                                    .type = SnackType::warning,
                                    .actionLabel = t.retry,
                                    .onAction = noop});
         }},
        {"VornaStateCard",
         fixed(lines({t.errorTitle, t.errorMsg, QStringLiteral("networkError"), t.retry})),
         [&t, noop] {
             return new VornaStateCard({.kind = VornaStateKind::error,
                                        .title = t.errorTitle,
                                        .body = t.errorMsg,
                                        .detail = QStringLiteral("networkError"),
                                        .actionLabel = t.retry,
                                        .onAction = noop},
                                       true);
         }},
        {"EmptyData", fixed(lines({t.emptyTitle, t.emptyBody, t.order})),
         [&t, noop] {
             return new EmptyData({.title = t.emptyTitle,
                                   .subtitle = t.emptyBody,
                                   .buttonText = t.order,
                                   .onButtonTap = noop},
                                  true);
         },
         kStateArea},
        {"VornaGroupedSection", [] { return accountSectionText(); },
         [] { return accountSection(); }},
        {"DailogueYesNoBottomSheet",
         [&t, context] {
             return lines({t.cancel, t.errorMsg, l10n::yes(context), l10n::no(context)});
         },
         [&t] {
             return new DailogueYesNoBottomSheet(
                 {.onYes = [] {}, .title = t.cancel, .message = t.errorMsg});
         }},
        {"VornaSheet/yes-no", SheetOverPage::text, [] { return new SheetOverPage; }, kPageSize},
        {"SearchField", fixed(t.noteHint), [&t] { return new SearchField({.hint = t.noteHint}); }},
        {"PagingFooter/loading", fixed(t.busy),
         [] { return new PagingFooter(PagingFooterStatus::loading); }},
        {"PagingFooter/end", [context] { return l10n::endOfResults(context); },
         [] { return new PagingFooter(PagingFooterStatus::end); }},
        {"ReadStateView/skeleton", fixed(lines({t.nameLbl, t.phoneLbl, t.order})),
         [&t] {
             return new ReadStateView({.loading = true,
                                       .child = column({new KitText({.text = t.nameLbl}),
                                                        new KitText({.text = t.phoneLbl}),
                                                        new KitText({.text = t.order})}),
                                       .reducedMotion = true});
         }},
        {"ReadStateView/error",
         [&t, context] {
             return lines({t.errorMsg, l10n::retry(context)});
         },
         [&t, noop] {
             // The child is an empty widget, so it adds no text of its own that the compared label
             // would be missing.
             return new ReadStateView({.error = t.errorMsg,
                                       .onRetry = noop,
                                       .child = new QWidget,
                                       .reducedMotion = true});
         },
         kStateArea},
        {"OtpTimerButton", [context] { return l10n::resend(context); },
         [context] {
             return new OtpTimerButton(
                 {.onPressed = [] {}, .text = l10n::resend(context), .duration = 60});
         }},
        {"IgnitingFlame", fixed(t.busy), [] { return new IgnitingFlame(56); }},
        {"VornaMark", fixed(t.title), [] { return new VornaMark(56, stage->colors.primary); }},
        {"VornaPatternBackground", fixed(t.title),
         [] { return new VornaPatternBackground(QStringLiteral("maroon"), pageTitle()); },
         kPageSize},
        {"VornaScaffold/page", [] { return framedPageText(); }, framedPage, kPageSize},
        {"SaveStatusBar/saving", [context] { return l10n::saving(context); },
         [] { return new SaveStatusBar({.status = SaveStatus::saving}); }},
        {"SaveStatusBar/failed",
         [&t, context] {
             return lines({t.errorMsg, l10n::retry(context)});
         },
         [&t] {
             return new SaveStatusBar(
                 {.status = SaveStatus::failed, .message = t.errorMsg, .onRetry = [] {}});
         }},
        {"SetupStepRow",
         [&t, context] {
             // The key has to be the same "prices" that the builder passes as stepKey, so that the
             // label carries the text of that very step.
             return lines({readinessStepLabel(context, QStringLiteral("prices")), t.noteHint});
         },
         [&t, noop] {
             return new SetupStepRow(
                 {.stepKey = QStringLiteral("prices"), .hint = t.noteHint, .onTap = noop});
         }},
        {"LabelValueRow", fixed(lines({t.nameLbl, QStringLiteral("Sita Sharma")})),
         [&t] {
             const VornaTheme &colors = stage->colors;
             return new LabelValueRow({.label = t.nameLbl,
                                       .value = QStringLiteral("Sita Sharma"),
                                       .labelStyle = smMedium(colors.textSecondary),
                                       .valueStyle = smSemibold(colors.textPrimary)});
         }},
        {"DashedRRectBorder", fixed(t.pending),
         [&t] {
             auto *pill = new QLabel(t.pending);
             pill->setTextFormat(Qt::PlainText);
             pill->setContentsMargins(10, 3, 10, 3);
             return new DashedRRectBorder({.child = pill, .color = ColorRole::accentDeep});
         }},
        {"CappedTabBar", fixed(lines({t.all, t.pending, t.delivered, t.cancelled})),
         [&t] {
             auto *tabs = new QTabBar;
             for (const QString &tab : {t.all, t.pending, t.delivered, t.cancelled})
                 tabs->addTab(tab);
             return new CappedTabBar(tabs);
         }},
        {"VornaInkWell", fixed(t.delivered),
         [&t, noop] {
             return new VornaInkWell({.onTap = noop, .borderRadius = 12},
                                     new KitText({.text = t.delivered}));
         }},
        {"KitText", fixed(t.successMsg), [&t] { return new KitText({.text = t.successMsg}); }},
    };
}

void add(const std::string &name, Builder build, std::optional<QSize> fixedSize)
{
    // The lambda copies the name, builder and size, because it runs long after registration, when
    // the list of cases it came from is gone.
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State &state) {
        run(state, build, fixedSize);
    })->Unit(benchmark::kMicrosecond);
}

void registerCases(std::vector<vorna::bench::Ratio> &ratios)
{
    // The vector returned by cases() lives until the loop ends, so the reference is good for the
    // body; whatever is needed later is copied out by add and by the label's lambda.
    for (const Case &c : cases()) {
        const std::string label = "QLabel/" + c.name;
        add(c.name, c.build, c.fixedSize);
        add(
            label, [text = c.text()] { return plainLabel(text); }, c.fixedSize);
        // Pairs the two names exactly as they were registered just above, for example "CusButton"
        // with "QLabel/CusButton".
        ratios.push_back({c.name, label});
    }
}

// A two-line order row, painted, as the order lists draw theirs.
class OrderRowDelegate final : public QStyledItemDelegate
{
public:
    // The view is the delegate's QObject parent, which deletes it, and also the source of the text
    // scale and theme used below, so the pointer holds for the delegate's lifetime.
    explicit OrderRowDelegate(PagedListView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        const qreal scale = m_view->textScale();
        // Both arguments are ignored, so all rows have one height. Line heights of 20 and 16.5
        // would give 36 + 24 = 60 px: paint() takes 20 of the 24 as its top and bottom insets,
        // which leaves 4 px between the two lines. The colours are empty because only the metrics
        // matter here.
        return {200, int(mdMedium({}).lineHeight(scale) + smRegular({}).lineHeight(scale)) + 24};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const VornaTheme &colors = VornaTheme::of(m_view);
        const qreal scale = m_view->textScale();
        // Both lines of text share this rectangle, one aligned to its top and one to its bottom. A
        // row 420 px wide leaves 388 px for text.
        const QRect inner = option.rect.adjusted(16, 10, -16, -10);
        const TextStyle title = mdMedium(colors.textPrimary);
        const TextStyle sub = smRegular(colors.textTertiary);
        painter->save();
        // The font has to be set before the title is elided, since the painter's font metrics
        // follow its current font.
        painter->setFont(title.font(scale));
        painter->setPen(title.color);
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignTop,
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                            inner.width()));
        painter->setFont(sub.font(scale));
        painter->setPen(sub.color);
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignBottom,
                          index.data(Qt::ToolTipRole).toString());
        painter->setPen(QPen(colors.divider, 1));
        // The divider uses the full row rectangle and not the inset one, so it runs from edge to
        // edge.
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        // Gives the painter back as it was received, so this row's font and pen do not carry over
        // to whatever the view paints next.
        painter->restore();
    }

private:
    PagedListView *m_view;
};

class OrderRows final : public QStringListModel
{
public:
    OrderRows(int count, QString area, QObject *parent)
        : QStringListModel(parent)
        , m_area(std::move(area))
    {
        QStringList rows;
        rows.reserve(count);
        for (int i = 1; i <= count; ++i)
            rows << QStringLiteral("Order #%1 · Rs 1,850 · Sita Sharma").arg(i);
        // The rows are handed over in one call, so the model resets once instead of announcing
        // 10,000 separate inserts.
        setStringList(rows);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The area is one string shared by all rows, and the delegate asks for it under the
        // tooltip role to draw its second line. Other roles go to the string list.
        return role == Qt::ToolTipRole ? QVariant(m_area) : QStringListModel::data(index, role);
    }

private:
    QString m_area;
};

// How a view scrolled from top to bottom a quarter viewport at a time, each frame the
// scroll step and the paint of the view into an image.
struct ScrollRun
{
    int frames = 0;
    int step = 0;
    double meanMs = 0;
    double worstMs = 0;
    // The scroll bar value of the slowest frame, not its index in the run.
    int worstAt = 0;
    bool scrolled = false;  // it moved and painted something
};

ScrollRun scrollToEnd(QAbstractScrollArea &view)
{
    QScrollBar *bar = view.verticalScrollBar();
    ScrollRun run;
    // A page step of 800 gives steps of 200. Below 4 the integer division yields 0, and the lower
    // bound of 1 then keeps the loop moving towards the end.
    run.step = std::max(1, bar->pageStep() / 4);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    const auto paintFrame = [&] {
        image.fill(stage->theme.pageBackground);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    paintFrame();  // fills the glyph caches

    double totalMs = 0;
    QElapsedTimer clock;
    // The last step is cut to the maximum, so the end is always painted: a step of 200 and a
    // maximum of 500 give frames at 0, 200, 400 and 500. The maximum is read again each time, as
    // it may change while scrolling. With nothing to scroll, a single frame at 0 is taken.
    for (int value = 0;; value = std::min(value + run.step, bar->maximum())) {
        // Started before the scroll bar moves, so a frame's time holds the view's reaction to the
        // scroll, the fill of the image and the paint.
        clock.start();
        bar->setValue(value);
        paintFrame();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        totalMs += ms;
        if (ms > run.worstMs) {
            run.worstMs = ms;
            run.worstAt = value;
        }
        ++run.frames;
        if (value >= bar->maximum())
            break;
    }
    // The image still holds the last frame, so the colour test looks at the end of the list, where
    // a view that lost its rows would show just the background.
    run.scrolled = run.frames > 1 && bar->value() > 0 && !isOneColour(image);
    run.meanMs = run.frames ? totalMs / run.frames : 0;
    return run;
}

// Prints the run against its share of the frame; false when the view did not scroll,
// painted nothing or missed the target.
bool reportScroll(const char *what, QSize size, const ScrollRun &run, double target)
{
    std::printf("\n%s in %dx%d, %d frames of %d px:\n", what, size.width(), size.height(),
                run.frames, run.step);
    std::printf("mean frame %.3f ms, worst frame %.3f ms (scrolled to %d px)\n", run.meanMs,
                run.worstMs, run.worstAt);
    std::printf("mean frame / 16 ms: %s\n",
                vorna::bench::describeRatio(run.meanMs / kFrameBudgetMs, target).c_str());
    // Only the mean decides, and meeting the target exactly passes: 1.2 ms is 0.075 of the frame
    // and within 0.1, while 2 ms is 0.125 and fails. The worst frame is printed but not judged.
    return run.scrolled && run.meanMs / kFrameBudgetMs <= target;
}

// Scrolls a 10,000-row list from top to bottom.
bool scrollTheList()
{
    // A child of the stage window, so it finds the same theme and settings as the kit widgets. The
    // model and delegate made below have the list as their parent and are deleted with it.
    PagedListView list(&stage->host);
    list.setRowsModel(new OrderRows(10000, QStringLiteral("Lalitpur, Bagmati"), &list));
    list.setRowDelegate(new OrderRowDelegate(&list));
    list.setFooterStatus(PagingFooterStatus::end);
    list.resize(kPageSize);
    list.show();
    QApplication::processEvents();
    // Item views may put their layout off. Doing it now gives the scroll bar its range before
    // scrollToEnd reads it, and keeps that work out of the first frame's time.
    list.doItemsLayout();
    return reportScroll("paged list of 10,000 rows", kPageSize, scrollToEnd(list),
                        kListFrameTarget);
}

struct ConsoleRow
{
    QString dealer;
    QString district;
    int cylinders = 0;
    bool operator==(const ConsoleRow &) const = default;
};

// Scrolls a 10,000-row table of four columns, as wide as the console, from top to bottom.
bool scrollTheTable()
{
    constexpr QSize kConsoleSize{1280, 720};
    VornaTableView table(&stage->host);
    RowListModel<ConsoleRow> rows([](const ConsoleRow &row) -> QString {
        return row.dealer + QStringLiteral(", ") + row.district;
    });
    // The titles, the column numbers in the switch and the columns set on the table further down
    // all rely on the same order: dealer, district, cylinders, code.
    rows.setColumns({QStringLiteral("Dealer"), QStringLiteral("District"),
                     QStringLiteral("Cylinders"), QStringLiteral("Code")},
                    [](const ConsoleRow &row, int column) -> QString {
                        switch (column) {
                        case 0:
                            return row.dealer;
                        case 1:
                            return row.district;
                        case 2:
                            return QString::number(row.cylinders);
                        default:
                            // The code is derived from the cylinder count and padded with zeros to
                            // five digits: 37 cylinders give 259 and so "DL-00259".
                            return QStringLiteral("DL-%1").arg(row.cylinders * 7, 5, 10,
                                                               QLatin1Char('0'));
                        }
                    });
    std::vector<ConsoleRow> fixture;
    fixture.reserve(10000);
    // The remainder spreads the cylinder counts over 0 to 100 out of order: rows 1, 2 and 3 get
    // 37, 74 and 10. The pattern repeats after 101 rows.
    for (int i = 1; i <= 10000; ++i)
        fixture.push_back(
            {QStringLiteral("Gas dealer %1").arg(i), QStringLiteral("Lalitpur"), (i * 37) % 101});
    rows.replaceAll(std::move(fixture));
    table.setModel(&rows);
    table.setColumns({{.title = QStringLiteral("Dealer"), .stretch = 2},
                      {.title = QStringLiteral("District")},
                      {.title = QStringLiteral("Cylinders"), .sortable = true},
                      {.title = QStringLiteral("Code")}});
    // Columns count from zero, so this is Cylinders, the one column declared sortable above.
    table.setSortIndicator(2, Qt::AscendingOrder);
    table.selectRow(3);
    table.resize(kConsoleSize);
    table.show();
    QApplication::processEvents();
    // Kept in a variable because the model still has to be detached before the function returns.
    const bool inTime =
        reportScroll("table of 10,000 rows", kConsoleSize, scrollToEnd(table), kTableFrameTarget);
    // rows is declared after table and so destroyed before it. Detaching the model first means the
    // table does not hold one that is being torn down.
    table.setModel(nullptr);
    return inTime;
}

}  // namespace

int main(int argc, char **argv)
{
    // Has to come before the stage, since widgets need a running application object; being
    // declared first, it is also destroyed after the stage's window.
    const vorna::bench::BenchApplication application(argc, argv);
    Stage shared;
    // Must be set before registerCases, because building the list of cases already reads the
    // stage's texts.
    stage = &shared;
    std::vector<vorna::bench::Ratio> ratios;
    registerCases(ratios);
    // Short runs by default, so that the whole benchmark takes seconds; a later
    // --benchmark_min_time on the command line wins.
    std::vector<char *> arguments(argv, argv + argc);
    // A writable array and not a literal, because the argument vector holds plain char pointers.
    char minTime[] = "--benchmark_min_time=0.1";
    // Placed right after the program name, ahead of the caller's own arguments, so that theirs are
    // read later.
    arguments.insert(arguments.begin() + 1, minTime);
    const int status =
        vorna::bench::runAndReportRatios(int(arguments.size()), arguments.data(), ratios);
    // Both scroll runs are made before the results are combined, so a missed ratio or a slow list
    // does not keep the table from being measured and printed.
    const bool listInTime = scrollTheList();
    const bool tableInTime = scrollTheTable();
    // The && terms bind tighter than the conditional, so the exit code is 0 only if the ratio run
    // returned 0 and both scroll runs passed.
    return status == 0 && listInTime && tableInTime ? 0 : 1;
}
