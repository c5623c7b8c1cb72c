/*
 * Reads the acceptances of legal documents and shows them in a table, narrowed by two dropdowns. A
 * filter change, a retry, a refresh or the connection coming up asks the cubit for a read with
 * both filter values as they stand at that moment. The answer comes back as the cubit's state,
 * which showRows() turns into a loading, failed, empty or filled view. The constructor builds the
 * dropdowns, the table and the state view before it subscribes, because reload() and showRows()
 * use them without a null check.
 */
#include "admin_legal_acceptances_page.h"

#include "admin_content_texts.h"
#include "widget/admin_filter_dropdown.h"

#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/date_utils.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/paged_table.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The label is a function of the widget asking for it, so its text is looked up at each reading
// and can follow the language. The key is captured as an own string because the function outlives
// this call.
TextKey legalDocumentKey(const char *type)
{
    const QString key = QString::fromLatin1(type);
    return [key](const QWidget *c) { return adminContentTypeLabel(c, key); };
}

TextKey legalRoleKey(const char *role)
{
    const QString key = QString::fromLatin1(role);
    return [key](const QWidget *c) { return adminLegalRoleLabel(c, key); };
}

}  // namespace

QString AdminLegalAcceptancesPage::whoText(const AdminLegalAcceptanceModel &row)
{
    return row.name.isEmpty() ? row.phone : row.name + u" · " + row.phone;
}

// Joins document and role for the one-line text of a row; the table itself shows the two in
// separate columns.
QString AdminLegalAcceptancesPage::whatText(const QWidget *context,
                                            const AdminLegalAcceptanceModel &row)
{
    return adminContentTypeLabel(context, row.contentType) + u" · "
        + adminLegalRoleLabel(context, row.role);
}

QString AdminLegalAcceptancesPage::whenText(const AdminLegalAcceptanceModel &row)
{
    // The time is optional: it is dereferenced only when present, and a row without one shows a
    // dash.
    return row.acceptedAt ? formatInKathmandu(*row.acceptedAt) : QStringLiteral("—");
}

AdminLegalAcceptancesPage::AdminLegalAcceptancesPage(
    std::unique_ptr<AdminLegalAcceptancesCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminLegalAcceptancesTitle), this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *filters = new QHBoxLayout;
    filters->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    filters->setSpacing(Spacing::s10);
    // The new value is ignored because reload() reads both dropdowns itself, which lets one
    // callback serve the two filters.
    const auto changed = [this](const QString &) { reload(); };
    // In each option the first string is the value the dropdown hands on to the cubit and the
    // second its label, so the wording can change without touching the request.
    m_document = new AdminFilterDropdown(
        &l10n::adminLegalDocumentLbl, &l10n::adminLegalAcceptancesFilterAllLbl,
        {{QStringLiteral("legal_tos"), legalDocumentKey("legal_tos")},
         {QStringLiteral("legal_privacy"), legalDocumentKey("legal_privacy")},
         {QStringLiteral("legal_insurance"), legalDocumentKey("legal_insurance")},
         {QStringLiteral("legal_credit"), legalDocumentKey("legal_credit")}},
        changed);
    m_role = new AdminFilterDropdown(
        &l10n::adminLegalRoleLbl, &l10n::adminLegalAcceptancesFilterAllLbl,
        {{QStringLiteral("customer"), legalRoleKey("customer")},
         {QStringLiteral("owner"), legalRoleKey("owner")},
         {QStringLiteral("manager"), legalRoleKey("manager")},
         {QStringLiteral("delivery"), legalRoleKey("delivery")},
         {QStringLiteral("platform_admin"), legalRoleKey("platform_admin")}},
        changed);
    filters->addWidget(m_document, 1);
    filters->addWidget(m_role, 1);
    column->addLayout(filters);

    m_rows = new RowListModel<AdminLegalAcceptanceModel>(
        [this](const AdminLegalAcceptanceModel &row) {
            return whoText(row) + u", " + whatText(this, row) + u", " + whenText(row);
        });
    m_table = new PagedTable({}, m_rows);
    // Given the table as its parent, the model is deleted along with it. Its text callback
    // captures this page, so it should not outlive the page's widgets.
    m_rows->setParent(m_table);
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(Spacing::s16, Spacing::s4, Spacing::s16, Spacing::s4);
    listColumn->addWidget(m_table, 1);
    // Shares the column with the table; showRows() shows one of the two and hides the other.
    m_empty = new KeyedEmptyData(
        {.icon = {QStringLiteral("fact_check"), true}, .title = &l10n::adminLegalAcceptancesEmpty});
    m_empty->hide();
    listColumn->addWidget(m_empty, 1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { reload(); },
                                 .child = list,
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    column->addWidget(m_state, 1);
    // Coming online reads again with the filters as they stand; going offline leaves the rows on
    // screen.
    auto *connectivity = new ConnectivityWrapper(body, [this](bool online) {
        if (online)
            reload();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Column titles are plain strings, not keys, so they have to be set again when the language
    // changes.
    followLanguage(m_table, [this] { setColumns(); });
    m_subscription =
        m_cubit->listen([this](const AdminLegalAcceptancesState &) { showRows(); });
    // Brings the widgets in line with the state the cubit already has, without waiting for its
    // next change.
    showRows();
}

AdminLegalAcceptancesPage::~AdminLegalAcceptancesPage()
{
    // The subscription is dropped before the cubit closes, so a last state change cannot call
    // showRows() on a page that is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AdminLegalAcceptancesPage::reload(bool fresh)
{
    // Changing one filter keeps the other, since both are read here. The callers in this class
    // leave `fresh` at false; only refresh() asks for a fresh read, and does so on the cubit
    // directly.
    m_cubit->load(m_document->value(), m_role->value(), fresh);
}

QCoro::Task<void> AdminLegalAcceptancesPage::refresh()
{
    // Gives the state view a task that ends when the read has ended, which the void reload()
    // cannot do.
    const Owner owner(this);
    QCoro::Task<void> reading = m_cubit->reload(m_document->value(), m_role->value(), true);
    co_await owner.call(std::move(reading));
}

// The four least widths add up to 792, the narrowest width at which the columns fit without
// scrolling. Wider than that, the stretches 3, 2, 2 and 2 favour the user column.
void AdminLegalAcceptancesPage::setColumns()
{
    // Least widths that keep a name with its phone, a document's kind, a role and a time
    // whole; past them the table scrolls sideways.
    setTableColumns(
        *m_table, *m_rows,
        {{.title = l10n::adminLegalUserLbl(this), .stretch = 3, .minimumWidth = 224},
         {.title = l10n::adminLegalDocumentLbl(this), .stretch = 2, .minimumWidth = 224},
         {.title = l10n::adminLegalRoleLbl(this), .stretch = 2, .minimumWidth = 176},
         {.title = l10n::adminLegalAcceptedAtLbl(this), .stretch = 2, .minimumWidth = 168}},
        [this](const AdminLegalAcceptanceModel &row, int column) -> QString {
            // The cases follow the order of the titles above: 0 is the user, 1 the document, 2 the
            // role, and the default is column 3, the time. Moving a column means changing both
            // places.
            switch (column) {
            case 0:
                return whoText(row);
            case 1:
                return adminContentTypeLabel(this, row.contentType);
            case 2:
                return adminLegalRoleLabel(this, row.role);
            default:
                return whenText(row);
            }
        });
}

void AdminLegalAcceptancesPage::showRows()
{
    using Status = AdminLegalAcceptancesState::Status;
    const AdminLegalAcceptancesState &state = m_cubit->state();
    const bool loaded = state.status == Status::loaded;
    // The initial status counts as loading, so a page that has not read yet shows no empty
    // message.
    m_state->setLoading(state.status == Status::initial || state.status == Status::loading);
    // Every status but error passes no text, which clears the message of an earlier failure.
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    // Rows are replaced only by a finished read; while loading or after a failure the model keeps
    // the earlier ones behind the state view.
    if (loaded)
        m_rows->showRows(state.items);
    // Having no items means "nothing found" only once loaded, so both conditions are needed; the
    // table takes the exact opposite and the two are never set visible together.
    m_empty->setVisible(loaded && state.isEmpty());
    m_table->setVisible(!(loaded && state.isEmpty()));
}

}  // namespace vorna
