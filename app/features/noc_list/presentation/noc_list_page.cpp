/*
 * Shows the gas-buyers record by rebuilding its whole view for each state the cubit emits. The
 * constructor sets up a fixed frame, subscribes show() to the cubit and starts the first load;
 * show() then assembles the range controls, a body that depends on the state, and the mark tiles
 * once a list is there. Presses go back to the cubit, whose next state replaces the view they came
 * from. Without a dealer id no cubit is made, and only a notice card appears. Exports run through
 * exportAs, which fetches the bytes first and asks for a path afterwards.
 */
#include "noc_list_page.h"

#include "core/navigation/core_routes.h"
#include "features/noc_list/presentation/noc_list_files.h"
#include "features/noc_list/presentation/noc_list_table_model.h"
#include "features/noc_list/presentation/noc_mark_tile.h"
#include "features/noc_price/api/noc_cards.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/flow_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"

#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_table_view.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kNocListLoader = 40;
// Used threefold, as the least width of a table section: 18 * 3 = 54.
constexpr int kNocColumnSpacing = 18;
// The heading row's part of the table's least height, added up in buildLoaded.
constexpr int kNocHeadingHeight = 40;

// A prefix test, so "ne_NP" counts as well as "ne". Without localizations above context the answer
// is false.
bool nocNepali(const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    return localizations && localizations->localeName().startsWith(u"ne");
}

// The text comes back without a parent; the caller must put it in a layout or container that takes
// it over.
KitText *listText(TextKey key, TextLook look, Qt::Alignment alignment = Qt::AlignLeft)
{
    return new KitText({.key = std::move(key), .style = look, .alignment = alignment});
}

// A single day shows as one date, a longer range as two joined by an en dash. The calendar affects
// only how from and to are written out here, not the values themselves.
QString rangeLabel(const QWidget *context, const NocListRange &range)
{
    const bool nepali = nocNepali(context);
    const QString from = formatNocDate(range.from, range.calendar, nepali);
    if (range.from == range.to)
        return from;
    return from + QStringLiteral(" \u2013 ") + formatNocDate(range.to, range.calendar, nepali);
}

// The least widths add up to 860 and the stretches to 197. At a width of 1970 the date column's
// share is 22 / 197, about 220, well above its minimum of 104. The order here is also the order of
// the headings handed to the model.
std::vector<TableColumn> nocColumns(const QWidget *context)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Shares of the width by what the cells hold; below their least widths (a date, a
    // phone number, a figure kept whole) the table scrolls sideways.
    return {{.title = l10n::nocColSerial(context), .stretch = 10, .minimumWidth = 44,
             .whole = true, .alignment = right},
            {.title = l10n::nocColDate(context), .stretch = 22, .minimumWidth = 104,
             .whole = true},
            {.title = l10n::nocColName(context), .stretch = 35, .minimumWidth = 140},
            {.title = l10n::nocColAddress(context), .stretch = 35, .minimumWidth = 140},
            {.title = l10n::nocColPhone(context), .stretch = 26, .minimumWidth = 128,
             .whole = true},
            {.title = l10n::nocColQty(context), .stretch = 10, .minimumWidth = 48,
             .whole = true, .alignment = right},
            {.title = l10n::nocColRate(context), .stretch = 14, .minimumWidth = 64,
             .whole = true, .alignment = right},
            {.title = l10n::nocColAmount(context), .stretch = 23, .minimumWidth = 96,
             .whole = true, .alignment = right},
            {.title = l10n::nocColSign(context), .stretch = 22, .minimumWidth = 96}};
}

}  // namespace

NocListPage::NocListPage(QString dealerId, NocListRepository repository,
                         NocListCubit::Today today, QWidget *parent)
    : QWidget(parent)
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
{
    setObjectName(QStringLiteral("nocListPage"));
    auto *body = new QWidget;
    m_slot = new QVBoxLayout(body);
    m_slot->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new VornaScaffold({.appBar = new VornaAppBar(&l10n::nocListTitle), .body = body}));
    // The early return leaves m_cubit null. That holds because the controls that use it are built
    // in show(), which is not reached on this path.
    if (m_dealerId.isEmpty()) {
        auto *card = new VornaStateCard({.kind = VornaStateKind::permissionDenied,
                                         .title = l10n::noDealerLinked(this)});
        card->setObjectName(QStringLiteral("nocListNoDealer"));
        m_slot->addWidget(card, 1, Qt::AlignCenter);
        return;
    }
    m_cubit = std::make_unique<NocListCubit>(m_dealerId, m_repository, std::move(today));
    m_subscription = m_cubit->listen([this](const NocListState &state) { show(state); });
    // Draws the cubit's starting state, today's range as loading, before the load is launched.
    show(m_cubit->state());
    launch(m_cubit->load());
}

// The subscription goes first, so that nothing emitted while the cubit closes can reach show() on
// a page being torn down. m_cubit is null when no dealer was linked.
NocListPage::~NocListPage()
{
    m_subscription = {};
    if (m_cubit)
        m_cubit->close();
}

// Replaces the view rather than updating it, so anything that must outlast a state change belongs
// in the cubit's state, not in these widgets.
void NocListPage::show(const NocListState &state)
{
    if (m_view) {
        // A press inside the old view often leads here, as a preset chip does through
        // selectPreset. Deleting at once would destroy the button while its handler still runs, so
        // the view is hidden now and deleted when control is back in the event loop.
        m_view->hide();
        m_view->deleteLater();
    }
    // These point into the view just discarded. They are set again only if the new state builds a
    // table and buttons, so they stay null while loading and after an error.
    m_table = nullptr;
    m_model = nullptr;
    m_pdf = nullptr;
    m_excel = nullptr;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s16);
    column->addWidget(listText(&l10n::nocListSub,
                               TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    column->addWidget(buildHead(state));
    column->addWidget(buildBody(state));
    // Whether a signature or stamp exists is known only from a loaded list.
    if (const auto *loaded = state.as<NocListLoaded>())
        column->addWidget(buildMarks(loaded->list));
    // Takes up the spare height, so that short content stays at the top.
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which turns the background fill of its widget on. With both
    // fills off, what lies behind the scroll area shows through.
    content->setAutoFillBackground(false);
    // The refresh handler holds the cubit itself, which stays the same while views come and go.
    // load() reads the current range again.
    m_view = new ReadStateView(
        {.child = scroll,
         .onRefresh = [cubit = m_cubit.get()] { return cubit->load(); }},
        m_slot->parentWidget());
    m_slot->addWidget(m_view);
}

// Every kind of state carries a range, so the controls stay in place and show the choice while
// loading and after an error too.
QWidget *NocListPage::buildHead(const NocListState &state)
{
    // A copy, because the label below keeps it in a function that may run after this state is
    // gone.
    const NocListRange range = nocListRangeOf(state);
    auto *head = new QWidget;
    auto *column = new QVBoxLayout(head);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    auto *chips = new FlowRow(Spacing::s8);
    const struct
    {
        NocRangePreset preset;
        TextKey label;
    } presets[] = {{NocRangePreset::today, &l10n::nocRangeToday},
                   {NocRangePreset::yesterday, &l10n::nocRangeYesterday},
                   {NocRangePreset::week, &l10n::nocRangeWeek},
                   {NocRangePreset::month, &l10n::nocRangeMonth}};
    for (const auto &entry : presets) {
        const NocRangePreset preset = entry.preset;
        auto *chip = new CusButton({.labelKey = entry.label,
                                    .variant = CusButtonVariant::toggle,
                                    .onPressed = [this, preset] {
                                        launch(m_cubit->selectPreset(preset));
                                    },
                                    .checked = range.preset == preset});
        chip->setObjectName(QStringLiteral("nocPreset%1").arg(int(preset)));
        chips->add(chip);
    }
    // Kept out of the preset list because it opens a dialog instead of choosing a range directly.
    // Pressing it again while it is checked reopens the dialog with the chosen days.
    auto *custom = new CusButton({.labelKey = &l10n::nocRangeCustom,
                                  .glyph = VornaIcon{QStringLiteral("calendar_today")},
                                  .variant = CusButtonVariant::toggle,
                                  .onPressed = [this] { openCustomPicker(); },
                                  .checked = range.preset == NocRangePreset::custom});
    custom->setObjectName(QStringLiteral("nocPresetCustom"));
    chips->add(custom);
    column->addWidget(chips);

    // Given as a function of the widget rather than a finished string, since the wording of the
    // dates depends on the language found there.
    auto *label = listText([range](const QWidget *c) { return rangeLabel(c, range); },
                           TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary});
    label->setObjectName(QStringLiteral("nocRangeLabel"));
    auto *calendars = new QWidget;
    auto *row = new QHBoxLayout(calendars);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::s8);
    for (const auto &[calendar, key] : {std::pair{NocCalendar::bs, TextKey(&l10n::nocCalendarBs)},
                                        std::pair{NocCalendar::ad, TextKey(&l10n::nocCalendarAd)}}) {
        // A local for the handler to capture by value; the pair it comes from lives only as long
        // as the loop.
        const NocCalendar chosen = calendar;
        auto *part = new CusButton({.labelKey = key,
                                    .variant = CusButtonVariant::toggle,
                                    .onPressed = [this, chosen] {
                                        launch(m_cubit->setCalendar(chosen));
                                    },
                                    .checked = range.calendar == chosen});
        part->setObjectName(QStringLiteral("nocCalendar_") + nocCalendarName(chosen));
        row->addWidget(part, 0, Qt::AlignVCenter);
    }
    // The calendar switch under the dates where a date would not fit beside it.
    column->addWidget(new FitRow({.lead = label, .trail = calendars, .whole = {label}}));
    return head;
}

// Loading and error are dealt with first, so the last line can dereference the loaded state
// without a check. A new kind of state would need its own branch before it.
QWidget *NocListPage::buildBody(const NocListState &state)
{
    if (state.is<NocListLoading>())
        return new IgnitingFlame(kNocListLoader);
    if (const auto *error = state.as<NocListError>()) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        // Only the code is kept, and messageCode words it when the text is drawn up for a
        // language. The copy outlives the error state.
        const QString code = error->code;
        auto *text = listText([code](const QWidget *c) { return messageCode(code, c); },
                              TextLook{TextStyleName::mdRegular, ColorRole::danger},
                              Qt::AlignHCenter);
        text->setObjectName(QStringLiteral("nocListError"));
        column->addWidget(text);
        // The error state holds the range that failed, so load() asks for the same days again.
        column->addWidget(new VornaTextButton(&l10n::retry, [this] { launch(m_cubit->load()); }),
                          0, Qt::AlignHCenter);
        return box;
    }
    return buildLoaded(*state.as<NocListLoaded>());
}

QWidget *NocListPage::buildLoaded(const NocListLoaded &loaded)
{
    const NocList &list = loaded.list;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s16);
    if (!list.hasAddress) {
        auto *notice = new KitPressable([this] {
            // Looked up at the press rather than when the notice is built; without a navigator
            // above the page, the press does nothing.
            if (VornaNavigator *navigator = VornaNavigator::of(this))
                launch(navigator->push(kCompanyDetailsEditRoute));
        });
        notice->setObjectName(QStringLiteral("nocAddressNotice"));
        auto *row = new QHBoxLayout(notice);
        row->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
        row->setSpacing(Spacing::s12);
        row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("info_outline")}, 20, ColorRole::accent),
                       0, Qt::AlignTop);
        row->addWidget(listText(&l10n::nocAddressMissing,
                                TextLook{TextStyleName::smRegular, ColorRole::textPrimary}),
                       1);
        row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("chevron_right")}, 20,
                                    ColorRole::textSecondary),
                       0, Qt::AlignVCenter);
        // The notice's words sit in a child text, so the pressable itself needs a name for screen
        // readers, renewed when the language changes.
        followLanguage(notice, [notice] { notice->setAccessibleName(l10n::nocAddressMissing(notice)); });
        column->addWidget(notice);
    }
    auto *summary = new NocCard(Spacing::s12);
    auto *cells = new QHBoxLayout;
    // The amount takes half the card, so that it stays on one line as long as it can.
    const auto addCell = [cells](TextKey label, TextKey value, int share) {
        auto *cell = new QVBoxLayout;
        cell->setSpacing(Spacing::s4);
        // A label or figure too wide for its cell is drawn smaller rather than cut.
        const KitText::Args labelArgs{
            .key = std::move(label), .style = TextLook{TextStyleName::xsMedium, ColorRole::textSecondary}};
        auto *caption = new KitText(labelArgs);
        keepWordsFitting(caption, labelArgs, 0.5);
        cell->addWidget(caption);
        const KitText::Args valueArgs{.key = std::move(value),
                                      .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}};
        auto *figure = new KitText(valueArgs);
        keepWordsFitting(figure, valueArgs, 0.5);
        // The figures stand on one line under labels of any height.
        cell->addStretch(1);
        cell->addWidget(figure);
        cells->addLayout(cell, share);
    };
    // The figures are copied out because the functions below can run after the state that owns
    // list has been replaced.
    const qint64 orders = list.orderCount;
    const qint64 qty = list.qty;
    const qint64 amount = list.amount;
    addCell(&l10n::nocSalesLbl, [orders](const QWidget *) { return QString::number(orders); }, 1);
    addCell(&l10n::nocCylindersLbl, [qty](const QWidget *) { return QString::number(qty); }, 1);
    // A double holds whole numbers exactly up to 2^53, so amounts within that keep every digit in
    // the conversion.
    addCell(&l10n::nocAmountLbl, [amount](const QWidget *c) { return npr(c, double(amount)); },
            2);
    summary->column()->addLayout(cells);
    column->addWidget(summary);

    // With no rows there is no table, and m_table and m_model keep the null that show() gave them.
    // The summary and the download buttons appear either way.
    if (list.rows.empty()) {
        column->addWidget(listText(&l10n::nocEmpty,
                                   TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                                   Qt::AlignHCenter));
    } else {
        // The box owns the model, so model and table go away together with the view.
        m_model = new NocListTableModel(box);
        m_model->setList(list, loaded.range.calendar, nocNepali(this));
        m_table = new VornaTableView;
        m_table->setObjectName(QStringLiteral("nocPreviewTable"));
        m_table->setModel(m_model);
        m_table->horizontalHeader()->setMinimumSectionSize(kNocColumnSpacing * 3);
        const int rows = m_model->rowCount();
        // Grows with the rows up to twelve: 5 rows need 40 + 5 * 36 = 220, and 12 or more need 40
        // + 12 * 36 = 472, each plus Spacing::s8. A long record therefore does not push the
        // downloads ever further down through this minimum.
        m_table->setMinimumHeight(kNocHeadingHeight + qMin(rows, 12) * 36 + Spacing::s8);
        // The function holds this table and model directly instead of reading the members, which
        // show() clears while the old view still waits for its deletion.
        followLanguage(m_table, [table = m_table, model = m_model] {
            std::vector<TableColumn> columns = nocColumns(table);
            // The headings must be taken before the next line moves the columns away.
            model->setHeadings(tableHeadings(columns));
            table->setColumns(std::move(columns));
            model->setTotalLabel(l10n::nocTotalLbl(table));
        });
        column->addWidget(m_table);
    }
    const std::optional<QString> exporting = loaded.exporting;
    // Side by side while they fit, else one under the other.
    auto *buttons = new FlowRow(Spacing::s12);
    // While one export runs both buttons are disabled, but only the matching one is busy: with
    // exporting "pdf", this one is and the Excel one is not. An empty optional equals neither
    // format.
    m_pdf = new CusButton({.labelKey = &l10n::nocDownloadPdf,
                           .glyph = VornaIcon{QStringLiteral("description")},
                           .disabled = exporting.has_value(),
                           .busy = exporting == u"pdf",
                           .onPressed = [this] { launch(exportAs(QStringLiteral("pdf"))); }});
    m_pdf->setObjectName(QStringLiteral("nocDownloadPdf"));
    m_excel = new CusButton({.labelKey = &l10n::nocDownloadExcel,
                             .glyph = VornaIcon{QStringLiteral("download")},
                             .variant = CusButtonVariant::secondary,
                             .outlined = true,
                             .disabled = exporting.has_value(),
                             .busy = exporting == u"xlsx",
                             .onPressed = [this] { launch(exportAs(QStringLiteral("xlsx"))); }});
    m_excel->setObjectName(QStringLiteral("nocDownloadExcel"));
    buttons->add(m_pdf);
    buttons->add(m_excel);
    column->addWidget(buttons);
    return box;
}

// The flags for the two images come with the list, so a tile can show a change only after a new
// load. That is what reload is for; running it replaces this view, tiles included, and keeps the
// chosen range.
QWidget *NocListPage::buildMarks(const NocList &list)
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);
    column->addWidget(listText(&l10n::nocMarksTitle,
                               TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}));
    column->addWidget(listText(&l10n::nocMarksSub,
                               TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(Spacing::s16);
    NocListCubit *cubit = m_cubit.get();
    const auto reload = [cubit] { return cubit->load(); };
    tiles->addWidget(new NocMarkTile(&l10n::nocSignatureLbl, NocMark::signature, list.hasSignature,
                                     m_dealerId, m_repository, reload),
                     1);
    tiles->addWidget(new NocMarkTile(&l10n::nocStampLbl, NocMark::stamp, list.hasStamp,
                                     m_dealerId, m_repository, reload),
                     1);
    column->addLayout(tiles);
    return section;
}

// Checks the range before the cubit sees it, since selectCustom takes its dates as given. A
// refused range leaves the state and the record on screen as they were; the result tells whether a
// load was launched.
bool NocListPage::pickCustom(const QDate &start, const QDate &end)
{
    if (!nocCustomRangeAllowed(start, end)) {
        showSnack(this, l10n::nocListRangeInvalid(this), SnackType::error);
        return false;
    }
    launch(m_cubit->selectCustom(start, end));
    return true;
}

// The dialog lives on the stack and owns both calendars, so the chosen dates have to be read
// before this method returns. Cancelling changes nothing.
void NocListPage::openCustomPicker()
{
    const NocListRange range = nocListRangeOf(m_cubit->state());
    const QDate today = QDate::fromString(range.to, Qt::ISODate).isValid()
                            ? Clock::current().now().date()
                            : QDate::currentDate();
    QDialog dialog(this);
    auto *layout = new QVBoxLayout(&dialog);
    auto *calendars = new QHBoxLayout;
    auto *from = new QCalendarWidget;
    auto *to = new QCalendarWidget;
    for (QCalendarWidget *calendar : {from, to}) {
        // Days can be picked from 1 January two years back, for example 2023-01-01 when today
        // falls in 2025. The limits are set before the selection, which has to lie within them.
        calendar->setMinimumDate(QDate(today.year() - 2, 1, 1));
        calendar->setMaximumDate(today);
        calendars->addWidget(calendar);
    }
    from->setSelectedDate(QDate::fromString(range.from, Qt::ISODate));
    to->setSelectedDate(QDate::fromString(range.to, Qt::ISODate));
    layout->addLayout(calendars);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The calendars do not limit each other, so a start after the end can be picked here; the pair
    // is left for pickCustom to judge.
    pickCustom(from->selectedDate(), to->selectedDate());
}

// Waits for the bytes before asking where to put them, so a failed export never opens the save
// dialog.
QCoro::Task<void> NocListPage::exportAs(QString format)
{
    const Owner owner(this);
    const auto *loaded = m_cubit->state().as<NocListLoaded>();
    // The cubit also answers none in these cases. Leaving early keeps that from being reported
    // below as a failure.
    if (!loaded || loaded->exporting)
        co_return;
    // Copied before the wait, so that the file is named after the days it was asked for even if
    // another range is chosen meanwhile.
    const NocListRange range = loaded->range;
    const std::optional<QByteArray> bytes = co_await owner.call(m_cubit->exportFile(format));
    if (!bytes) {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    const QString path = NocListFiles::savePath()(this, nocListFileName(range.from, range.to, format));
    // The user cancelled, so the bytes are dropped without a message.
    if (path.isEmpty())
        co_return;
    if (!nocWriteFile(path, *bytes))
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
}

}  // namespace vorna
