/*
 * Shows the entries of one content type and the form that adds to them. The cubit holds the state
 * and showEntries() copies it into the widgets, so user actions mostly call the cubit and leave
 * the redraw to the subscription. The table is built late, by makeTable(), so m_table stays null
 * until the list is scrolled to, reached with Tab or asked for through table(). The row model
 * exists from the start and can be filled before there is a table. Creating, opening and
 * refreshing are coroutines that wait through an Owner of the page.
 */
#include "admin_content_list_page.h"

#include "admin_content_texts.h"

#include "features/admin_content/api/admin_content_routes.h"
#include "features/admin_content/data/model/admin_content_types.h"
#include "features/admin_content/presentation/cubit/admin_content_cubits.h"

#include "core/bloc/owner.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/first_in_view.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/paged_table.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_table_view.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr double kContentListShare = 0.6;

// Takes the English body of whichever version source() returns. An entry without one gives an
// empty string, so its row has no title.
QString contentEntryTitle(const AdminContentEntryModel &entry)
{
    const std::optional<AdminContentVersionModel> &source = entry.source();
    return source ? source->bodyEn : QString();
}

}  // namespace

// The live version is tested first, so the draft-only text needs an entry that has no live
// version. With both versions, the published text and the plus-draft text are joined by a space.
QString AdminContentListPage::statusText(const QWidget *context,
                                         const AdminContentEntryModel &entry)
{
    if (entry.liveVersion) {
        return entry.draftVersion ? l10n::adminTierPublished(context) + u' '
                                        + l10n::adminContentStatusPlusDraft(context)
                                  : l10n::adminTierPublished(context);
    }
    return entry.draftVersion ? l10n::adminContentStatusDraftOnly(context)
                              : l10n::adminContentStatusNone(context);
}

AdminContentListPage::AdminContentListPage(std::unique_ptr<AdminContentEntriesCubit> cubit,
                                           QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_form(new QWidget)
{
    // The title's lambda keeps its own copy of the type, so the label can be worked out again for
    // a new language without reaching the cubit.
    const QString type = m_cubit->type();
    auto *appBar = new VornaAppBar(
        TextKey([type](const QWidget *c) { return adminContentTypeLabel(c, type); }), this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);

    m_singletonNote =
        new KitText({.key = &l10n::adminContentSingletonNote,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    m_singletonNote->hide();
    column->addWidget(m_singletonNote);

    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(Spacing::s12);
    form->addWidget(new SectionLabel(TextKey(&l10n::adminContentNewEntryHeader)));
    m_bodyEn = adminContentField(&l10n::adminContentBodyEnLbl, KeyboardType::multiline, 3);
    m_bodyNe = adminContentField(&l10n::adminContentBodyNeLbl, KeyboardType::multiline, 3);
    form->addWidget(m_bodyEn);
    form->addWidget(m_bodyNe);
    // The payload inputs get the same layout at this point, so what they add stands between the
    // two bodies and the sort order.
    m_payload.build(type, form);
    m_sortOrder = adminContentField(&l10n::adminContentSortOrderLbl, KeyboardType::number);
    // Zero is also what create() falls back to when this text is not a whole number.
    m_sortOrder->setText(QStringLiteral("0"));
    m_roleTarget = adminContentField(&l10n::adminContentRoleTargetLbl, KeyboardType::text);
    form->addWidget(m_sortOrder);
    form->addWidget(m_roleTarget);
    m_create = new CusButton({.labelKey = &l10n::adminNocRateCreateBtn,
                              .onPressed = [this] { launch(create()); }});
    form->addWidget(m_create);
    column->addWidget(m_form);

    column->addWidget(new SectionLabel(TextKey(&l10n::adminContentEntriesHeader)));
    // The page is the model's first parent, so the model has an owner even if the table is never
    // made. makeTable() hands it over to the table.
    m_rows = new RowListModel<AdminContentEntryModel>(
        [this](const AdminContentEntryModel &entry) {
            return contentEntryTitle(entry) + u", " + statusText(this, entry);
        },
        this);
    m_list = new QWidget;
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    // The table of hundreds of rows stands below the form: it is made when first scrolled to
    // (or reached with Tab), not for the first frame.
    m_list->setFocusPolicy(Qt::TabFocus);
    // table() may have built the table before this runs; makeTable() then returns at once.
    buildWhenFirstInView(m_list, [this] { makeTable(); });
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = m_list,
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    // A first estimate, as the page is not in its final window yet: without a parent, 860 * 0.6
    // gives 516. showEvent() replaces it with the real height.
    m_state->setMinimumHeight(qRound((parent ? parent->window()->height() : 860) * kContentListShare));
    column->addWidget(m_state);
    column->addStretch(1);

    QWidget *scrolling = VornaScaffold::scrollingBody(content);
    m_connectivity = new ConnectivityWrapper(scrolling, [this](bool online) {
        if (online)
            m_cubit->load();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The direct call below draws the state the cubit already holds, so the first picture does not
    // depend on a later change of state.
    m_subscription = m_cubit->listen([this](const AdminContentEntriesState &) { showEntries(); });
    showEntries();
}

AdminContentListPage::~AdminContentListPage()
{
    // The subscription goes first, so that a state sent while the cubit closes cannot reach
    // showEntries() on a page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

// Only now is window() the window the page is shown in. One that is 900 high gives the entries a
// fixed height of 540.
void AdminContentListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The entries take 60 % of the window's height.
    m_state->setFixedHeight(qRound(window()->height() * kContentListShare));
}

// Never returns null, because it builds the table if there is none. The cast is needed as the
// getter is const while the late build writes members.
PagedTable *AdminContentListPage::table() const
{
    const_cast<AdminContentListPage *>(this)->makeTable();
    return m_table;
}

// Builds the table once and puts it in the list's place in the layout, the Tab order and the
// focus. The order matters: the columns and visibility are set before the layout is activated, and
// the focus moves last, when it is known whether table or cards are showing.
void AdminContentListPage::makeTable()
{
    if (m_table)
        return;
    m_table = new PagedTable({}, m_rows);
    // From here the model lives and dies with the table that reads it.
    m_rows->setParent(m_table);
    // The index is checked because at() needs an existing row, and the rows can be replaced by a
    // newer load.
    connect(m_table, &PagedTable::rowActivated, this, [this](int row) {
        if (row >= 0 && row < m_rows->rowCount())
            launch(openEntry(m_rows->at(row).id));
    });
    // The column titles are stored as finished strings, so they have to be set again when the
    // language changes.
    followLanguage(m_table, [this] { setColumns(); });
    // The list was a Tab stop only as a placeholder. Whether it had the focus is noted before it
    // stops being one, so that the focus can move on to the rows.
    const bool focused = m_list->hasFocus();
    m_list->setFocusPolicy(Qt::NoFocus);
    // Index 0 keeps the table ahead of the empty view, which showEntries() may have added already.
    m_listColumn->insertWidget(0, m_table, 1);
    // Shown and placed now, so that the frame that reveals it draws its rows.
    syncTable();
    m_listColumn->activate();
    // Reached with Tab where the list stands, whether it shows the table or the cards.
    QWidget::setTabOrder(m_list, m_table);
    if (focused) {
        QWidget *rows = m_table->showsCards() ? static_cast<QWidget *>(m_table->cards())
                                              : m_table->table();
        rows->setFocus(Qt::TabFocusReason);
    }
}

// Needs m_table to exist. The table is hidden only when a finished load brought no entries; while
// loading or after an error it stays visible inside the state view.
void AdminContentListPage::syncTable()
{
    const AdminContentEntriesState &state = m_cubit->state();
    m_table->setVisible(!(state.status == AdminContentEntriesState::Status::loaded &&
                          state.isEmpty()));
}

void AdminContentListPage::setColumns()
{
    setTableColumns(
        *m_table, *m_rows,
        {{.title = l10n::adminContentBodyEnLbl(this), .stretch = 6},
         {.title = l10n::adminContentSortOrderLbl(this), .stretch = 3},
         {.title = l10n::adminRewardVideoActiveLbl(this), .stretch = 2},
         {.title = l10n::status(this), .stretch = 5}},
        [this](const AdminContentEntryModel &entry, int column) -> QString {
            // These numbers follow the order of the titles above, so a column inserted there
            // shifts the cases here. The status column is the default.
            switch (column) {
            case 0:
                return contentEntryTitle(entry);
            case 1:
                return QString::number(entry.sortOrder);
            case 2:
                return entry.active ? QStringLiteral("✓") : QStringLiteral("—");
            default:
                return statusText(this, entry);
            }
        });
}

// Runs for the first picture and on state changes, with or without a table, so it must not assume
// that m_table or m_empty exists.
void AdminContentListPage::showEntries()
{
    using Status = AdminContentEntriesState::Status;
    const AdminContentEntriesState &state = m_cubit->state();
    const bool loaded = state.status == Status::loaded;
    // The initial state counts as loading, so the page does not look empty before the first load
    // starts.
    m_state->setLoading(state.status == Status::initial || state.status == Status::loading);
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    // A legal document holds one entry: the form shows only once the list is known empty.
    const bool singleton = adminContentIsSingleton(m_cubit->type());
    // For a legal type, loading or an error hides both form and note, a loaded empty list shows
    // the form, and a loaded list with one entry shows the note. Other types keep the form in
    // every state.
    m_form->setVisible(!singleton || (loaded && state.isEmpty()));
    m_singletonNote->setVisible(singleton && loaded && !state.isEmpty());
    // The current arguments are read back and only busy is changed, which keeps the label and the
    // press handler given in the constructor.
    CusButton::Args args = m_create->args();
    args.busy = state.creating;
    m_create->setArgs(std::move(args));
    // Rows are replaced only after a finished load, so the earlier ones stay in the model during a
    // reload or after an error.
    if (loaded)
        m_rows->showRows(state.entries);
    // The empty view is made the first time the list is known empty.
    if (loaded && state.isEmpty() && !m_empty) {
        m_empty = new KeyedEmptyData(
            {.icon = {QStringLiteral("article"), true}, .title = &l10n::adminContentEmpty});
        m_listColumn->addWidget(m_empty, 1);
    }
    if (m_empty)
        m_empty->setVisible(loaded && state.isEmpty());
    // A table made later calls syncTable() itself, so nothing is missed by skipping it here.
    if (m_table)
        syncTable();
}

QCoro::Task<void> AdminContentListPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload(true));
}

QCoro::Task<void> AdminContentListPage::create()
{
    const Owner owner(this);
    const QString bodyEn = m_bodyEn->text().trimmed();
    // A body of spaces alone is empty after trimming. That, or a creation still running, ends the
    // call without a message.
    if (bodyEn.isEmpty() || m_cubit->state().creating)
        co_return;
    // toLongLong() clears the flag for empty text, "1.5" or a number too large for 64 bits, and
    // the entry then gets 0. "12" gives 12.
    bool whole = false;
    const qint64 sortOrder = m_sortOrder->text().trimmed().toLongLong(&whole);
    AdminContentNewEntry entry{.bodyEn = bodyEn,
                               .bodyNe = m_bodyNe->text().trimmed(),
                               .payload = m_payload.texts(),
                               .roleTarget = m_roleTarget->text().trimmed(),
                               .sortOrder = whole ? sortOrder : 0};
    const WriteResult<bool> result = co_await owner.call(m_cubit->create(std::move(entry)));
    if (result.end == WriteEnd::busy)
        co_return;
    // A failure leaves the fields as typed, so the entry can be tried again. Only a written entry
    // reaches the clearing below.
    if (!result.written()) {
        showSnack(this, messageCode(result.code(), this), SnackType::error);
        co_return;
    }
    m_bodyEn->setText(QString());
    m_bodyNe->setText(QString());
    m_roleTarget->setText(QString());
    m_sortOrder->setText(QStringLiteral("0"));
    m_payload.clear();
}

// The id is taken by value because this coroutine goes on after the row it came from may have been
// replaced.
QCoro::Task<void> AdminContentListPage::openEntry(QString id)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    AdminContentEntryRef entry{m_cubit->type(), std::move(id)};
    auto editing = navigator->push(kAdminContentEditRoute, std::move(entry));
    co_await owner.call(std::move(editing));
    // The result of the editor is not looked at, so the entries are loaded again whenever it ends,
    // changed or not.
    m_cubit->load();
}

}  // namespace vorna
