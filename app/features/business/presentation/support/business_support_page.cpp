/*
 * Shows a dealer's support threads and opens a chat, either from a row or by starting a thread
 * with a chosen person. load() puts the threads in m_threads or a failure in m_errorCode, and
 * show() draws from these fields, so a change to them needs a show() after it. A new conversation
 * is a chain of awaited steps: the kind, the person, startAndOpen(), then openThread(). A step
 * that yields nothing ends the chain. Once the chat is closed, openThread() loads the list again.
 */
#include "business_support_page.h"

#include "business_support_thread_row.h"

#include "features/desk/api/dealer_member_repository.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/notifications/notification_opener.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/search_picker_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/l10n.h"

#include <QResizeEvent>

#include <algorithm>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Starting a thread with a person: the server answers with the thread, new or existing.
struct StartThreadWrite final
{
    using Value = QString;

    BusinessSupportRepository repository;
    QString dealerId;
    QString kind;
    QString targetUserId;

    // Tells one start from another by kind and person: "staff" and "42" give "staff:42", a
    // customer with the same id "customer:42". The dealer is left out, as it is fixed for the page
    // that holds the intent.
    QString figures() const { return kind + u':' + targetUserId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<QString> send(WriteAttempt) const
    {
        // Any kind other than "staff" is sent as a customer, so a third kind needs its own branch
        // here.
        if (kind == QLatin1String("staff"))
            return repository.startStaffThread(dealerId, targetUserId);
        return repository.startCustomerThread(dealerId, targetUserId);
    }
};

// The customer search of the picker; a failed search finds no one.
QCoro::Task<QList<BusinessSupportCustomerModel>>
searchSupportCustomers(BusinessSupportRepository repository, QString dealerId, QString query)
{
    // Declared outside the try so that it is still there for co_return after an exception. The
    // picker gets the same empty list for a failure as for a search without matches.
    QList<BusinessSupportCustomerModel> found;
    try {
        const std::vector<BusinessSupportCustomerModel> customers =
            co_await repository.searchCustomers(dealerId, query);
        found = QList<BusinessSupportCustomerModel>(customers.begin(), customers.end());
    } catch (...) {
    }
    co_return found;
}

QString memberTitle(const DealerMemberModel &member)
{
    // Trimming serves the test only: a name of three spaces gives the phone, while " Ana " is
    // returned with its spaces.
    return member.name.trimmed().isEmpty() ? member.phone : member.name;
}

// A sheet of choices, one grouped row each, closing with the chosen row's value.
template <typename T> struct SheetChoice
{
    VornaIcon icon;
    QString title;
    QString subtitle;
    T value;
};

// The builder owns the choices, as it runs after this function has returned. Both callers name the
// same T in showVornaSheet, which hands back the value the sheet was closed with.
template <typename T> VornaSheetBuilder choiceSheet(std::vector<SheetChoice<T>> choices)
{
    return [choices = std::move(choices)](VornaSheet &sheet) {
        auto *body = new VornaSheetBody({.spacing = 0});
        // The index is there for isLast: with two choices it is true at i = 1, since 1 + 1 == 2.
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const SheetChoice<T> &choice = choices[i];
            // Copied for the tap, which runs later and must not depend on a reference into
            // choices.
            T value = choice.value;
            body->column()->addWidget(new VornaGroupedTile(
                {.icon = choice.icon,
                 .title = choice.title,
                 .subtitle = choice.subtitle,
                 .onTap = [&sheet, value] { sheet.closeSheet(value); },
                 .isLast = i + 1 == choices.size()}));
        }
        return body;
    };
}

}  // namespace

BusinessSupportPage::BusinessSupportPage(QString dealerId, QWidget *parent)
    : QWidget(parent)
    , m_dealerId(std::move(dealerId))
    , m_new(new AppBarButton({QStringLiteral("add_comment")}, [this] { launch(openNewConversation()); },
                             this))
{
    // Tooltip and accessible name are plain translated strings, so they have to be set again for
    // another language.
    followLanguage(m_new, [this] {
        m_new->setToolTip(l10n::newConversation(m_new));
        m_new->setAccessibleName(l10n::newConversation(m_new));
    });
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);
    m_empty = new KeyedEmptyData({.icon = {QStringLiteral("support_agent")},
                                  .title = &l10n::support,
                                  .subtitle = &l10n::supportThreadsEmpty});
    column->addWidget(m_empty);
    m_listBox = new QWidget(content);
    auto *listColumn = new QVBoxLayout(m_listBox);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(8);
    listColumn->addWidget(new KitText({.key = &l10n::businessSupportSub,
                                       .style = [](const VornaTheme &t) {
                                           TextStyle style = smRegular(t.textSecondary);
                                           style.size = 12.5;
                                           return style;
                                       }}));
    m_list = new QVBoxLayout;
    listColumn->addLayout(m_list);
    column->addWidget(m_listBox);
    column->addStretch(1);
    m_readState = new ReadStateView({.loading = true,
                                     .onRetry = [this] { launch(load()); },
                                     .child = VornaScaffold::scrollingBody(content),
                                     .errorIcon = {QStringLiteral("error_outline")},
                                     .onRefresh = [this] { return load(true); }});
    auto *bar = new VornaAppBar(TextKey(&l10n::support), this);
    bar->addAction(m_new);
    auto *frame = new VornaScaffold({.appBar = bar, .body = m_readState}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The error message is a translated string too, and show() makes it anew. show() uses
    // m_readState, m_empty, m_listBox and m_list, so these must exist by now.
    followLanguage(m_readState, [this] { show(); });
    show();
    launch(load());
}

QCoro::Task<void> BusinessSupportPage::load(bool fresh)
{
    const Owner owner(this);
    // Numbers each load so that only the latest one counts. If a refresh (2) starts while the
    // first load (1) is waiting, load 1 finds m_generation at 2 when it resumes and leaves.
    const quint64 generation = ++m_generation;
    m_loading = true;
    // The old error goes before the wait, but m_threads stays, so the rows remain during a reload
    // and after a failed one.
    m_errorCode.reset();
    show();
    const BusinessSupportRepository reads =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    QCoro::Task<std::vector<BusinessSupportThreadModel>> fetching =
        asApiFailure(reads.fetchThreads(m_dealerId));
    auto threads = co_await owner.attempt(std::move(fetching));
    // Has to come before m_loading is cleared: an overtaken load would otherwise end the loading
    // state of the newer one and overwrite its result.
    if (generation != m_generation)
        co_return;
    m_loading = false;
    if (threads)
        m_threads = std::move(threads).value();
    else
        m_errorCode = threads.error().code();
    show();
}

// Hides QWidget::show(): inside this class a plain show() redraws the contents from the fields and
// does not make the page visible.
void BusinessSupportPage::show()
{
    m_readState->setLoading(m_loading);
    m_readState->setError(m_errorCode && !m_loading
                              ? std::optional(messageCode(*m_errorCode, this))
                              : std::nullopt);
    // Whole threads are compared, not just ids, because a row keeps the copy it was built with. A
    // single changed field, such as unread, therefore rebuilds all rows.
    const bool sameThreads =
        m_rows.size() == m_threads.size() &&
        std::equal(m_rows.begin(), m_rows.end(), m_threads.begin(),
                   [](const BusinessSupportThreadRow *row, const BusinessSupportThreadModel &t) {
                       return row->thread() == t;
                   });
    if (!sameThreads) {
        for (BusinessSupportThreadRow *row : m_rows) {
            // Deletion waits for the event loop, so the old rows are hidden now to keep them from
            // showing beside the new ones.
            row->hide();
            row->deleteLater();
        }
        m_rows.clear();
        for (const BusinessSupportThreadModel &thread : m_threads) {
            auto *row = new BusinessSupportThreadRow(thread, {}, m_listBox);
            // Set after construction because the tap needs the row itself. The title is read at
            // the tap, so it is in the language of that moment.
            row->setOnTap([this, row, id = thread.threadId] { launch(openThread(id, row->title())); });
            m_list->addWidget(row);
            m_rows.push_back(row);
        }
    }
    m_empty->setVisible(m_threads.empty());
    m_listBox->setVisible(!m_threads.empty());
}

// The division is in whole numbers: a window 900 high gives 9, one below 100 would give 0, and
// qMax keeps that at 1. The height is that of the window, not of this page.
void BusinessSupportPage::resizeEvent(QResizeEvent *event)
{
    // Rows stand 1 % of the window's height apart.
    m_list->setSpacing(qMax(1, window()->height() / 100));
    QWidget::resizeEvent(event);
}

QCoro::Task<void> BusinessSupportPage::openNewConversation()
{
    const Owner owner(this);
    // The last value of each choice is compared in code and never translated; only the titles are.
    std::vector<SheetChoice<QString>> choices{
        {{QStringLiteral("person")}, l10n::newConversationCustomer(this), {}, QStringLiteral("customer")},
        {{QStringLiteral("badge")}, l10n::newConversationStaff(this), {}, QStringLiteral("staff")}};
    const std::optional<QString> kind =
        co_await owner.call(showVornaSheet<QString>(this, choiceSheet(std::move(choices))));
    if (!kind)
        co_return;
    if (*kind == QLatin1String("staff"))
        co_await owner.call(openStaffPicker());
    else
        co_await owner.call(openCustomerPicker());
}

QCoro::Task<void> BusinessSupportPage::openCustomerPicker()
{
    const Owner owner(this);
    // The search callback gets its own copies, so a search doesn't read the page's fields.
    const BusinessSupportRepository repository = m_repository;
    const QString dealerId = m_dealerId;
    SearchPickerArgs<BusinessSupportCustomerModel> args{
        .hint = l10n::searchCustomerHint(this),
        .search = [repository, dealerId](QString query) {
            return searchSupportCustomers(repository, dealerId, std::move(query));
        },
        .title = [](const BusinessSupportCustomerModel &c) { return c.title(); },
        .subtitle = [](const BusinessSupportCustomerModel &c) { return c.phone; }};
    const std::optional<BusinessSupportCustomerModel> customer =
        co_await owner.call(showSearchPickerSheet(this, std::move(args)));
    if (!customer)
        co_return;
    co_await owner.call(startAndOpen(QStringLiteral("customer"), customer->id, customer->title()));
}

QCoro::Task<void> BusinessSupportPage::openStaffPicker()
{
    const Owner owner(this);
    const DealerMemberRepository members = DealerMemberRepository().ownedBy(owner);
    QCoro::Task<std::vector<DealerMemberModel>> reading = asApiFailure(members.getMembers(m_dealerId));
    auto listed = co_await owner.attempt(std::move(reading));
    // A failed read ends the flow without a sheet, as does a list with no one to choose.
    if (!listed)
        co_return;
    std::vector<SheetChoice<DealerMemberModel>> choices;
    for (const DealerMemberModel &member : *listed) {
        // Members who are still invited are left out, so the choices can be fewer than the members
        // read.
        if (!member.isInvited())
            choices.push_back({{QStringLiteral("badge")}, memberTitle(member), member.phone, member});
    }
    if (choices.empty())
        co_return;
    const std::optional<DealerMemberModel> member = co_await owner.call(
        showVornaSheet<DealerMemberModel>(this, choiceSheet(std::move(choices))));
    if (!member)
        co_return;
    // Carries the same suffix as a staff row's title, so the chat's heading has the same form from
    // either way in.
    const QString title = member->displayName() + l10n::supportAgentSuffix(this);
    co_await owner.call(startAndOpen(QStringLiteral("staff"), member->userId, title));
}

QCoro::Task<void> BusinessSupportPage::startAndOpen(QString kind, QString targetUserId,
                                                    QString title)
{
    const Owner owner(this);
    StartThreadWrite write{.repository = m_repository,
                           .dealerId = m_dealerId,
                           .kind = std::move(kind),
                           .targetUserId = std::move(targetUserId)};
    const WriteResult<QString> started = co_await m_start.run(owner, std::move(write));
    // written() is tested first, so the value is read only from a write that went through. An
    // empty id opens nothing.
    if (!started.written() || started.value->isEmpty())
        co_return;
    co_await owner.call(openThread(*started.value, std::move(title)));
}

QCoro::Task<void> BusinessSupportPage::openThread(QString threadId, QString title)
{
    const Owner owner(this);
    // Without a navigator above the page there is nowhere to push the chat, and the list isn't
    // reloaded either.
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    SupportThreadChoice choice{.page = SupportThreadChoice::Page::business,
                               .threadId = std::move(threadId),
                               .dealerId = m_dealerId,
                               .title = std::move(title)};
    // The await lasts until the chat page is closed; the reload below depends on that order.
    co_await owner.call(navigator->push(kBusinessSupportThreadRoute, std::move(choice)));
    co_await owner.call(load());
}

}  // namespace vorna
