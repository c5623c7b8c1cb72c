/*
 * Builds the address list page and connects it to the two shared cubits. Each state of
 * SavedAddressesCubit goes through showState, which fills the rows and picks between loading,
 * error, empty text and list. Clicks and keys meet in act, which starts a coroutine per action.
 * Choosing a default and removing go to the server first and change the cubits after it succeeds,
 * so a failure shows a message and leaves the list as it was.
 */
#include "saved_addresses_page.h"

#include "features/setting/api/saved_addresses_repository.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/address_label_display.h"
#include "features/setting/presentation/saved_addresses_cubit.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "features/setting/api/setting_routes.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Fractions of the window size, the edge of its width and the two gaps of its height. At the
// fallback size of 420 by 860 they give 8, 17 and 26 pixels.
constexpr qreal kAddressesEdge = 0.02;
constexpr qreal kAddressesTopGap = 0.02;
constexpr qreal kAddressesListGap = 0.03;

}  // namespace

// The order matters: the widgets come first, because readTexts and showState use them without null
// checks, then the texts and the current state, and last the subscription and the load.
SavedAddressesPage::SavedAddressesPage(QWidget *parent)
    : QWidget(parent)
    , m_saved(read<SavedAddressesCubit>(parent))
    , m_current(read<AddressCubit>(parent))
    , m_appBar(new VornaAppBar(l10n::savedAddresses(parent)))
    , m_rows([this](const SavedAddressRow &row) {
        // What a screen reader says of a card: its label, then its summary.
        const QString label = addressLabelDisplay(this, row.address.label);
        const QString summary = savedAddressSummary(row.address);
        return summary.isEmpty() ? label : label + QStringLiteral(", ") + summary;
    })
{
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    // Measured once, here. The margins do not follow a later resize of the window.
    const QSize screen = parent ? parent->window()->size() : QSize(420, 860);
    const int edge = qRound(screen.width() * kAddressesEdge);
    column->setContentsMargins(edge, qRound(screen.height() * kAddressesTopGap), edge, 0);
    column->setSpacing(0);
    m_add = new CusButton({});
    column->addWidget(m_add);
    column->addSpacing(qRound(screen.height() * kAddressesListGap));
    m_empty = new KitText({.style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                           .alignment = Qt::AlignHCenter});
    column->addWidget(m_empty);
    m_list = new QListView;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The cards' heights follow the width: laid out again when it changes.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    m_list->setModel(&m_rows);
    // The delegate reports which part of which card was hit, and act decides what that means.
    m_delegate = new SavedAddressDelegate(
        this, [this](int row, SavedAddressDelegate::Part part) { act(row, part); }, m_list);
    m_list->setItemDelegate(m_delegate);
    m_delegate->setRowsModel(&m_rows);
    // Lets eventFilter see the list's key presses before the list does.
    m_list->installEventFilter(this);
    column->addWidget(m_list, 1);

    // A retry starts the reload and forgets it, while a refresh hands the task back so that the
    // view can wait for its end.
    m_state = new ReadStateView({.onRetry = [this] { launch(reload()); },
                                 .child = content,
                                 .errorIcon = {.name = QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return reload(); }});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Offline, the banner slides in at the bottom.
    m_connectivity = new ConnectivityWrapper(m_state, {});
    layout->addWidget(new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}));

    // The cards' heights follow the text scale.
    onAppearanceChange(m_list, [this] {
        m_list->doItemsLayout();
        m_list->viewport()->update();
    });
    readTexts();
    // Shows what the cubit already holds, such as a list restored from the device, without waiting
    // for the server.
    showState(m_saved.state());
    m_subscription = m_saved.listen([this](const SavedAddressesState &state) { showState(state); });
    // The body was put together outside the window, at the default text scale.
    notifyAppearanceChanged(this);
    // After the first frame.
    QTimer::singleShot(0, this, [this] { launch(loadAndMaybeMigrate()); });
}

SavedAddressesPage::~SavedAddressesPage() = default;

QCoro::Task<void> SavedAddressesPage::loadAndMaybeMigrate()
{
    const Owner owner(this);
    co_await owner.call(m_saved.load());
    // Asked after the load, so addresses from the server take precedence over the old single
    // address. A failed load with nothing stored arrives here as well.
    if (m_saved.state().addresses.empty())
        m_saved.migrateFromAddressState(m_current.state());
}

QCoro::Task<void> SavedAddressesPage::reload()
{
    const Owner owner(this);
    co_await owner.call(m_saved.load(true));
}

void SavedAddressesPage::act(int row, SavedAddressDelegate::Part part)
{
    // The row comes from outside and the list may have shrunk since, so it is checked before at()
    // uses it.
    if (row < 0 || row >= m_rows.rowCount())
        return;
    // A reference into the model. The coroutines below take their arguments by value, so replacing
    // the rows while they wait does not affect them.
    const SavedAddressRow &card = m_rows.at(row);
    switch (part) {
    case SavedAddressDelegate::Part::edit:
        launch(openEditor(card.address.toMap()));
        break;
    case SavedAddressDelegate::Part::setDefault:
        // Switching the default card off does nothing.
        if (!card.isDefault)
            launch(setDefault(card.address));
        break;
    case SavedAddressDelegate::Part::remove:
        launch(confirmRemove(card.address));
        break;
    case SavedAddressDelegate::Part::none:
        break;
    }
}

QCoro::Task<void> SavedAddressesPage::openEditor(nlohmann::ordered_json argument)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kYourAddressRoute, std::move(argument)));
    // Brings the page in line with the cubit once the push has completed, even if nothing was
    // emitted. An error code already reported is not shown again.
    showState(m_saved.state());
}

QCoro::Task<void> SavedAddressesPage::setDefault(SavedAddressModel address)
{
    const Owner owner(this);
    const SavedAddressesRepository repository = SavedAddressesRepository().ownedBy(owner);
    // The server is asked first. On failure the old default stays in both cubits.
    const Outcome<SavedAddressModel> sent =
        co_await owner.attempt(asApiFailure(repository.setDefaultSavedAddress(address.id)));
    if (!sent)
        co_return showSnack(this, messageCode(sent.error().code(), this), SnackType::error);
    // Changes the default id and the delivery address together. It looks the id up again, so a
    // record removed during the request changes nothing.
    m_saved.setDefaultAddress(address.id, m_current);
}

QCoro::Task<void> SavedAddressesPage::confirmRemove(SavedAddressModel address)
{
    const Owner owner(this);
    VornaSheetBuilder builder = [this](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .title = l10n::deleteAddressConfirm(this),
                                             .danger = true},
                                            &sheet);
    };
    const std::optional<bool> yes = co_await owner.call(
        showVornaSheet<bool>(this, builder, {.backgroundColor = ColorRole::transparent}));
    // A sheet that ends without an answer counts as no.
    if (!yes.value_or(false))
        co_return;
    const SavedAddressesRepository repository = SavedAddressesRepository().ownedBy(owner);
    const Outcome<void> removed = co_await owner.attempt(repository.deleteSavedAddress(address.id));
    if (!removed)
        co_return showSnack(this, messageCode(removed.error().code(), this), SnackType::error);
    // Decided by comparing the address contents, not ids.
    const bool wasCurrent = m_current.state() == address.toAddressState();
    m_saved.removeAddress(address.id);
    // A removed address is no longer the delivery address: the new default takes its
    // place, or none when the book is empty.
    if (wasCurrent) {
        // Read after the removal, when the default has already moved on. With A as default and B
        // next, removing A makes B the default and B becomes the delivery address.
        if (const std::optional<SavedAddressModel> next = m_saved.state().defaultAddress())
            m_current.setFromMap(next->toAddressState().toMap());
        else
            m_current.clear();
    }
}

void SavedAddressesPage::showState(const SavedAddressesState &state)
{
    const bool empty = state.addresses.empty();
    // Loading and error take over the page just when there is nothing to show. With three
    // addresses on screen, a reload leaves them visible.
    m_state->setLoading(state.isLoading && empty);
    m_state->setError(state.errorCode && empty ? std::optional(messageCode(*state.errorCode, this))
                                               : std::nullopt);
    // A failed reload over a shown list: one snack for each new code.
    if (state.errorCode && !empty && state.errorCode != m_shownError)
        showSnack(this, messageCode(*state.errorCode, this), SnackType::error);
    // Stored after the comparison above. The loading state of a new load carries no code and
    // clears this, so a second failure with the same code is reported again, while other emissions
    // between loads stay silent.
    m_shownError = state.errorCode;

    std::vector<SavedAddressRow> rows;
    rows.reserve(state.addresses.size());
    // The default is judged by defaultAddressId, not by the record's own isDefault, because
    // choosing a default locally changes just the id.
    for (const SavedAddressModel &address : state.addresses)
        rows.push_back({address, state.defaultAddressId == address.id});
    // The keyboard stays on the card it was on when the list is shown anew.
    const int current = m_list->currentIndex().row();
    m_rows.showRows(rows);
    // Restored by row number, not by address. If the last of three cards was current and the list
    // shrinks to two, row 2 no longer exists and no card is made current.
    if (current >= 0 && current < m_rows.rowCount() && !m_list->currentIndex().isValid())
        m_list->setCurrentIndex(m_rows.index(current));
    m_empty->setVisible(empty);
    m_list->setVisible(!empty);
}

// Called at construction and again on each language change, so it has to set every text the page
// itself holds.
void SavedAddressesPage::readTexts()
{
    m_appBar->setTitle(l10n::savedAddresses(this));
    // The label and the handler are passed together each time. The editor receives {"mode": "add"}
    // here, and the record's own map when a card is edited.
    m_add->setArgs({.label = l10n::addNewAddress(this), .onPressed = [this] {
                        launch(openEditor(nlohmann::ordered_json{{"mode", "add"}}));
                    }});
    m_empty->setText(l10n::yourAddress(this));
    // The rows hold addresses rather than translated text, so a repaint is enough and the model
    // stays unchanged.
    m_list->viewport()->update();
}

bool SavedAddressesPage::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a card edits it and Delete removes it: the view keeps both keys for itself.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        m_list->currentIndex().isValid()) {
        // The cast relies on the KeyPress check above. Without a current card the keys are left to
        // the list.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = m_list->currentIndex().row();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            act(row, SavedAddressDelegate::Part::edit);
            return true;
        }
        if (key == Qt::Key_Delete) {
            // Takes the same path as the card's remove part, so it also asks for confirmation
            // first.
            act(row, SavedAddressDelegate::Part::remove);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SavedAddressesPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
