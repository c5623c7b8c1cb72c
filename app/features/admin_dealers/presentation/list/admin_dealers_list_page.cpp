/*
 * Builds the merchants' page and ties its search field, create form and rows to the cubit. Input
 * goes to the cubit, whose state changes come back through one subscription to show(), which sets
 * the loading, error, empty and footer parts afresh. Creating and opening a merchant are
 * coroutines started from the buttons and rows, and both end up in openDealer(), which loads the
 * list again afterwards. Margins and the least height of the results follow the window, not the
 * page.
 */
#include "admin_dealers_list_page.h"

#include "admin_dealer_row_delegate.h"

#include "features/admin_dealers/api/admin_dealers_routes.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kDealersListMargin = 0.04;   // of the window's width
constexpr qreal kDealersListResults = 0.6;   // of the window's height, at least
constexpr qreal kDealersListRowGap = 0.012;  // of the window's height

// What the first load's bones are drawn from.
std::vector<AdminDealerRow> placeholderDealers()
{
    std::vector<AdminDealerRow> rows(4);
    for (AdminDealerRow &row : rows) {
        row.displayName = QStringLiteral("Placeholder merchant");
        row.code = QStringLiteral("CODE");
        // With an area and an owner set, and readiness left out, no placeholder row is painted in
        // the alert colour.
        row.hasServiceArea = true;
        row.owner = AdminDealerOwner{.phone = QStringLiteral("9800000000")};
    }
    return rows;
}

// A field under its label, with an optional hint line of up to two lines under it.
QWidget *boxedField(TextKey label, CusTextForm *field, TextKey hint = {})
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    column->addWidget(new KitText({.key = label, .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
    column->addWidget(field);
    // A default TextKey tests false, so a field without a hint gets no empty line.
    if (hint) {
        column->addWidget(new KitText({.key = hint,
                                       .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                                       .maxLines = 2}));
    }
    // The field carries the same text as the label above it. A key that reads as nothing gives an
    // empty label.
    followLanguage(field, [field, label] { field->setLabel(label.read(field).value_or(QString())); });
    return box;
}

CusTextForm *formField(KeyboardType keyboard)
{
    return new CusTextForm({.keyboardType = keyboard, .textColor = ColorRole::textPrimary});
}

}  // namespace

// The search field's own debounce is 0 because the cubit already waits 300 ms; a wait here would
// add to that. m_list has to be created before m_rows and m_delegate, which take it. m_view is set
// in the body, so callbacks that use it must not run before then.
AdminDealersListPage::AdminDealersListPage(std::unique_ptr<AdminDealersListCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_search(new SearchField({.onChanged = [this](const QString &text) { m_cubit->search(text); },
                                .debounce = std::chrono::milliseconds(0)}))
    , m_toggle(new VornaIconButton({.icon = VornaIcon{QStringLiteral("add")},
                                    .color = ColorRole::primaryOnSurface,
                                    .onTap = [this] { setFormOpen(!m_formOpen); }}))
    , m_form(new QWidget)
    , m_code(formField(KeyboardType::text))
    , m_name(formField(KeyboardType::text))
    , m_ownerPhone(formField(KeyboardType::phone))
    , m_create(new CusButton({.labelKey = &l10n::adminNocRateCreateBtn,
                              .onPressed = [this] { launch(createDealer()); }}))
    , m_column(new QWidget)
    , m_results(new QWidget)
    , m_list(new PagedListView)
    , m_rows(new RowListModel<AdminDealerRow>(
          [this](const AdminDealerRow &row) -> QString {
              // Puts into one string what the card shows in four places: name, code with owner,
              // status and note.
              return row.displayName + QStringLiteral(", ") + adminDealerRowLine(row, this) +
                     QStringLiteral(", ") + row.status + QStringLiteral(", ") +
                     adminDealerRowNote(row, this);
          },
          m_list))
    , m_delegate(new AdminDealerRowDelegate(m_list))
    , m_empty(new KeyedEmptyData({.icon = VornaIcon{QStringLiteral("storefront")},
                                  .title = &l10n::adminDealersEmpty}))
    , m_listPage(new QWidget)
    , m_loadMore(new VornaTextButton(TextKey(&l10n::adminSupportLoadMoreBtn), [this] { m_cubit->loadMore(); }))
    , m_end(new KitText({.key = &l10n::adminDealersEndOfList,
                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                         .alignment = Qt::AlignHCenter}))
{
    followLanguage(m_search, [this] { m_search->setHint(l10n::adminDealersSearchHint(this)); });
    followLanguage(m_toggle, [this] { m_toggle->setLabel(l10n::adminDealerNewBtn(m_toggle)); });

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(Spacing::s8);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_toggle);

    auto *formColumn = new QVBoxLayout(m_form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(Spacing::s12);
    formColumn->addWidget(boxedField(&l10n::adminDealerCodeLbl, m_code));
    formColumn->addWidget(boxedField(&l10n::adminDealerDisplayNameLbl, m_name));
    formColumn->addWidget(boxedField(&l10n::adminMerchantOwnerPhoneLbl, m_ownerPhone,
                                     &l10n::adminMerchantOwnerPhoneHint));
    formColumn->addWidget(m_create);
    m_form->hide();

    m_delegate->setRowsModel(m_rows);
    m_list->setRowDelegate(m_delegate);
    m_list->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The page scrolls the rows, so that the footer follows the last one.
    m_list->setGrowsWithRows(true);
    connect(m_list, &PagedListView::rowActivated, this, [this](int row) {
        // During the first load the rows are placeholders without an id, so activating one must do
        // nothing.
        if (row < 0 || row >= m_rows->rowCount() || m_view->isLoading())
            return;
        launch(openDealer(m_rows->at(row).id));
    });
    auto *listColumn = new QVBoxLayout(m_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(Spacing::s4);
    listColumn->addWidget(m_list);
    listColumn->addWidget(m_loadMore, 0, Qt::AlignHCenter);
    listColumn->addWidget(m_end);
    listColumn->addStretch(1);
    // show() reaches this stack through m_view->child() to switch between the rows and the empty
    // view.
    auto *stack = new QStackedWidget;
    stack->addWidget(m_listPage);
    stack->addWidget(m_empty);
    // Both callbacks read for the field's current text, which may be newer than the cubit's query
    // while a search waits for its pause. onRefresh hands its task back to the view, while onRetry
    // launches it here.
    m_view = new ReadStateView({.onRetry = [this] { launch(m_cubit->reloadFor(searchText())); },
                                .child = stack,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")},
                                .onRefresh = [this] { return m_cubit->reloadFor(searchText()); }});
    // A strut beside the results holds them at least 60 % of the window tall, and never
    // below what they need.
    auto *resultsRow = new QHBoxLayout(m_results);
    resultsRow->setContentsMargins(0, 0, 0, 0);
    resultsRow->setSpacing(0);
    m_resultsStrut = new QWidget;
    m_resultsStrut->setFixedWidth(0);
    resultsRow->addWidget(m_resultsStrut);
    resultsRow->addWidget(m_view, 1);

    auto *column = new QVBoxLayout(m_column);
    column->setSpacing(Spacing::s12);
    column->addLayout(searchRow);
    column->addWidget(m_form);
    column->addWidget(m_results);
    column->addStretch(1);
    // The layouts hold translated texts and their widths, so they are measured anew. show() also
    // sets texts of its own, such as the button's label, and needs m_view and its stack, so this
    // stays below their creation.
    followLanguage(m_column, [this] {
        m_delegate->forgetLayouts();
        show();
    });

    m_connectivity = new ConnectivityWrapper(
        {.onReconnect = [this] { launch(m_cubit->reloadFor(searchText())); }},
        VornaScaffold::scrollingBody(m_column));
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::adminDealersTitle)), .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Listening starts before the load so that its state changes reach show(). The direct call
    // draws the state as it stands before them.
    m_subscription = m_cubit->listen([this](const auto &) { show(); });
    show();
    m_cubit->load(AdminDealersQuery{});
}

AdminDealersListPage::~AdminDealersListPage()
{
    // Dropped first, so that a state change during close() cannot call show() on a page being
    // destroyed.
    m_subscription = {};
    m_cubit->close();
}

bool AdminDealersListPage::showsEmpty() const
{
    const auto *stack = qobject_cast<const QStackedWidget *>(m_view->child());
    return stack && stack->currentWidget() == m_empty;
}

// The text as it stands in the field, untrimmed and perhaps not yet searched for.
QString AdminDealersListPage::searchText() const
{
    return m_search->editor()->text();
}

// Derives the whole view from the cubit's state, so it can be called at any time after
// construction. An empty list that is loading shows placeholders, an empty one that failed shows
// the error, and another empty one shows the empty view. A list with rows keeps them on screen in
// any status.
void AdminDealersListPage::show()
{
    const AdminDealersListCubit::State &state = m_cubit->state();
    const bool empty = state.items.empty();
    const bool firstLoad = empty && (state.status == PagedListStatus::initial ||
                                     state.status == PagedListStatus::loading);
    const bool failed = state.status == PagedListStatus::failed;
    m_view->setLoading(firstLoad);
    // A failure with rows already present sets no error, so the rows stay visible.
    m_view->setError(failed && empty ? std::optional(messageCode(state.errorCode, this)) : std::nullopt);
    m_rows->showRows(firstLoad ? placeholderDealers() : state.items);
    const bool showEmpty = !firstLoad && empty;
    if (auto *stack = qobject_cast<QStackedWidget *>(m_view->child()))
        stack->setCurrentWidget(showEmpty ? static_cast<QWidget *>(m_empty) : m_listPage);
    // The cubit's query is the term the rows belong to; the field may already hold another. The
    // lambda keeps its own copy so that the message can be read again in another language.
    const QString query = m_cubit->query().text;
    if (query.isEmpty())
        m_empty->setKeys(&l10n::adminDealersEmpty);
    else
        m_empty->setKeys([query](const QWidget *c) { return l10n::adminDealersNoMatch(c, query); });
    const bool loadingMore = state.status == PagedListStatus::loadingMore;
    // Loading a further page counts as more to come, so the button stays in place, disabled and
    // with the loading text, and the end line does not appear in between.
    const bool more = state.hasMore || loadingMore;
    m_loadMore->setVisible(!firstLoad && !empty && more);
    m_loadMore->setEnabled(!loadingMore);
    m_loadMore->setLabel(loadingMore ? l10n::loading(this) : l10n::adminSupportLoadMoreBtn(this));
    m_end->setVisible(!firstLoad && !empty && !more);
}

// Closing the form keeps what was typed; createDealer() clears the fields after a successful
// write.
void AdminDealersListPage::setFormOpen(bool open)
{
    m_formOpen = open;
    m_form->setVisible(open);
    m_toggle->setIcon(VornaIcon{open ? QStringLiteral("close") : QStringLiteral("add")});
    if (open)
        m_code->setFocus();
}

// Checks the form, sends the merchant, and on success clears the form and opens the new merchant's
// page. The checks come before setCreating(true), so their early returns leave the button as it
// was.
QCoro::Task<void> AdminDealersListPage::createDealer()
{
    const Owner owner(this);
    const QString code = m_code->text().trimmed();
    const QString name = m_name->text().trimmed();
    // A missing code or name, or a create already running, ends the call without a message.
    if (code.isEmpty() || name.isEmpty() || m_cubit->creating())
        co_return;
    const QString typedPhone = m_ownerPhone->text().trimmed();
    QString phone;
    // The phone is optional: left blank, it is sent as an empty string. A typed one must normalise
    // to a Nepal mobile number, and the normalised form is what gets sent.
    if (!typedPhone.isEmpty()) {
        const std::optional<QString> mobile = tryNormalizeNepalMobile(typedPhone);
        if (!mobile) {
            showSnack(this, l10n::pleaseEnterTenDigitNumber(this), SnackType::error);
            co_return;
        }
        phone = *mobile;
    }
    setCreating(true);
    QCoro::Task<WriteResult<QString>> creating = m_cubit->create(code, name, phone);
    const WriteResult<QString> result = co_await owner.call(std::move(creating));
    // Reset right after the wait and before the returns below, so a busy or failed result also
    // frees the button.
    setCreating(false);
    if (result.end == WriteEnd::busy)
        co_return;
    // The fields and the open form are left alone here, so the user can correct them and try
    // again.
    if (!result.written()) {
        showSnack(this, messageCode(result.code(), this), SnackType::error);
        co_return;
    }
    m_code->setText({});
    m_name->setText({});
    m_ownerPhone->setText({});
    setFormOpen(false);
    // An empty id means the merchant was written but there is no page to open, so the user stays
    // on the list.
    if (!result.value->isEmpty())
        launch(openDealer(*result.value));
}

// dealerId is taken by value, so the coroutine owns it. Without a navigator or an id nothing is
// opened and the list is not read.
QCoro::Task<void> AdminDealersListPage::openDealer(QString dealerId)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator || dealerId.isEmpty())
        co_return;
    auto opening = navigator->push(kAdminDealerDetailRoute, std::move(dealerId));
    co_await owner.call(std::move(opening));
    // Runs once the push's task has ended. Unlike reloadFor(), it does not ask for reads past the
    // memory cache.
    m_cubit->load();
}

void AdminDealersListPage::setCreating(bool creating)
{
    // Changes just busy in a copy of the button's arguments, so its label and onPressed are kept.
    CusButton::Args args = m_create->args();
    args.busy = creating;
    m_create->setArgs(std::move(args));
}

// In a window of 400 by 800 the margin is 16 and the strut 480. The row gap of 9.6 rounds to 10
// and is halved to 5, as QListView pads around an item.
void AdminDealersListPage::sizeToWindow()
{
    const QWidget *frame = window();
    const int margin = qRound(frame->width() * kDealersListMargin);
    m_column->layout()->setContentsMargins(margin, margin, margin, margin);
    m_resultsStrut->setFixedHeight(qMax(1, qRound(frame->height() * kDealersListResults)));
    m_list->setSpacing(qMax(0, qRound(frame->height() * kDealersListRowGap) / 2));
}

void AdminDealersListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeToWindow();
}

// The page may join its window without being resized, so the sizes are taken again when it is
// shown.
void AdminDealersListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sizeToWindow();
}

}  // namespace vorna
