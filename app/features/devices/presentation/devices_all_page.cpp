/*
 * Lists all items of one kind, adding more as the user nears the end. It works in two ways, chosen
 * by whether a cubit was given: with one, showState redraws the signed-in sessions from its state;
 * without one, readEntries decodes the values saved on this device and showEntries adds rows for
 * them step by step. Both share the count line, the rows layout and onScroll, which asks the cubit
 * for the next page or raises the number of entries shown.
 */
#include "devices_all_page.h"

#include "session_actions.h"
#include "widgets/credential_tile.h"
#include "widgets/session_tile.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/secure_storage.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kDevicesLoaderSize = 24;

TextKey titleOf(DevicesListKind kind)
{
    switch (kind) {
    case DevicesListKind::credentials:
        return &l10n::credentialsTitle;
    case DevicesListKind::notificationIds:
        return &l10n::notificationIdTitle;
    case DevicesListKind::devices:
        break;
    }
    return &l10n::devicesSignedInTitle;
}

// Both numbers are held by copy, so the text can be put together again whenever the label reads
// it.
TextKey countKey(int shown, int total)
{
    return [shown, total](const QWidget *context) { return l10n::showingCountOf(context, shown, total); };
}

}  // namespace

// cubit must be given for devices and be null for the other kinds, since the code below tests the
// pointer and not the kind.
DevicesAllPage::DevicesAllPage(DevicesListKind kind, std::unique_ptr<SessionsAllCubit> cubit,
                               QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_cubit(std::move(cubit))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s8);
    m_count = new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    column->addWidget(m_count);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(Spacing::s8);
    column->addLayout(m_rows);
    m_loadingMore = new IgnitingFlame(kDevicesLoaderSize);
    column->addWidget(m_loadingMore, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The cast is unchecked and relies on scrollingBody returning a QScrollArea.
    m_scroll = static_cast<QScrollArea *>(VornaScaffold::scrollingBody(content));
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    // A list too short to scroll never changes the bar's value. The range signal lets onScroll
    // fill the view in that case, and look again after rows were added.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScroll(); });

    ReadStateView::Args state{.child = m_scroll};
    // Retry and refresh are offered only where there is something to load from the server.
    if (m_cubit) {
        state.onRetry = [this] { launch(m_cubit->load()); };
        state.onRefresh = [this] { return reload(); };
    }
    m_readState = new ReadStateView(std::move(state));
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(titleOf(m_kind)), .body = m_readState}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    if (m_cubit) {
        m_subscription = m_cubit->listen([this](const SessionsAllState &) { showState(); });
        showState();
        // The family id and the list load side by side; whichever comes last, the rows end up
        // marked.
        launch(readCurrentFamily());
        launch(m_cubit->load());
    } else {
        m_loadingMore->hide();
        showEntries();
        launch(readEntries());
    }
}

DevicesAllPage::~DevicesAllPage() = default;

int DevicesAllPage::rowCount() const
{
    return m_rows->count();
}

QCoro::Task<void> DevicesAllPage::reload()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->load());
}

// Rows drawn before the id is known carry no mark for this device, so they are drawn again once it
// arrives.
QCoro::Task<void> DevicesAllPage::readCurrentFamily()
{
    const Owner owner(this);
    m_currentFamily = co_await owner.call(currentDeviceFamilyId());
    showState();
}

// Notification ids are read at once, credentials are awaited from secure storage. A failed read of
// the latter shows as an empty list.
QCoro::Task<void> DevicesAllPage::readEntries()
{
    const Owner owner(this);
    QString stored;
    if (m_kind == DevicesListKind::notificationIds) {
        stored = GetSetStorage().getExtraNotifIds();
    } else {
        try {
            stored = co_await owner.call(secureStorage().getExtraCredentials());
        } catch (const OwnerGone &) {
            // Must stand before the catch-all: it ends the coroutine, which would otherwise go on
            // to use a page that is gone.
            throw;
        } catch (...) {
            stored.clear();
        }
    }
    m_entries = decodeSavedEntries(stored);
    showEntries();
}

// Rebuilds the rows for each state. In a state other than loaded the rows are removed and the
// count line keeps its last text.
void DevicesAllPage::showState()
{
    const SessionsAllState &state = m_cubit->state();
    const SessionsAllError *error = state.as<SessionsAllError>();
    m_readState->setLoading(state.is<SessionsAllLoading>());
    m_readState->setError(error ? std::optional<QString>(messageCode(error->code, this))
                                : std::nullopt);
    const SessionsAllLoaded *loaded = state.as<SessionsAllLoaded>();
    retireLayoutItems(m_rows);
    m_loadingMore->setVisible(loaded && loaded->loadingMore);
    if (!loaded)
        return;
    m_count->setArgs({.key = countKey(int(loaded->items.size()), loaded->total),
                      .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    for (const SessionModel &session : loaded->items) {
        const bool mine = m_currentFamily && *m_currentFamily == session.familyId;
        const QString familyId = session.familyId;
        m_rows->addWidget(new SessionTile(session, mine, [this, familyId] {
            launch(revoke(familyId));
        }));
    }
}

// Only adds rows: with 3 in place and 5 to show, i runs over 3 and 4. This holds as long as the
// entries behind existing rows stay the same. m_shown may exceed the number held, hence the
// minimum.
void DevicesAllPage::showEntries()
{
    const int held = int(m_entries.size());
    const int shown = std::min(m_shown, held);
    m_count->setArgs({.key = countKey(shown, held),
                      .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    for (int i = m_rows->count(); i < shown; ++i) {
        const SavedEntry &entry = m_entries[size_t(i)];
        const bool secret = m_kind == DevicesListKind::credentials;
        m_rows->addWidget(
            new CredentialTile(entry.label, secret ? maskedSecret(entry.value) : entry.value));
    }
}

void DevicesAllPage::onScroll()
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // The distance left to scroll: a maximum of 2000 at a value of 1850 leaves 150. A list that
    // fits has a maximum equal to its value, so it counts as near the end.
    if (bar->maximum() - bar->value() > kNearEnd)
        return;
    if (m_cubit) {
        // Runs for each signal near the end, so loadMore must put up with repeated calls.
        launch(m_cubit->loadMore());
        return;
    }
    if (m_shown < int(m_entries.size())) {
        // The new rows widen the scroll range, which calls onScroll again, until the end is far
        // enough off or all entries are shown.
        m_shown += kEntriesStep;
        showEntries();
    }
}

// Nothing is sent unless the user confirms. reportRevoke gets success and failure alike, and the
// rows wait for the cubit's next state.
QCoro::Task<void> DevicesAllPage::revoke(QString familyId)
{
    const Owner owner(this);
    const bool yes = co_await owner.call(confirmRevoke(this));
    if (!yes)
        co_return;
    QCoro::Task<void> revoking = asApiFailure(m_cubit->revoke(familyId));
    const Outcome<void> done = co_await owner.attempt(std::move(revoking));
    reportRevoke(this, done);
}

}  // namespace vorna
