/*
 * Draws the administrator's dashboard from the cubit's state: range chips on top, then a body of
 * cards. The chips and the refresh only ask the cubit for something; its emissions, like a change
 * of language, run follow(), which sets the chips and rebuilds the whole body as an error, a
 * loading flame or the figures. buildData() lays out the figures from one answer. The members
 * pointing at texts inside the body last until the next rebuild, so follow() clears them each time
 * before anything new is made.
 */
#include "admin_dashboard_page.h"

#include "admin_hub_routes.h"

#include "features/admin_console/api/admin_console_routes.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"
#include "features/admin_console/presentation/widgets/dashboard_charts.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/fit_grid.h"
#include "core/frame/fit_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/sideways_scroll.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/counter_shell.h"
#include "core/navigation/shell_hooks.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/sheets/picker_sheets.h"
#include "l10n/l10n.h"

#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

using DashboardLabel = TextKey;

// Read by index together with kPresetDays: entry i of both belongs to chip i. A preset added to
// one needs its partner in the other, and the loops below count four presets.
const DashboardLabel kPresetLabels[] = {&l10n::nocRangeToday, &l10n::dashRange7, &l10n::dashRange30,
                                        &l10n::dashRange90};
// Days handed to selectPreset() and compared with the state's presetDays to find the chosen chip.
constexpr int kPresetDays[] = {1, 7, 30, 90};

// A share of the window's height, as the dashboard sizes its charts.
int windowShare(const QWidget *context, double share)
{
    const QWidget *window = context->window();
    // In a window 800 high, 0.16 gives 128 and 0.04 gives 32. The height is read once, at the
    // call, so a resized window counts from the next rebuild. At least 1, so a tiny window still
    // gives a usable height.
    return std::max(1, int(std::lround((window ? window->height() : 720) * share)));
}

AdminCard *dashboardCard(std::function<void()> onTap = {})
{
    auto *card = new AdminCard(std::move(onTap));
    card->column()->setSpacing(Spacing::s8);
    return card;
}

QHBoxLayout *spreadRow(QWidget *left, QWidget *right)
{
    // Has no parent yet: the caller must add it to a layout, which then owns it. The left side
    // takes all spare width, pushing the right one to the edge.
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s8);
    row->addWidget(left, 1);
    if (right)
        row->addWidget(right);
    return row;
}

// A figure in a tile beside others is drawn no smaller than this share of its size; a tile
// alone on its row, down to kLeastAlone.
constexpr qreal kLeastBeside = 0.75;
// The limit for the drawing itself, in whatever column the figure lands. kLeastBeside only decides
// whether columns are used, so a figure that would need 0.6 of its size sends the tiles one under
// the other.
constexpr qreal kLeastAlone = 0.5;

// A tile of a grid and the texts that must fit its width: words kept whole, and a figure
// drawn smaller (figureArgs: those it was made with).
struct FittedTile
{
    // The card belongs to the grid it is put in; this struct only points at it and at texts inside
    // it.
    AdminCard *card = nullptr;
    QList<const KitText *> words{};
    // Null in a tile whose figure may not shrink; such a figure is listed among the words.
    KitText *figure = nullptr;
    KitText::Args figureArgs{};
};

// The tiles in columns while each tile's texts fit a column, else one under the other.
FitGrid *fittedGrid(std::vector<FittedTile> tiles, int columns)
{
    QList<QWidget *> cards;
    for (const FittedTile &tile : tiles)
        cards << tile.card;
    // Holds its own copy of the tiles, as the grid asks again for other widths after this function
    // has returned. One tile that does not fit is enough to give up the columns for all.
    const auto fits = [tiles](int columnWidth) {
        return std::all_of(tiles.begin(), tiles.end(), [columnWidth](const FittedTile &tile) {
            const QMargins margins = tile.card->column()->contentsMargins();
            // The texts get the column less the card's margins: with 12 on each side, a column of
            // 160 leaves 136.
            const int inner = columnWidth - margins.left() - margins.right();
            const bool words = std::all_of(tile.words.begin(), tile.words.end(),
                                           [inner](const KitText *text) { return text->wholeWidth() <= inner; });
            return words && (!tile.figure || wordsFitAt(*tile.figure, tile.figureArgs, inner, kLeastBeside));
        });
    };
    return new FitGrid({.tiles = cards, .columns = columns, .spacing = Spacing::s8, .fits = fits});
}

// The field is chosen by a pointer to member, so one loop serves any amount of a day. The order of
// the days is kept, as the charts draw it.
std::vector<double> seriesOf(const std::vector<DashboardDay> &days, double DashboardDay::*field)
{
    std::vector<double> values;
    for (const DashboardDay &day : days)
        values.push_back(day.*field);
    return values;
}

std::vector<double> countsOf(const std::vector<DashboardDay> &days, qint64 DashboardDay::*field)
{
    std::vector<double> values;
    // Counts are turned into doubles because the charts take one type of series for counts and
    // amounts alike.
    for (const DashboardDay &day : days)
        values.push_back(double(day.*field));
    return values;
}

}  // namespace

// Builds the fixed frame once; what changes is left to follow(). No load is started here: the page
// shows whatever state the cubit already has.
AdminDashboardPage::AdminDashboardPage(std::unique_ptr<AdminDashboardCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_body(new QVBoxLayout)
{
    QWidget *appBar = nullptr;
    // A bar of its own only where the shell shows none. The parent is asked, as this page is still
    // being built.
    if (!CounterShell::showsChrome(parent)) {
        auto *bar = new VornaAppBar(TextKey(&l10n::dashTitle), this);
        if (QWidget *bell = ShellHooks(parent).makeBell(parent, nullptr))
            bar->addAction(bell);
        appBar = bar;
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);

    auto *chipsRow = new QWidget;
    auto *chips = new QHBoxLayout(chipsRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(Spacing::s8);
    // Chips 0 to 3 are the presets and chip 4 is the custom range. They start without text and
    // unselected; follow() gives them both.
    for (int i = 0; i < 5; ++i) {
        // The chip's own new value is ignored: which chip is selected comes from the state, not
        // from the press.
        auto *chip = new CusFilterChip(QString(), false, [this, i](bool) {
            if (i < 4)
                launch(m_cubit->selectPreset(kPresetDays[i]));
            else
                launch(pickCustom());
        });
        m_chips[std::size_t(i)] = chip;
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addWidget(new SidewaysScroll(chipsRow));
    m_body->setSpacing(Spacing::s12);
    // From here the body has a place in the widget tree. The chips stand outside it, so they
    // survive each rebuild.
    column->addLayout(m_body);
    column->addStretch(1);

    auto *refresh = new VornaRefreshIndicator([this] { return this->refresh(); },
                                              VornaScaffold::scrollingBody(content));
    auto *frame = new VornaScaffold({.appBar = appBar, .body = refresh}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    followLanguage(this, [this] { follow(); });
    m_subscription = m_cubit->listen([this](const AdminDashboardState &) { follow(); });
    // The first drawing, for the state held before the subscription. It needs all five chips and
    // the placed body, hence its place after them.
    follow();
    // Put off until control is back in the event loop, when construction is over. With this as the
    // context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { ShellHooks(this).refreshUnreadCount(); });
}

AdminDashboardPage::~AdminDashboardPage()
{
    // Listening ends first: an emission during close() would otherwise build widgets into a page
    // on its way out.
    m_subscription = {};
    m_cubit->close();
}

QString AdminDashboardPage::rupees(const QWidget *context, double value)
{
    // Whole rupees, halves rounded away from zero: 1234.5 is shown as 1235.
    return QStringLiteral("Rs ") + formatNumberBasedOnLocale(context, std::llround(value));
}

QString AdminDashboardPage::shortDay(const QWidget *context, const QString &day)
{
    // Drops the year and its dash from a ten-character day: “yyyy-03-07” becomes “03-07”. A
    // shorter text is kept whole.
    return formatTextBasedOnLocale(context, day.size() > 9 ? day.mid(5) : day);
}

std::optional<double> AdminDashboardPage::delta(double current, double previous)
{
    // Nothing to compare with, and a division by zero avoided: no percentage is given. Otherwise
    // 120 after 100 gives 20, and 0 after 50 gives -100.
    if (previous <= 0)
        return std::nullopt;
    return (current - previous) / previous * 100;
}

QString AdminDashboardPage::changeLine(const QWidget *context, double change)
{
    // The arrow carries the sign, so the number is drawn without one: -12.4 becomes “▼ 12%”. No
    // change at all counts as up.
    return QString::fromUtf8(change >= 0 ? "▲ " : "▼ ") + QString::number(std::llround(std::abs(change)))
           + QStringLiteral("% ") + l10n::dashVsPrevious(context);
}

QCoro::Task<void> AdminDashboardPage::refresh()
{
    const Owner owner(this);
    // Asked for but not waited for; the task ends with the dashboard's load.
    ShellHooks(this).refreshUnreadCount();
    QCoro::Task<void> loading = m_cubit->load(true);
    co_await owner.call(std::move(loading));
}

// Asks for the first day, then the last, and selects the range only when both were given. Leaving
// either sheet changes nothing.
QCoro::Task<void> AdminDashboardPage::pickCustom()
{
    const Owner owner(this);
    const QDate today = Clock::current().now().toLocalTime().date();
    // The earliest day offered is 1 January two years back, whatever today's day and month are.
    const QDate first(today.year() - 2, 1, 1);
    // The sheets open on the custom range in use, else on the last 30 days: 29 days back plus
    // today.
    const DashboardRange initial =
        m_cubit->state().custom.value_or(DashboardRange{today.addDays(-29), today});
    QCoro::Task<std::optional<QDate>> askStart = showDatePickerSheet(this, initial.start, first, today);
    const std::optional<QDate> start = co_await owner.call(std::move(askStart));
    if (!start) {
        // The state has not changed, so nothing is emitted. Called by hand to put the pressed chip
        // back to what the state says.
        follow();
        co_return;
    }
    // The last day cannot lie before the first. If the old range ended on the 10th and the new one
    // starts on the 15th, the sheet opens on the 15th.
    QCoro::Task<std::optional<QDate>> askEnd =
        showDatePickerSheet(this, std::max(*start, initial.end), *start, today);
    const std::optional<QDate> end = co_await owner.call(std::move(askEnd));
    if (!end) {
        follow();
        co_return;
    }
    QCoro::Task<void> selecting = m_cubit->selectCustom({*start, *end});
    co_await owner.call(std::move(selecting));
}

// Brings the page in line with the state. Safe to repeat for the same state, as nothing is added
// to what an earlier run left in the body.
void AdminDashboardPage::follow()
{
    const AdminDashboardState &state = m_cubit->state();
    for (int i = 0; i < 4; ++i) {
        m_chips[std::size_t(i)]->setLabel(kPresetLabels[i].read(this).value_or(QString()));
        // A custom range outranks the presets: while one is set, no preset is selected, even if
        // presetDays still matches.
        m_chips[std::size_t(i)]->setValue(!state.custom && state.presetDays == kPresetDays[i]);
    }
    QString custom = l10n::dashRangeCustom(this);
    if (state.custom) {
        // The days are those of the answer held, not of the range asked for, so the chip agrees
        // with the figures below. Before any answer there is just the dash.
        custom = state.data ? shortDay(this, state.data->from) + QString::fromUtf8(" – ")
                                  + shortDay(this, state.data->to)
                            : QString::fromUtf8(" – ");
    }
    m_chips[4]->setLabel(custom);
    m_chips[4]->setValue(state.custom.has_value());
    // Done after the labels are set, so the names read out match the new texts, the custom range
    // included.
    for (CusFilterChip *chip : m_chips)
        chip->setAccessibleName(chip->label());

    retireLayoutItems(m_body);
    // These pointed into the rows just retired. Each stays null unless this pass builds its text
    // again.
    m_overdue = nullptr;
    m_ordersChange = nullptr;
    m_staleError = nullptr;
    // The order of the tests decides the page: an error without figures takes the whole body, no
    // figures and no error means loading, and an error with figures is a card above them.
    if (!state.data && state.errorCode) {
        m_shown = QStringLiteral("error");
        auto *card = dashboardCard();
        card->column()->addWidget(adminPlainText(messageCode(*state.errorCode, this), TextStyleName::mdRegular,
                                                 ColorRole::textPrimary));
        card->column()->addWidget(new VornaTextButton(&l10n::retry, [this] { launch(m_cubit->load()); }), 0,
                                  Qt::AlignLeft);
        m_body->addWidget(card);
        return;
    }
    if (!state.data) {
        m_shown = QStringLiteral("loading");
        m_body->addWidget(new IgnitingFlame(36), 0, Qt::AlignHCenter);
        return;
    }
    m_shown = QStringLiteral("data");
    if (state.errorCode) {
        // The figures below are those of the last answer, for its own range.
        auto *card = dashboardCard();
        m_staleError = adminPlainText(messageCode(*state.errorCode, this), TextStyleName::smMedium, ColorRole::danger);
        card->column()->addWidget(m_staleError);
        card->column()->addWidget(adminPlainText(shortDay(this, state.data->from) + QString::fromUtf8(" – ")
                                                     + shortDay(this, state.data->to),
                                                 TextStyleName::xsRegular, ColorRole::textMuted));
        card->column()->addWidget(new VornaTextButton(&l10n::retry, [this] { launch(m_cubit->load()); }), 0,
                                  Qt::AlignLeft);
        m_body->addWidget(card);
    }
    buildData(*state.data);
}

// Appends the cards in the order they are read, to a body follow() has emptied. The answer is only
// borrowed for the call, so text functions that run later must hold copies of its values.
void AdminDashboardPage::buildData(const AdminDashboardModel &data)
{
    using namespace admin_paths;
    // Needs attention.
    auto *attention = dashboardCard();
    attention->column()->addWidget(adminText(&l10n::dashNeedsAttention, TextStyleName::mdSemibold, ColorRole::textPrimary));
    struct AttentionRow
    {
        // Decides whether the row is shown; value is the text drawn, which may say more than the
        // count.
        qint64 count;
        const char *icon;
        TextKey label;
        QString value;
        QString path;
    };
    // Count and amount in one text, so 3 invoices over 12500 rupees start with “3 · Rs ”.
    const QString overdue = QString::number(data.overdueCount) + QStringLiteral(" · ") + rupees(this, data.overdueAmount);
    // The order is also relied on below, where the overdue invoices are found as rows[3]. A row
    // put before them must move that index too.
    const AttentionRow rows[] = {
        {data.openAreaRequests, "request_quote", &l10n::dashAreaRequests, QString::number(data.openAreaRequests),
         kRequestsRoute.path()},
        {data.unassignedOrders, "person_search", &l10n::dashUnassigned, QString::number(data.unassignedOrders),
         kAdminRosterRoute.path()},
        {data.lateOrders, "schedule", &l10n::dashLate, QString::number(data.lateOrders), kAdminRosterRoute.path()},
        {data.overdueCount, "receipt_long", &l10n::dashOverdueInvoices, overdue, kInvoices},
        {data.merchantsNotLive, "storefront", &l10n::dashMerchantsNotLive, QString::number(data.merchantsNotLive),
         kDealersList},
        {data.supportWaiting, "support_agent", &l10n::dashSupport, QString::number(data.supportWaiting), kSupport}};
    bool any = false;
    for (const AttentionRow &row : rows) {
        // A matter with nothing open gets no row, so the card lists only what waits.
        if (row.count <= 0)
            continue;
        any = true;
        auto *line = new AdminCard(openIfRouted(this, row.path));
        auto *items = new QHBoxLayout;
        items->setSpacing(Spacing::s8);
        items->addWidget(new KitGlyph({QString::fromLatin1(row.icon), true}, IconSize::s20, ColorRole::primaryOnSurface));
        KitText *label = adminText(row.label, TextStyleName::smRegular, ColorRole::textPrimary);
        KitText *value = adminPlainText(row.value, TextStyleName::smSemibold, ColorRole::textPrimary);
        // Compares addresses, which works because the loop takes the rows by reference; a copy
        // would never match. With no overdue invoices the row is skipped and m_overdue stays null.
        if (&row == &rows[3])
            m_overdue = value;
        // The value under the label where a word of either would be cut beside the other.
        items->addWidget(new FitRow({.lead = label, .trail = value, .whole = {label, value}}), 1);
        items->addWidget(new KitGlyph({QStringLiteral("chevron_right")}, IconSize::s18, ColorRole::textMuted));
        line->column()->addLayout(items);
        line->setTapName(row.label.read(this).value_or(QString()));
        attention->column()->addWidget(line);
    }
    // Says that all is clear, rather than leaving a title with nothing under it.
    if (!any) {
        auto *clear = new QHBoxLayout;
        clear->setSpacing(Spacing::s8);
        clear->addWidget(new KitGlyph({QStringLiteral("check_circle"), true}, IconSize::s20, ColorRole::primaryOnSurface));
        clear->addWidget(adminText(&l10n::dashAllClear, TextStyleName::smRegular, ColorRole::textPrimary), 1);
        attention->column()->addLayout(clear);
    }
    m_body->addWidget(attention);

    // The key figures, two rows of two; one under the other where a label's word or a figure
    // drawn no smaller than kLeastBeside would not fit its half of the row.
    std::vector<FittedTile> kpis;
    // Builds a tile and adds it to kpis; the grid is made once all are there. The small line shows
    // the change if there is one, else the second text, else nothing. changeOut is written only
    // when a change line is made.
    const auto tile = [this, &kpis](TextKey label, QString value, std::optional<double> change, TextKey second,
                                    std::vector<double> series, std::function<void()> open,
                                    KitText **changeOut = nullptr) {
        auto *card = dashboardCard(std::move(open));
        card->setTapName(label.read(this).value_or(QString()));
        FittedTile fitted{.card = card};
        KitText *caption = adminText(label, TextStyleName::smRegular, ColorRole::textSecondary);
        card->column()->addWidget(caption);
        fitted.words << caption;
        // A figure too wide for its tile is drawn smaller rather than cut.
        fitted.figureArgs = {.text = value, .style = TextLook{TextStyleName::xlSemibold, ColorRole::primaryOnSurface}};
        fitted.figure = new KitText(fitted.figureArgs);
        keepWordsFitting(fitted.figure, fitted.figureArgs, kLeastAlone);
        card->column()->addWidget(fitted.figure);
        // The colour follows the sign as the arrow does: zero and above in the primary colour, a
        // fall in the danger colour.
        if (change) {
            KitText *line = adminPlainText(changeLine(this, *change), TextStyleName::xsMedium,
                                           *change >= 0 ? ColorRole::primaryOnSurface : ColorRole::danger);
            card->column()->addWidget(line);
            fitted.words << line;
            if (changeOut)
                *changeOut = line;
        } else if (second) {
            KitText *line = adminText(second, TextStyleName::xsRegular, ColorRole::textSecondary);
            card->column()->addWidget(line);
            fitted.words << line;
        }
        // A line needs two points, so a range with a single day draws none.
        if (series.size() > 1) {
            auto *spark = new DashboardSparkline(std::move(series));
            spark->setFixedHeight(windowShare(this, 0.04));
            card->column()->addWidget(spark);
        }
        // Keeps the texts at the top when the tile is made taller than its content, as beside a
        // fuller neighbour.
        card->column()->addStretch(1);
        kpis.push_back(std::move(fitted));
    };
    // Copied for the text function below, which may run after this answer is gone.
    const qint64 delivered = data.delivered;
    // 120 orders after 100 show “▲ 20%”. Without earlier orders there is no change line, and
    // m_ordersChange stays null.
    tile(&l10n::dashOrders, formatNumberBasedOnLocale(this, data.orders),
         data.ordersPrevious > 0 ? std::optional<double>(delta(double(data.orders), double(data.ordersPrevious)))
                                 : std::nullopt,
         {}, countsOf(data.daily, &DashboardDay::orders), {}, &m_ordersChange);
    tile(&l10n::dashFees, rupees(this, data.earned), delta(data.earned, data.feesPrevious), {},
         seriesOf(data.daily, &DashboardDay::fees), openIfRouted(this, kInvoices));
    // No comparison and no series here: the small line gives the number of delivered orders
    // instead.
    tile(&l10n::dashSales, rupees(this, data.sales), std::nullopt,
         [delivered](const QWidget *c) -> QString {
             return l10n::dashDelivered(c) + QStringLiteral(": ") + formatNumberBasedOnLocale(c, delivered);
         },
         {}, {});
    tile(&l10n::dashNewCustomers, formatNumberBasedOnLocale(this, data.newCustomers), std::nullopt, {},
         countsOf(data.daily, &DashboardDay::newCustomers), openIfRouted(this, kCustomers));
    m_body->addWidget(fittedGrid(std::move(kpis), 2));

    // The two charts.
    const auto chart = [this](TextKey title, QString headline, std::vector<double> values, QString left,
                              QString right, std::function<void()> open) {
        auto *card = dashboardCard(std::move(open));
        card->setTapName(title.read(this).value_or(QString()));
        card->column()->addLayout(spreadRow(adminText(title, TextStyleName::smSemibold, ColorRole::textPrimary),
                                            adminPlainText(headline, TextStyleName::smSemibold, ColorRole::primaryOnSurface)));
        // True for an empty series too, so having no days and having only zeros both lead to the
        // text instead of bars without height.
        const bool blank = std::all_of(values.begin(), values.end(), [](double v) { return v == 0; });
        QWidget *box;
        if (blank) {
            box = adminText(&l10n::dashNoData, TextStyleName::smRegular, ColorRole::textMuted);
            // Set again to add the centring, which the call above does not ask for.
            static_cast<KitText *>(box)->setArgs({.key = &l10n::dashNoData,
                                                  .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted},
                                                  .alignment = Qt::AlignCenter});
        } else {
            box = new DashboardBars(std::move(values));
        }
        // The text gets the height of the bars, so the card is equally tall with and without
        // figures.
        box->setFixedHeight(windowShare(this, 0.16));
        card->column()->addWidget(box);
        card->column()->addLayout(spreadRow(adminPlainText(left, TextStyleName::xsRegular, ColorRole::textMuted),
                                            adminPlainText(right, TextStyleName::xsRegular, ColorRole::textMuted)));
        return card;
    };
    m_body->addWidget(chart(&l10n::dashOrdersPerDay, formatNumberBasedOnLocale(this, data.orders),
                            countsOf(data.daily, &DashboardDay::orders), shortDay(this, data.from),
                            shortDay(this, data.to), {}));
    // Unlike the daily series, fees are drawn by week, one bar for each week in the answer.
    std::vector<double> weekly;
    for (const DashboardWeek &week : data.weekly)
        weekly.push_back(week.fees);
    // The first and last week are read only if there is one, as front() and back() need an
    // element. Both ends name the day a week starts, so the right one is not the end of the range.
    m_body->addWidget(chart(&l10n::dashFeesPerWeek, rupees(this, data.earned), weekly,
                            data.weekly.empty() ? QString() : shortDay(this, data.weekly.front().weekStart),
                            data.weekly.empty() ? QString() : shortDay(this, data.weekly.back().weekStart),
                            openIfRouted(this, kInvoices)));

    // Customers and merchants.
    auto *people = dashboardCard();
    people->column()->addWidget(adminText(&l10n::dashPeople, TextStyleName::mdSemibold, ColorRole::textPrimary));
    std::vector<FittedTile> stats;
    const auto stat = [this, &stats](TextKey label, QString value, std::function<void()> open) {
        auto *cell = new AdminCard(std::move(open));
        cell->setTapName(label.read(this).value_or(QString()));
        KitText *caption = adminText(label, TextStyleName::xsRegular, ColorRole::textSecondary);
        KitText *figure = adminPlainText(value, TextStyleName::lgSemibold, ColorRole::primaryOnSurface);
        cell->column()->addWidget(caption);
        cell->column()->addWidget(figure);
        // The figure is given as a word, not as a shrinking figure: where it does not fit a third
        // of the width at full size, the three cells go one under the other.
        stats.push_back({.card = cell, .words = {caption, figure}});
    };
    stat(&l10n::emailAudienceCustomers, formatNumberBasedOnLocale(this, data.customers),
         openIfRouted(this, kCustomers));
    // Active out of all, such as “12 / 15”.
    stat(&l10n::dashActiveMerchants,
         formatNumberBasedOnLocale(this, data.merchantsActive) + QStringLiteral(" / ")
             + formatNumberBasedOnLocale(this, data.merchantsTotal),
         openIfRouted(this, kDealersList));
    stat(&l10n::openRequestsTitle, formatNumberBasedOnLocale(this, data.openAreaRequests),
         openIfRouted(this, kRequestsRoute.path()));
    people->column()->addWidget(fittedGrid(std::move(stats), 3));
    m_body->addWidget(people);

    // Demand.
    auto *demand = dashboardCard(openIfRouted(this, kAdminDemandHotspotsRoute.path()));
    demand->setTapName(l10n::dashDemand(this));
    demand->column()->addLayout(spreadRow(adminText(&l10n::dashDemand, TextStyleName::mdSemibold, ColorRole::textPrimary),
                                          new KitGlyph({QStringLiteral("chevron_right")}, IconSize::s18,
                                                       ColorRole::textMuted)));
    // A copy for the text function, which formats the number for the widget it is asked for and so
    // follows a change of language.
    const qint64 waiting = data.waitingCustomers;
    demand->column()->addWidget(new KitText({.key = [waiting](const QWidget *c) -> QString {
                                                 return l10n::dashWaiting(c) + QStringLiteral(": ")
                                                        + formatNumberBasedOnLocale(c, waiting);
                                             },
                                             .style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}}));
    // Without areas the heading is left out as well.
    if (!data.topAreas.empty()) {
        demand->column()->addWidget(adminText(&l10n::dashTopAreas, TextStyleName::xsSemibold, ColorRole::textSecondary));
        for (const DashboardArea &area : data.topAreas) {
            demand->column()->addLayout(spreadRow(
                adminPlainText(area.label.isEmpty() ? QString::fromUtf8("—") : area.label, TextStyleName::smRegular,
                               ColorRole::textPrimary, 1),
                adminPlainText(QString::number(area.waiting), TextStyleName::smSemibold, ColorRole::primaryOnSurface)));
        }
    }
    m_body->addWidget(demand);
    auto *gap = new QWidget;
    // Leaves 12% of the window's height free under the last card, 96 in a window 800 high.
    gap->setFixedHeight(windowShare(this, 0.12));
    m_body->addWidget(gap);
}

}  // namespace vorna
