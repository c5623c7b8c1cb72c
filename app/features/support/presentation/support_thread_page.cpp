/*
 * Shows one support thread as a chat with a composer and optional quick replies. The composer
 * button, the return key and the chips all end in sendText, which hands the text to the cubit and
 * shows a failure as a snack. The cubit's states come back through show(), which updates the rows,
 * the send slot and the chips and scrolls down when the revision has changed. The page starts the
 * poll when built and stops it when destroyed.
 */
#include "support_thread_page.h"

#include "support_thread_cubit.h"
#include "widgets/support_message_delegate.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/frame/flow_row.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_filter_chip.h"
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
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kThreadScrollMs = 250;
constexpr int kThreadSendFlame = 22;
constexpr int kThreadComposerSide = 12;

using QuickReply = QString (*)(const QWidget *);
// Functions and not strings, so each label and each sent text is looked up in the language of the
// moment.
constexpr QuickReply kQuickReplies[] = {&l10n::supportChipOrderStatus, &l10n::supportChipRefund,
                                        &l10n::supportChipGeneral};

}  // namespace

SupportThreadPage::SupportThreadPage(std::unique_ptr<SupportThreadCubit> cubit, QString title,
                                     QWidget *parent, bool quickReplies)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<SupportMessageModel>(
          [](const SupportMessageModel &message) { return message.text; }, m_list))
    , m_delegate(new SupportMessageDelegate(m_list))
    , m_empty(new KeyedEmptyData(
          {.icon = VornaIcon{QStringLiteral("support_agent")},
           .title = title.isEmpty() ? TextKey(&l10n::support)
                                    : TextKey([title](const QWidget *) { return title; }),
           .subtitle = &l10n::supportChatEmptyGeneric}))
    , m_messages(new QStackedWidget)
    , m_chipRow(new QWidget)
    , m_input(new CusTextForm({.textColor = ColorRole::textPrimary}))
    , m_send(new VornaIconButton({.icon = VornaIcon{QStringLiteral("send")},
                                  .onTap = [this] { sendComposerText(); }}))
    , m_flame(new IgnitingFlame(kThreadSendFlame))
    , m_scroll(new QVariantAnimation(this))
    , m_quickReplies(quickReplies)
{
    // Parenting the delegate to the list ties its lifetime to the view it paints for.
    m_delegate->setParent(m_list);
    // The lambda holds its own copy of the repository. The cubit is a member and is destroyed
    // before the child widgets, so a reference into it would dangle while the list still exists.
    m_delegate->setOwnMessage([repository = m_cubit->repository()](const SupportMessageModel &m) {
        return repository.isOwnMessage(m);
    });
    m_list->setRowDelegate(m_delegate);
    m_list->setRowsModel(m_rows);
    m_delegate->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The order matters: index 0 is the empty view and index 1 the list, and both show() and
    // showsEmpty() rely on these numbers.
    m_messages->addWidget(m_empty);
    m_messages->addWidget(m_list);

    auto *chips = new FlowRow(Spacing::s8);
    auto *chipBox = new QVBoxLayout(m_chipRow);
    chipBox->setContentsMargins(kThreadComposerSide, 0, kThreadComposerSide, 0);
    chipBox->addWidget(chips);
    for (QuickReply reply : kQuickReplies) {
        // The chip starts without a label; followLanguage below supplies it. A tap sends the reply
        // at once and does not pass through the input field.
        auto *chip = new CusFilterChip(QString(), false, [this, reply](bool) {
            launch(sendText(reply(this)));
        });
        followLanguage(chip, [chip, reply] { chip->setLabel(reply(chip)); });
        m_chips.push_back(chip);
        chips->add(chip);
    }

    followLanguage(m_input, [this] { m_input->setHint(l10n::supportChatHint(m_input)); });
    followLanguage(m_send, [this] { m_send->setLabel(l10n::supportSendMessage(m_send)); });
    // The line edit is looked up inside the form. If there is none, the return key is not
    // connected and the button remains the way to send.
    if (auto *line = m_input->findChild<QLineEdit *>())
        connect(line, &QLineEdit::returnPressed, this, [this] { sendComposerText(); });
    auto *sendSlot = new QWidget;
    // Button and flame share one slot, index 0 and index 1, so the input beside them keeps its
    // width when a send begins. show() reaches this layout through the button's parent, so the
    // button has to stay a direct child of sendSlot.
    auto *sendStack = new QStackedLayout(sendSlot);
    sendStack->addWidget(m_send);
    auto *flameBox = new QWidget;
    (new QHBoxLayout(flameBox))->addWidget(m_flame, 0, Qt::AlignCenter);
    flameBox->layout()->setContentsMargins(0, 0, 0, 0);
    sendStack->addWidget(flameBox);
    auto *composer = new QWidget;
    auto *composerRow = new QHBoxLayout(composer);
    composerRow->setContentsMargins(kThreadComposerSide, Spacing::s8, kThreadComposerSide,
                                    kThreadComposerSide);
    composerRow->setSpacing(Spacing::s8);
    composerRow->addWidget(m_input, 1);
    composerRow->addWidget(sendSlot, 0, Qt::AlignVCenter);

    auto *chat = new QWidget;
    auto *column = new QVBoxLayout(chat);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch gives the messages all the spare height and keeps chips and composer at the
    // bottom.
    column->addWidget(m_messages, 1);
    column->addWidget(m_chipRow);
    column->addWidget(composer);

    m_view = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                .child = chat,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    // The state keeps the error's code, so its text can be looked up again after a language
    // change.
    followLanguage(m_view, [this] {
        if (m_cubit->state().errorCode)
            m_view->setError(messageCode(*m_cubit->state().errorCode, m_view));
    });

    // An empty title becomes a text key, which can follow the language; a given title is shown as
    // it is.
    auto *bar = title.isEmpty() ? new VornaAppBar(TextKey(&l10n::support)) : new VornaAppBar(title);
    auto *frame = new VornaScaffold({.appBar = bar, .body = m_view}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_scroll->setDuration(kThreadScrollMs);
    m_scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_list->verticalScrollBar()->setValue(value.toInt());
    });

    // show() uses the view, the send slot and the chips, so listening starts once they are all
    // built. The current state is drawn first, then the load and the poll begin.
    m_subscription = m_cubit->listen([this](const auto &) { show(); });
    show();
    m_cubit->load();
    m_cubit->startPolling();
}

SupportThreadPage::~SupportThreadPage()
{
    // The listener goes first, so that nothing emitted while the cubit closes reaches a page being
    // torn down. The poll timer is stopped before the cubit closes.
    m_subscription = {};
    m_cubit->stopPolling();
    m_cubit->close();
}

bool SupportThreadPage::showsEmpty() const
{
    return m_messages->currentIndex() == 0;
}

void SupportThreadPage::sendComposerText()
{
    // The text goes over as typed; the cubit trims it and ignores a blank one.
    launch(sendText(m_input->text()));
}

QCoro::Task<void> SupportThreadPage::sendText(QString text)
{
    const Owner owner(this);
    QCoro::Task<SupportSendOutcome> sending = m_cubit->send(std::move(text));
    const SupportSendOutcome outcome = co_await owner.call(std::move(sending));
    // The field is emptied only after a successful send, so after a failure the typed text is
    // still there to send again.
    if (outcome.sent) {
        m_input->setText(QString());
        co_return;
    }
    // An outcome without a code means nothing was sent, as for a blank text or during another
    // send, and shows no snack.
    if (outcome.failureCode)
        showSnack(this, messageCode(*outcome.failureCode, this), SnackType::error);
}

void SupportThreadPage::show()
{
    const SupportThreadState &state = m_cubit->state();
    // A reload with messages on screen does not cover them with the loading view.
    m_view->setLoading(state.loading && state.messages.empty());
    // A retry hides the old error while it runs.
    m_view->setError(state.errorCode && !state.loading
                         ? std::optional(messageCode(*state.errorCode, this))
                         : std::nullopt);
    const bool empty = state.messages.empty();
    m_messages->setCurrentIndex(empty ? 0 : 1);
    m_chipRow->setVisible(empty && m_quickReplies);
    m_rows->showRows(state.messages);
    static_cast<QStackedLayout *>(m_send->parentWidget()->layout())
        ->setCurrentIndex(state.sending ? 1 : 0);
    // The chips are disabled during a send, when the cubit would ignore their text anyway.
    for (CusFilterChip *chip : m_chips)
        chip->setEnabled(!state.sending);
    // States that change only loading or sending leave the scroll position alone. The shown
    // revision starts at -1, so the first call, with revision 0, already counts as a change;
    // without messages it is noted but nothing scrolls.
    if (state.revision != m_shownRevision) {
        m_shownRevision = state.revision;
        if (!empty)
            scrollToBottom();
    }
}

void SupportThreadPage::scrollToBottom()
{
    // After the next frame, when the list has laid out its new rows.
    QTimer::singleShot(0, this, [this] {
        // The page may have been hidden, or the empty view shown, since the call was queued.
        if (!m_list->isVisible())
            return;
        QScrollBar *bar = m_list->verticalScrollBar();
        // A scroll still running is stopped, so the new one starts from where the list is now.
        // With two messages in quick succession the second scroll takes over midway.
        m_scroll->stop();
        if (MediaSettings::of(this).disableAnimations) {
            bar->setValue(bar->maximum());
            return;
        }
        m_scroll->setStartValue(bar->value());
        // The maximum is read here and not when the scroll was requested, because the new rows
        // extend it only once they are laid out.
        m_scroll->setEndValue(bar->maximum());
        m_scroll->start();
    });
}

}  // namespace vorna
