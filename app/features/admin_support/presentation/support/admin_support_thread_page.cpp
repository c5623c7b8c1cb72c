/*
 * Builds the chat page and drives it from the cubit's state. State changes go through show(),
 * which chooses between loading, error, empty and message views, refills the rows when the
 * revision has moved and then scrolls to the newest. Text goes the other way: the send button or
 * Ctrl+Enter calls sendComposerText(), the cubit sends, and the outcome decides whether the
 * composer is cleared or a snack appears. The constructor subscribes before it loads and starts
 * polling; the destructor unsubscribes before it closes the cubit.
 */
#include "admin_support_thread_page.h"

#include "admin_support_thread_cubit.h"
#include "features/admin_support/presentation/widgets/admin_support_message_delegate.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kAdminThreadScrollMs = 250;
constexpr int kAdminThreadFlame = 18;
constexpr int kAdminThreadSide = 12;
constexpr int kAdminThreadComposerLines = 6;

}  // namespace

AdminSupportThreadPage::AdminSupportThreadPage(std::unique_ptr<AdminSupportThreadCubit> cubit,
                                               QString title, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<SupportMessageModel>(
          [](const SupportMessageModel &message) { return message.text; }, m_list))
    , m_delegate(new AdminSupportMessageDelegate(m_list))
    , m_empty(new KeyedEmptyData({.icon = VornaIcon{QStringLiteral("support_agent")},
                                  .title = TextKey([title](const QWidget *) { return title; }),
                                  .subtitle = &l10n::supportChatEmptyGeneric}))
    , m_messages(new QStackedWidget)
    , m_input(new CusTextForm({.keyboardType = KeyboardType::multiline,
                               .maxLines = kAdminThreadComposerLines,
                               .grows = true,
                               .textColor = ColorRole::textPrimary}))
    , m_send(new VornaIconButton({.icon = VornaIcon{QStringLiteral("send")},
                                  .onTap = [this] { sendComposerText(); }}))
    , m_flame(new IgnitingFlame(kAdminThreadFlame))
    , m_sendSlot(new QWidget)
    , m_scroll(new QVariantAnimation(this))
{
    m_delegate->setParent(m_list);
    m_list->setRowDelegate(m_delegate);
    m_list->setRowsModel(m_rows);
    m_delegate->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The order fixes the indexes, 0 for the empty view and 1 for the list, which showsEmpty() and
    // show() use as bare numbers.
    m_messages->addWidget(m_empty);
    m_messages->addWidget(m_list);

    followLanguage(m_input, [this] { m_input->setHint(l10n::supportChatHint(m_input)); });
    followLanguage(m_send, [this] { m_send->setLabel(l10n::supportSendMessage(m_send)); });
    // Key presses go to the editor inside the form, so the filter has to sit there to see
    // Ctrl+Enter before the editor handles it.
    if (auto *editor = m_input->findChild<QPlainTextEdit *>())
        editor->installEventFilter(this);
    // Index 0 is the button and 1 the flame, as show() expects; it also casts this layout back to
    // QStackedLayout. A stacked layout takes the size of its largest page, so the composer does
    // not shift when the two change places.
    auto *sendStack = new QStackedLayout(m_sendSlot);
    sendStack->addWidget(m_send);
    auto *flameBox = new QWidget;
    auto *flameRow = new QHBoxLayout(flameBox);
    flameRow->setContentsMargins(0, 0, 0, 0);
    flameRow->addWidget(m_flame, 0, Qt::AlignCenter);
    sendStack->addWidget(flameBox);
    auto *composer = new QWidget;
    auto *composerRow = new QHBoxLayout(composer);
    composerRow->setContentsMargins(kAdminThreadSide, Spacing::s8, kAdminThreadSide,
                                    kAdminThreadSide);
    composerRow->setSpacing(Spacing::s8);
    composerRow->addWidget(m_input, 1);
    // Held at the bottom, so the button stays beside the last line while the input grows upwards.
    composerRow->addWidget(m_sendSlot, 0, Qt::AlignBottom);

    auto *chat = new QWidget;
    auto *column = new QVBoxLayout(chat);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_messages, 1);
    column->addWidget(composer);

    m_view = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                .child = chat,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    // The error is put into words in show(), so a change of language has to run it again. That
    // alone does not move the revision, so the rows are not refilled and the list does not scroll.
    followLanguage(m_view, [this] {
        m_delegate->forgetLayouts();
        show();
    });

    auto *bar = new VornaAppBar(title);
    auto *frame = new VornaScaffold({.appBar = bar, .body = m_view}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_scroll->setDuration(kAdminThreadScrollMs);
    m_scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_list->verticalScrollBar()->setValue(value.toInt());
    });

    // Subscribed before load(), so the loading state it emits is heard; show() in between draws
    // the state the cubit already holds.
    m_subscription = m_cubit->listen([this](const auto &) { show(); });
    show();
    m_cubit->load();
    m_cubit->startPolling([this] { return pollsNow(); });
}

AdminSupportThreadPage::~AdminSupportThreadPage()
{
    // Dropped first, so a state emitted while the cubit closes cannot call show() on a page that
    // is being destroyed.
    m_subscription = {};
    m_cubit->stopPolling();
    m_cubit->close();
}

bool AdminSupportThreadPage::showsEmpty() const
{
    return m_messages->currentIndex() == 0;
}

bool AdminSupportThreadPage::pollsNow() const
{
    // Qt still calls a widget visible when its window is minimised, so the window state is asked
    // as well. A window merely covered by another one goes on polling.
    return isVisible() && !(window()->windowState() & Qt::WindowMinimized);
}

bool AdminSupportThreadPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Tests the Control bit alone, so Ctrl+Shift+Enter sends too. Returning true keeps the key
        // from the editor, which would otherwise act on it; a plain Enter passes through and makes
        // the new line.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            sendComposerText();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AdminSupportThreadPage::sendComposerText()
{
    launch(sendText(m_input->text()));
}

QCoro::Task<void> AdminSupportThreadPage::sendText(QString text)
{
    const Owner owner(this);
    QCoro::Task<AdminSupportSendOutcome> sending = m_cubit->send(std::move(text));
    const AdminSupportSendOutcome outcome = co_await owner.call(std::move(sending));
    // On a failure the text stays in the composer, ready to be sent again. An outcome with neither
    // field set, for a blank text or a send already running, changes nothing.
    if (outcome.sent) {
        m_input->setText(QString());
        co_return;
    }
    if (outcome.failureCode)
        showSnack(this, messageCode(*outcome.failureCode, this), SnackType::error);
}

void AdminSupportThreadPage::show()
{
    const AdminSupportThreadState &state = m_cubit->state();
    // Loading covers the page only while there is nothing to show; a reload over messages leaves
    // them in view.
    m_view->setLoading(state.loading && state.messages.empty());
    m_view->setError(state.errorCode && !state.loading
                         ? std::optional(messageCode(*state.errorCode, this))
                         : std::nullopt);
    const bool empty = state.messages.empty();
    m_messages->setCurrentIndex(empty ? 0 : 1);
    // m_shownRevision starts at -1 and the state's revision at 0, so the first call fills the
    // rows. A state that only flips sending keeps the same revision and leaves the rows and the
    // reading position alone.
    if (state.revision != m_shownRevision)
        m_rows->showRows(state.messages);
    static_cast<QStackedLayout *>(m_sendSlot->layout())->setCurrentIndex(state.sending ? 1 : 0);
    if (state.revision != m_shownRevision) {
        m_shownRevision = state.revision;
        if (!empty)
            scrollToBottom();
    }
}

void AdminSupportThreadPage::scrollToBottom()
{
    // After the next frame, when the list has laid out its new rows.
    QTimer::singleShot(0, this, [this] {
        // A list hidden behind the empty view or another page is not scrolled.
        if (!m_list->isVisible())
            return;
        QScrollBar *bar = m_list->verticalScrollBar();
        m_scroll->stop();
        if (MediaSettings::of(this).disableAnimations) {
            bar->setValue(bar->maximum());
            return;
        }
        // Starts from where the bar stands, also when an earlier scroll was just stopped halfway:
        // from 300 with a maximum of 420 it runs 300 to 420 in 250 ms.
        m_scroll->setStartValue(bar->value());
        m_scroll->setEndValue(bar->maximum());
        m_scroll->start();
    });
}

}  // namespace vorna
