/*
 * Builds the analytics screen: a strip of range chips above four figure tiles, a date line and a
 * trend chart. Chip taps, retry, pull to refresh and a regained connection lead to the cubit's
 * load; its states come back through the subscription to showState, which sets the chips and the
 * loading and error views and hands a model to showModel. Chips, labels and values are reached by
 * index, so their order must agree in kAnalyticsRanges, the constructor, readTexts and showModel.
 */
#include "dealer_analytics_page.h"

#include "custom_range_sheet.h"
#include "dealer_analytics_cubit.h"
#include "earning_trend_view.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/format/bikram_sambat.h"
#include "core/format/format_to_locale.h"
#include "core/frame/flow_row.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

// The range chips' strip: as tall as the wrapped chips are at its width, so that every chip
// shows whole wherever the page has room; only a window too short for them scrolls them.
class RangeChipStrip final : public QScrollArea
{
public:
    explicit RangeChipStrip(QWidget *chips)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        // Maximum makes the hinted height the upper limit: the strip takes no spare room from the
        // figures below, but may shrink, and then it scrolls.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        setWidget(chips);
    }

    QSize sizeHint() const override
    {
        // The height is asked for at the width just found, so chips that wrap into two rows are
        // given the height of two.
        const int width = hintWidth(*this, widget()->sizeHint().width());
        return {width, widget()->heightForWidth(width)};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // The wrapping depends on the width alone. A change of height needs no new hint, and
        // asking for one would start another layout pass for nothing.
        if (event->oldSize().width() != event->size().width())
            updateGeometry();
    }

    // QScrollArea installs itself as event filter on the widget it is given, which is how the chip
    // box's layout requests arrive here. The event is passed on and not consumed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Another text size or language wraps the chips anew.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// The position here is the chip's index: showState compares by it, and the label list in readTexts
// has to keep the same order.
constexpr AnalyticsRange kAnalyticsRanges[] = {AnalyticsRange::daily, AnalyticsRange::weekly,
                                               AnalyticsRange::monthly, AnalyticsRange::yearly,
                                               AnalyticsRange::custom};

// Shown under the skeleton while loading.
const DealerAnalyticsModel &analyticsPlaceholder()
{
    static const DealerAnalyticsModel placeholder = [] {
        // orderCount must not be zero, or showModel would show the empty message instead of the
        // figures while loading.
        DealerAnalyticsModel model{.orderCount = 7, .revenue = 12285, .avgPrice = 1875,
                                   .activeCustomers = 3};
        // The twelve points repeat 900, 1200, 1500 and 1800, which gives the chart an uneven line.
        for (int i = 0; i < 12; ++i)
            model.series.push_back({.key = QString::number(i), .revenue = (i % 4) * 300 + 900});
        return model;
    }();
    return placeholder;
}

QString analyticsRupees(const QWidget *context, double amount)
{
    // Rounded to whole rupees with halves away from zero, so 1450.5 is shown as 1451.
    return npr(context, double(std::llround(amount)));
}

// A tile's figure, drawn smaller rather than cut where its tile is narrow.
const KitText::Args kTileValueArgs{
    .style = [](const VornaTheme &t) { return withTabularNums(xl_1Semibold(t.textPrimary)); }};

constexpr qreal kAnalyticsCardRadius = 12;

// The frame of the tiles and the trend: the card surface with a faint shadow below.
class AnalyticsCard final : public QWidget
{
public:
    explicit AnalyticsCard(QWidget *parent)
        : QWidget(parent)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &theme = VornaTheme::of(this);
        // Room for the shadow: 3 beside the card, 4 below it.
        const QRectF card = QRectF(rect()).adjusted(3, 0, -3, -4);
        paintCardShadow(painter, card, kAnalyticsCardRadius);
        painter.setPen(QPen(theme.border, 1));
        painter.setBrush(theme.surface);
        painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kAnalyticsCardRadius,
                                kAnalyticsCardRadius);
    }
};

// The padding is counted from the visible card, so the shadow's room is added to it: a padding of
// 14 gives margins of 17 at the sides, 14 above and 18 below. Callers rely on the layout being a
// QVBoxLayout, since they cast it back.
QWidget *analyticsCard(QWidget *parent, int padding)
{
    auto *card = new AnalyticsCard(parent);
    (new QVBoxLayout(card))->setContentsMargins(padding + 3, padding, padding + 3, padding + 4);
    return card;
}

}  // namespace

// The widgets are built first, then the listener is attached, the texts are read and the current
// state is shown. readTexts and showState use the chips, tiles, grid and trend view, so they must
// come after all of these exist.
DealerAnalyticsPage::DealerAnalyticsPage(std::unique_ptr<DealerAnalyticsCubit> cubit,
                                         QString dealerId, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_dealerId(std::move(dealerId))
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::analytics), this);
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *chipBox = new QWidget(body);
    auto *chipLayout = new QVBoxLayout(chipBox);
    chipLayout->setContentsMargins(16, 14, 16, 0);
    auto *chips = new FlowRow(6, chipBox);
    chipLayout->addWidget(chips);
    for (AnalyticsRange range : kAnalyticsRanges) {
        // The chip's own on/off value is ignored: the tap reports its range, and showState sets
        // the marks from the cubit's state.
        auto *chip = new CusFilterChip(QString(), false, [this, range](bool) { launch(pick(range)); },
                                       chips);
        chips->add(chip);
        m_chips.push_back(chip);
    }
    column->addWidget(new RangeChipStrip(chipBox));

    auto *content = new QWidget(body);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(16, 14, 16, 24);
    list->setSpacing(0);
    m_empty = new EmptyData({.icon = {QStringLiteral("bar_chart")},
                             .title = l10n::analyticsNoDataRange(this)},
                            std::nullopt, content);
    list->addWidget(m_empty);
    m_figures = new QWidget(content);
    auto *figures = new QVBoxLayout(m_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(0);
    auto *grid = new QGridLayout;
    m_grid = grid;
    grid->setSpacing(10);
    // Tiles are made in reading order: revenue at index 0, orders at 1, average price at 2 and
    // active customers at 3. Their labels and values are filled by these indexes.
    for (int i = 0; i < 4; ++i) {
        QWidget *tile = analyticsCard(m_figures, 14);
        auto *label = new KitText({.style = [](const VornaTheme &t) { return xsSemibold(t.textSecondary); },
                                   .letterSpacing = 0.66},
                                  tile);
        auto *value = new KitText(kTileValueArgs, tile);
        keepWordsFitting(value, kTileValueArgs, 0.5);
        auto *tileColumn = static_cast<QVBoxLayout *>(tile->layout());
        tileColumn->setSpacing(4);
        tileColumn->addWidget(label);
        tileColumn->addWidget(value);
        tileColumn->addStretch(1);
        grid->addWidget(tile, i / 2, i % 2);
        m_tiles.push_back(tile);
        m_labels.push_back(label);
        m_values.push_back(value);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    figures->addLayout(grid);
    m_window = new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }},
                           m_figures);
    figures->addSpacing(8);
    figures->addWidget(m_window);
    figures->addSpacing(14);
    QWidget *trendCard = analyticsCard(m_figures, 16);
    m_trendTitle = new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }},
                               trendCard);
    m_trend = new EarningTrendView(trendCard);
    auto *trendColumn = static_cast<QVBoxLayout *>(trendCard->layout());
    trendColumn->setSpacing(10);
    trendColumn->addWidget(m_trendTitle);
    trendColumn->addWidget(m_trend);
    figures->addWidget(trendCard);
    list->addWidget(m_figures);
    list->addStretch(1);

    m_readState = new ReadStateView({.loading = true,
                                     .onRetry = [this] { launch(m_cubit->load(m_dealerId)); },
                                     .child = VornaScaffold::scrollingBody(content),
                                     .onRefresh = [this] {
                                         // No range or dates are given, so the current window is
                                         // kept; the last argument skips the memory cache, which
                                         // the retry above does not do.
                                         return m_cubit->load(m_dealerId, std::nullopt,
                                                              std::nullopt, std::nullopt, true);
                                     }});
    column->addWidget(m_readState, 1);
    auto *online = new ConnectivityWrapper(body, [this](bool isOnline) {
        // This load may overlap the one queued at the end of the constructor; the cubit then shows
        // the answer to the later one.
        if (isOnline)
            launch(m_cubit->load(m_dealerId));
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = online}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // A new text size may stand the tiles one per row, or two again.
    onAppearanceChange(this, [this] { placeTiles(); });
    m_subscription =
        m_cubit->listen([this](const DealerAnalyticsState &state) { showState(state); });
    readTexts();
    // The cubit's initial state counts as loading, so the page has its skeleton before a request
    // is made.
    showState(m_cubit->state());
    // After the first frame.
    QMetaObject::invokeMethod(
        this, [this] { launch(m_cubit->load(m_dealerId)); }, Qt::QueuedConnection);
}

DealerAnalyticsPage::~DealerAnalyticsPage()
{
    // The subscription goes first, so that a state published while the cubit closes finds no
    // listener in a page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

// A fixed range loads at once, and choosing the one already shown does nothing. The custom range
// opens the sheet even when it is the current one, so that its dates can be changed.
QCoro::Task<void> DealerAnalyticsPage::pick(AnalyticsRange range)
{
    const Owner owner(this);
    if (range != AnalyticsRange::custom) {
        if (range != m_cubit->state().range)
            co_await owner.call(m_cubit->load(m_dealerId, range));
        co_return;
    }
    // The day is taken from Kathmandu's calendar and not from the device, whose own date may
    // already be one ahead or behind.
    const QDate today = QDate::fromString(todayDateStringInKathmandu(), Qt::ISODate);
    // The sheet reopens with the window last applied on this page, or with the last seven days
    // when there is none.
    const AnalyticsWindow shown = m_custom.value_or(AnalyticsWindow::lastWeek(today));
    const VornaSheetOptions options{
        .isScrollControlled = true, .showDragHandle = true, .useRootNavigator = true};
    const VornaSheetBuilder builder = [shown, today](VornaSheet &) {
        return new CustomRangeSheet(shown, today);
    };
    const std::optional<AnalyticsWindow> chosen =
        co_await owner.call(showVornaSheet<AnalyticsWindow>(this, builder, options));
    // A sheet closed without a window leaves the range, the figures and m_custom as they were.
    if (!chosen)
        co_return;
    // Kept before the load, so the chosen days are offered again even if the request fails.
    m_custom = chosen;
    co_await owner.call(m_cubit->load(m_dealerId, AnalyticsRange::custom, isoDate(chosen->start),
                                      isoDate(chosen->end)));
}

void DealerAnalyticsPage::showState(const DealerAnalyticsState &state)
{
    for (std::size_t i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setValue(kAnalyticsRanges[i] == state.range);
    // The initial state is treated like loading, because the first request is queued and has not
    // yet begun.
    const bool loading = state.is<DealerAnalyticsInitial>() || state.is<DealerAnalyticsLoading>();
    m_readState->setLoading(loading);
    const auto *error = state.as<DealerAnalyticsError>();
    m_readState->setError(error ? std::optional(messageCode(error->code, this)) : std::nullopt);
    // An error calls showModel with nothing, so the figures set before stay in the widgets beneath
    // the error view. The placeholder is passed as not custom, which hides the date line.
    if (const auto *loaded = state.as<DealerAnalyticsLoaded>())
        showModel(loaded->model, state.range == AnalyticsRange::custom);
    else if (loading)
        showModel(analyticsPlaceholder(), false);
}

void DealerAnalyticsPage::showModel(const DealerAnalyticsModel &model, bool custom)
{
    // The order count alone decides between the empty message and the figures. The values below
    // are set in both cases, though hidden when the count is zero.
    const bool empty = model.orderCount == 0;
    m_empty->setVisible(empty);
    m_figures->setVisible(!empty);
    m_values[0]->setText(analyticsRupees(this, model.revenue));
    m_values[1]->setText(formatNumberBasedOnLocale(this, model.orderCount));
    m_values[2]->setText(analyticsRupees(this, double(model.avgPrice)));
    m_values[3]->setText(formatNumberBasedOnLocale(this, model.activeCustomers));
    // A new amount may be longer than the last one, so each value is fitted again to the width it
    // has now; one without a width is left for later.
    for (KitText *value : m_values)
        if (value->width() > 0)
            fitWordsToWidth(*value, kTileValueArgs, value->width(), 0.5);
    // The dates shown are those in the answer, not the ones picked, and the line stays hidden when
    // the answer has no start date.
    const bool window = custom && !model.from.isEmpty();
    m_window->setVisible(window);
    if (window) {
        const bool nepali = isNepali(this);
        m_window->setText(formatBusinessDateBs(model.from, nepali) + QStringLiteral(" – ") +
                          formatBusinessDateBs(model.to, nepali));
    }
    std::vector<qint64> revenues;
    revenues.reserve(model.series.size());
    for (const DealerAnalyticsPointModel &point : model.series)
        revenues.push_back(point.revenue);
    m_trend->setValues(std::move(revenues));
}

// Sets the words that do not depend on the figures. Those that do, such as amounts, dates and the
// error message, are written by showState and showModel, so a language change has to run both.
void DealerAnalyticsPage::readTexts()
{
    const QString labels[] = {l10n::rangeDaily(this), l10n::rangeWeekly(this),
                              l10n::rangeMonthly(this), l10n::rangeYearly(this),
                              l10n::rangeCustom(this)};
    for (std::size_t i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setLabel(labels[i]);
    m_labels[0]->setText(l10n::analyticsRevenue(this).toUpper());
    m_labels[1]->setText(l10n::analyticsOrders(this).toUpper());
    m_labels[2]->setText(l10n::analyticsAvgPrice(this).toUpper());
    m_labels[3]->setText(l10n::analyticsActiveCustomers(this).toUpper());
    m_trendTitle->setText(l10n::earningTrendTitle(this));
    m_trend->setAccessibleName(l10n::earningTrendTitle(this));
    placeTiles();
}

// Chooses one or two tiles per row and puts each tile into its cell. It runs after a resize, a
// change of appearance and a change of language, and may be repeated at will, since the result
// depends on the present settings and width alone.
void DealerAnalyticsPage::placeTiles()
{
    // Large text stands the tiles one per row, so that an amount keeps its line.
    const bool crowded = MediaSettings::of(this).textScale >= 1.5 && width() < 700;
    // The condition covers both tests: either one gives a single column. The tile at index 3 then
    // stands at row 3, column 0, and otherwise at row 1, column 1.
    const int perRow = crowded || useStackedLayout(this) ? 1 : 2;
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        // Removing a tile from the grid lifts it out of its cell without deleting it or changing
        // its parent.
        m_grid->removeWidget(m_tiles[i]);
        m_grid->addWidget(m_tiles[i], int(i) / perRow, int(i) % perRow);
    }
    // An empty column with a stretch would still claim half the width, so the second one loses its
    // stretch when the tiles stand in a single column.
    m_grid->setColumnStretch(1, perRow == 2 ? 1 : 0);
}

void DealerAnalyticsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The width decides the number of columns, so crossing 700 with large text moves the tiles
    // here.
    placeTiles();
}

void DealerAnalyticsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        // Shows the state already held once more in the new language, without a new request to the
        // server.
        showState(m_cubit->state());
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
