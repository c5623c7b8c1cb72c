/*
 * Builds the page's widgets once, then refills two row layouts in it: session tiles from the
 * cubit's state and credential tiles from local storage. The constructor subscribes to the cubit,
 * paints the state it already holds and starts four coroutines that don't wait for one another, so
 * their results can arrive in any order. Each result is stored and then painted: showState()
 * rebuilds the sessions and ends in showCredentials(), which also runs alone when only credential
 * data or the form changes. The coroutines wait through an Owner made for the page, and OwnerGone
 * is passed on instead of being handled as a failed read or write.
 */
#include "devices_page.h"

#include "session_actions.h"
#include "widgets/credential_tile.h"
#include "widgets/session_tile.h"

#include "features/devices/api/devices_routes.h"

#include "core/bloc/owner.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/secure_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

// Returns a closure instead of finished text, so the label is looked up for whichever widget asks
// and can be looked up again. The count is captured by value: 14 puts " (14)" after the label.
TextKey viewAllKey(int count)
{
    return [count](const QWidget *context) -> QString {
        return l10n::viewAllLbl(context) + QStringLiteral(" (") + QString::number(count) +
               u')';
    };
}

}  // namespace

DevicesPage::DevicesPage(std::unique_ptr<SessionsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
{
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(&l10n::devices), .body = buildBody()}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_subscription = m_cubit->listen([this](const SessionsState &) { showState(); });
    showState();
    launch(readCurrentFamily());
    launch(readToken());
    launch(readSaved());
    launch(m_cubit->load());
}

DevicesPage::~DevicesPage() = default;

QWidget *DevicesPage::buildBody()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText(
        {.key = &l10n::devicesHint,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(Spacing::s8);
    column->addLayout(m_rows);

    m_credentials = new QWidget;
    auto *credentials = new QVBoxLayout(m_credentials);
    credentials->setContentsMargins(0, Spacing::s8, 0, 0);
    credentials->setSpacing(Spacing::s8);
    credentials->addWidget(new SectionLabel(&l10n::credentialsTitle));
    m_credentialRows = new QVBoxLayout;
    m_credentialRows->setSpacing(Spacing::s8);
    credentials->addLayout(m_credentialRows);
    m_addCredential = new CusButton({.labelKey = &l10n::addCredentialBtn,
                                     .outlined = true,
                                     .onPressed = [this] {
                                         // The flag is set before the repaint because
                                         // showCredentials() derives the form's visibility from
                                         // it; the focus moves last, once the form is showing.
                                         m_formOpen = true;
                                         showCredentials();
                                         m_labelField->setFocus();
                                     }});
    credentials->addWidget(m_addCredential);
    m_form = new QWidget;
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(Spacing::s8);
    m_labelField = new CusTextForm({.textColor = ColorRole::textPrimary});
    m_valueField = new CusTextForm({.textColor = ColorRole::textPrimary, .obscured = true});
    // Hints are handed over as finished text, not as keys, so they have to be set again from this
    // callback to follow the language.
    followLanguage(m_form, [this] {
        m_labelField->setHint(l10n::credentialLabelPh(m_labelField));
        m_valueField->setHint(l10n::credentialValuePh(m_valueField));
    });
    // Created bare: showCredentials() gives it its label, busy flag and handler on each repaint.
    m_saveCredential = new CusButton({});
    form->addWidget(m_labelField);
    form->addWidget(m_valueField);
    form->addWidget(m_saveCredential);
    credentials->addWidget(m_form);
    column->addWidget(m_credentials);
    column->addStretch(1);

    // Retry starts a load and returns at once, while refresh hands back the task so that its
    // caller can wait for the read to end.
    m_readState = new ReadStateView({.onRetry = [this] { launch(m_cubit->load()); },
                                     .child = VornaScaffold::scrollingBody(content),
                                     .onRefresh = [this] { return reload(); }});
    return m_readState;
}

QCoro::Task<void> DevicesPage::reload()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->load());
}

// Goes through the layout because it can also hold the empty notice or the "View all" button; the
// cast passes over both, and the tiles keep the order shown.
QList<SessionTile *> DevicesPage::sessionTiles() const
{
    QList<SessionTile *> tiles;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto *tile = qobject_cast<SessionTile *>(m_rows->itemAt(i)->widget()))
            tiles << tile;
    }
    return tiles;
}

void DevicesPage::showState()
{
    const SessionsState &state = m_cubit->state();
    const SessionsError *error = state.as<SessionsError>();
    // The initial state counts as loading too, so the page never looks empty before the first load
    // has reported anything.
    m_readState->setLoading(state.is<SessionsInitial>() || state.is<SessionsLoading>());
    m_readState->setError(error ? std::optional<QString>(messageCode(error->code, this))
                                : std::nullopt);
    // Rows are rebuilt from nothing on each state. The button pointer is cleared with them, since
    // it referred to a row that has just been retired.
    retireLayoutItems(m_rows);
    m_viewAll = nullptr;
    const SessionsLoaded *loaded = state.as<SessionsLoaded>();
    if (loaded) {
        if (loaded->items.empty())
            m_rows->addWidget(new EmptyData({.title = l10n::noActiveDevices(this)}));
        // The cap applies to the tiles, but the button depends on the total: 10 items with a total
        // of 14 give ten tiles and a button showing 14, and a total of exactly 10 gives no button.
        const int shown = std::min<int>(kShown, int(loaded->items.size()));
        for (int i = 0; i < shown; ++i) {
            const SessionModel &session = loaded->items[size_t(i)];
            // False for every tile until readCurrentFamily() has stored a family; its own
            // showState() call then marks the matching one.
            const bool mine = m_currentFamily && *m_currentFamily == session.familyId;
            // Copied for the handler, because session refers into the cubit's state, which a later
            // emit replaces while the tile can still be pressed.
            const QString familyId = session.familyId;
            m_rows->addWidget(new SessionTile(session, mine, [this, familyId] {
                launch(revoke(familyId));
            }));
        }
        if (loaded->total > kShown) {
            m_viewAll = new CusButton({.labelKey = viewAllKey(loaded->total),
                                       .outlined = true,
                                       .onPressed = [this] { launch(viewAll(DevicesListKind::devices)); }});
            m_rows->addWidget(m_viewAll);
        }
    }
    showCredentials();
}

void DevicesPage::showCredentials()
{
    // Without a token the whole section stays hidden, saved entries included. The rows below are
    // built even then, so a later call only has to make the section visible.
    const bool shown = m_cubit->state().is<SessionsLoaded>() && !m_maskedToken.isEmpty();
    m_credentials->setVisible(shown);
    retireLayoutItems(m_credentialRows);
    m_credentialRows->addWidget(new CredentialTile(l10n::sessionTokenLabel(this), m_maskedToken));
    const int count = int(m_saved.size());
    // The first ten in stored order, which puts the newest first because saveCredential() inserts
    // at the front. The token's tile above is not counted.
    for (int i = 0; i < std::min(kShown, count); ++i) {
        const SavedEntry &entry = m_saved[size_t(i)];
        m_credentialRows->addWidget(new CredentialTile(entry.label, maskedSecret(entry.value)));
    }
    if (count > kShown) {
        m_credentialRows->addWidget(new CusButton(
            {.labelKey = viewAllKey(count),
             .outlined = true,
             .onPressed = [this] { launch(viewAll(DevicesListKind::credentials)); }}));
    }
    // The form is offered once the stored list is read, so a save never replaces it unread.
    m_addCredential->setVisible(m_savedRead && !m_formOpen);
    m_form->setVisible(m_savedRead && m_formOpen);
    // Set again on each call so that the button's busy look follows m_saving.
    m_saveCredential->setArgs({.labelKey = &l10n::adminRewardVideoSaveBtn,
                               .busy = m_saving,
                               .onPressed = [this] { launch(saveCredential()); }});
}

QCoro::Task<void> DevicesPage::readCurrentFamily()
{
    const Owner owner(this);
    // An empty result is stored as well and simply leaves no tile marked. The repaint is needed
    // because the sessions may have been drawn before this answer came.
    m_currentFamily = co_await owner.call(currentDeviceFamilyId());
    showState();
}

QCoro::Task<void> DevicesPage::readToken()
{
    const Owner owner(this);
    QString token;
    try {
        token = co_await owner.call(secureStorage().getAccessTokenV2());
    } catch (const OwnerGone &) {
        // Rethrown ahead of the general handler, so that a page that is gone ends the coroutine
        // before any member is touched.
        throw;
    } catch (...) {
        // An unreadable token leaves m_maskedToken empty, which keeps the credentials section
        // hidden; no error is shown.
        co_return;
    }
    // Only the masked form is kept in the page. An empty token bypasses maskedSecret() because
    // showCredentials() takes an empty string to mean that there is no token.
    m_maskedToken = token.isEmpty() ? QString() : maskedSecret(token);
    showCredentials();
}

QCoro::Task<void> DevicesPage::readSaved()
{
    const Owner owner(this);
    QString stored;
    try {
        stored = co_await owner.call(secureStorage().getExtraCredentials());
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        // m_savedRead stays false after a failed read, so the add button and the form stay hidden
        // and saveCredential() refuses to write over entries that were never read.
        co_return;
    }
    m_saved = decodeSavedEntries(stored);
    // Set only after m_saved holds the decoded list, since it is what permits a save to rewrite
    // that list.
    m_savedRead = true;
    showCredentials();
}

// Opens the full list of the given kind, passing the kind in the query. Without a navigator it
// does nothing.
QCoro::Task<void> DevicesPage::viewAll(DevicesListKind kind)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    const QString location =
        kDevicesAllRoute.path() + QStringLiteral("?kind=") + devicesListKindName(kind);
    co_await owner.call(navigator->push(location));
    // Sessions may have been signed out on the other page, so they are read again once the push
    // completes; the quiet read leaves the present rows in place meanwhile.
    if (kind == DevicesListKind::devices)
        co_await owner.call(m_cubit->refreshQuietly());
}

QCoro::Task<void> DevicesPage::saveCredential()
{
    const QString label = m_labelField->text().trimmed();
    const QString value = m_valueField->text().trimmed();
    // Drops a press made during a running write, before the stored list is known, or with a field
    // that is blank after trimming.
    if (m_saving || !m_savedRead || label.isEmpty() || value.isEmpty())
        co_return;
    const Owner owner(this);
    // The new list is built in a copy, because storage takes the whole list at once and m_saved
    // must keep matching what is stored if the write fails.
    std::vector<SavedEntry> next = m_saved;
    next.insert(next.begin(), SavedEntry{label, value});
    m_saving = true;
    showCredentials();
    bool written = true;
    try {
        co_await owner.call(secureStorage().setExtraCredentials(encodeSavedEntries(next)));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        written = false;
    }
    // Cleared before both outcomes, so that either repaint takes the button out of its busy state.
    // On failure the form stays open with its text, ready for another try.
    m_saving = false;
    if (!written) {
        showCredentials();
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    // Reached only after a successful write: the page adopts the list just stored, then closes and
    // empties the form.
    m_saved = std::move(next);
    m_formOpen = false;
    m_labelField->setText(QString());
    m_valueField->setText(QString());
    showCredentials();
}

QCoro::Task<void> DevicesPage::revoke(QString familyId)
{
    const Owner owner(this);
    const bool yes = co_await owner.call(confirmRevoke(this));
    if (!yes)
        co_return;
    // A failure comes back as an Outcome instead of an exception, so success and failure both
    // reach reportRevoke(). The rows are not touched here; they change when the cubit emits its
    // new list.
    QCoro::Task<void> revoking = asApiFailure(m_cubit->revoke(familyId));
    const Outcome<void> done = co_await owner.attempt(std::move(revoking));
    reportRevoke(this, done);
}

}  // namespace vorna
