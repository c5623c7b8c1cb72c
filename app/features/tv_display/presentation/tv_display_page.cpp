/*
 * Shows a code form above the cards of the linked TVs and redraws the body from every state the
 * cubit emits. The listener keeps the state shown before, lets show replace the body, then has
 * announce compare the two so that a snack appears for a new result only. The form is built once
 * and moved from each old body to the next. The button and the Enter key both end in link, a
 * removal first asks in a sheet, and the outcome of either comes back through the listener.
 */
#include "tv_display_page.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Seven leaves room for a six-character code with one hyphen, such as "ABC-123"; the cubit drops
// the hyphen.
constexpr int kTvCodeMaxLength = 7;
constexpr int kTvIcon = 28;
constexpr int kTvBottomGap = 40;

// Hands back the key rather than the text, so the label can be read again in another language. An
// empty or unknown platform gets the general label.
TextKey tvPlatformLabel(const QString &platform)
{
    if (platform == u"android_tv")
        return &l10n::tvDisplayAndroidTv;
    if (platform == u"apple_tv")
        return &l10n::tvDisplayAppleTv;
    return &l10n::tvDisplayOtherTv;
}

// Only A-Z, a-z, 0-9 and "-", as typed or pasted.
QString tvTypedCode(const QString &text)
{
    // Filtering comes before the cut, so dropped characters do not use up the length: "A B C-123"
    // gives "ABC-123", while cutting first would leave only "ABC-1".
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
            c == u'-')
            kept.append(c);
    }
    return kept.left(kTvCodeMaxLength);
}

}  // namespace

// Without a dealer this returns early, and m_cubit, m_form, m_code and m_connect stay null.
// Handlers that can still run on such a page, like the key handler, have to test for that.
TvDisplayPage::TvDisplayPage(QString dealerId, TvDisplayRepository repository, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tvDisplayPage"));
    auto *bar = new VornaAppBar(&l10n::tvDisplayTitle);
    auto *body = new QWidget;
    m_slot = new QVBoxLayout(body);
    m_slot->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = bar, .body = body}));
    if (dealerId.isEmpty()) {
        auto *card = new VornaStateCard({.margin = QMargins(Spacing::s16, Spacing::s16,
                                                            Spacing::s16, Spacing::s16),
                                         .kind = VornaStateKind::permissionDenied,
                                         .title = l10n::noDealerLinked(this)});
        card->setObjectName(QStringLiteral("tvNoDealer"));
        m_slot->addWidget(card, 1, Qt::AlignCenter);
        return;
    }
    m_cubit = std::make_unique<TvDisplayCubit>(std::move(dealerId), std::move(repository));

    m_form = new QWidget;
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(Spacing::s16);
    form->addWidget(new KitText({.key = &l10n::tvDisplayIntro,
                                 .style = TextLook{TextStyleName::mdRegular,
                                                   ColorRole::textSecondary}}));
    m_code = new CusTextForm({.maxLines = 1,
                              .onChanged =
                                  [this](const QString &text) {
                                      // m_code is null until the field has been built, hence the
                                      // check. Should setText report a change in turn, the second
                                      // pass stops here, because filtering a filtered text alters
                                      // nothing.
                                      const QString kept = tvTypedCode(text);
                                      if (m_code && kept != text)
                                          m_code->setText(kept);
                                  },
                              .textColor = ColorRole::textPrimary,
                              .maxLength = kTvCodeMaxLength,
                              .alignment = Qt::AlignHCenter});
    m_code->setObjectName(QStringLiteral("tvCodeField"));
    followLanguage(m_code, [code = m_code] { code->setHint(l10n::tvDisplayCodeHint(code)); });
    form->addWidget(m_code);
    m_connect = new CusButton({.labelKey = &l10n::tvDisplayConnect, .onPressed = [this] { link(); }});
    m_connect->setObjectName(QStringLiteral("tvConnect"));
    form->addWidget(m_connect);

    m_subscription = m_cubit->listen([this](const TvDisplayState &state) {
        // Copied before show overwrites m_shown; otherwise announce would compare the state with
        // itself.
        const TvDisplayState previous = m_shown;
        show(state);
        announce(previous, state);
    });
    // Drawn by hand once, so the loading view is there before the request starts. It needs the
    // form and the button, so it has to follow their creation.
    show(m_cubit->state());
    launch(m_cubit->load());
}

// The listener holds this, so the subscription is dropped before the cubit closes and no late
// state reaches a page being destroyed.
TvDisplayPage::~TvDisplayPage()
{
    m_subscription = {};
    if (m_cubit)
        m_cubit->close();
}

void TvDisplayPage::keyPressEvent(QKeyEvent *event)
{
    const bool submit = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The focus may sit on a widget nested inside the code field, which isAncestorOf covers. Enter
    // pressed elsewhere goes on to QWidget.
    if (submit && m_code && m_code->isAncestorOf(focusWidget())) {
        link();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TvDisplayPage::link()
{
    // linking lasts from the request to the end of the list read after it, so a second press in
    // that whole stretch does nothing.
    if (m_cubit && !m_cubit->state().linking)
        launch(m_cubit->link(m_code->text()));
}

void TvDisplayPage::announce(const TvDisplayState &previous, const TvDisplayState &state)
{
    // Only the step from false to true counts, so the field is emptied and the snack shown once
    // per link. After a refusal the typed code stays for correcting.
    if (state.justLinked && !previous.justLinked) {
        m_code->setText(QString());
        showSnack(this, l10n::tvDisplayLinked(this), SnackType::success);
    } else if (state.linkErrorCode &&
               (state.linkErrorCode != previous.linkErrorCode ||
                state.linkAttempt != previous.linkAttempt)) {
        showSnack(this, messageCode(*state.linkErrorCode, this), SnackType::error);
    }
    if (state.removeErrorCode && state.removeErrorCode != previous.removeErrorCode)
        showSnack(this, messageCode(*state.removeErrorCode, this), SnackType::error);
}

// Replaces the whole body for each state. The list is built even while loading or after an error,
// because buildList is also what gives m_form its new parent.
void TvDisplayPage::show(const TvDisplayState &state)
{
    m_shown = state;
    m_connect->setArgs({.labelKey = &l10n::tvDisplayConnect,
                        .busy = state.linking,
                        .onPressed = [this] { link(); }});
    if (m_body) {
        // A widget deletes its children, so the form has to leave the old body first or the typed
        // code would be lost with it.
        m_form->setParent(nullptr);
        m_body->hide();
        // Deleted later, not at once, because a click inside this very body, such as on retry, can
        // lead here.
        m_body->deleteLater();
    }
    // Loading and error take over the view only while there are no TVs to show; with one card on
    // screen, a reload or its failure leaves the card in place.
    const bool loading = state.loading && state.displays.empty();
    std::optional<QString> error;
    if (!loading && state.errorCode && state.displays.empty())
        error = messageCode(*state.errorCode, this);
    auto *view = new ReadStateView({.loading = loading,
                                    .error = error,
                                    .onRetry = [this] { launch(m_cubit->load()); },
                                    .child = buildList(state)},
                                   m_slot->parentWidget());
    if (error) {
        // Copied because the state is only a reference, while the message is worked out again on a
        // later language change.
        const QString code = *state.errorCode;
        followLanguage(view, [view, code] { view->setError(messageCode(code, view)); });
    }
    m_body = view;
    m_slot->addWidget(view);
}

// Lays out the form, then a refresh error if there is one, then the cards or the text for none,
// all inside a scroll area.
QWidget *TvDisplayPage::buildList(const TvDisplayState &state)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s20, Spacing::s16, kTvBottomGap);
    column->setSpacing(Spacing::s16);
    column->addWidget(m_form);
    if (state.refreshErrorCode) {
        const QString code = *state.refreshErrorCode;
        column->addWidget(new KitText(
            {.key = [code](const QWidget *c) { return messageCode(code, c); },
             .style = TextLook{TextStyleName::smRegular, ColorRole::danger}}));
        // Only reads the list again; the link has already gone through, so the code is not sent
        // twice.
        auto *retry = new VornaTextButton(&l10n::retry, [this] { launch(m_cubit->load()); });
        column->addWidget(retry, 0, Qt::AlignLeft);
    }
    if (state.displays.empty()) {
        column->addWidget(new KitText({.key = &l10n::tvDisplayNone,
                                       .style = TextLook{TextStyleName::mdRegular,
                                                         ColorRole::textSecondary},
                                       .alignment = Qt::AlignHCenter}));
    } else {
        for (const TvDisplayModel &display : state.displays)
            column->addWidget(buildCard(display));
        column->addWidget(new KitText({.key = &l10n::tvDisplayOnePerShop,
                                       .style = TextLook{TextStyleName::xsRegular,
                                                         ColorRole::textSecondary}}));
    }
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the automatic background of its widget on.
    content->setAutoFillBackground(false);
    return scroll;
}

QWidget *TvDisplayPage::buildCard(const TvDisplayModel &display)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("tvCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
    row->setSpacing(Spacing::s12);
    row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("tv")}, kTvIcon, ColorRole::accent), 0,
                   Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    // The texts below are read again after this call, so they capture copies and not the display,
    // which is a reference into a state.
    const TextKey platform = tvPlatformLabel(display.platform);
    const QString name = display.deviceName;
    texts->addWidget(new KitText(
        {.key = [name, platform](const QWidget *c) -> QString {
             // A TV without a name takes its platform label as the title, so the label then stands
             // on both lines.
             return name.isEmpty() ? platform.read(c).value_or(QString()) : name;
         },
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    const std::optional<QDateTime> seen = display.lastSeenAt;
    texts->addWidget(new KitText(
        {.key = [platform, seen](const QWidget *c) -> QString {
             QString line = platform.read(c).value_or(QString());
             // Without a last-seen time the line is the platform alone, with no separator.
             if (seen) {
                 const QString when = formatInKathmandu(*seen, QStringLiteral("MMMd jm"));
                 line += QStringLiteral(" · ") + l10n::tvDisplayLastSeenLbl(c, when);
             }
             return line;
         },
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    row->addLayout(texts, 1);
    auto *remove = new VornaTextButton(&l10n::revokeStaffAction,
                                       [this, display] { launch(confirmRemove(display)); });
    remove->setColors(ColorRole::danger, ColorRole::surface);
    row->addWidget(remove, 0, Qt::AlignVCenter);
    return card;
}

// The display is taken by value because a redraw can delete the card and its button while the
// sheet is still open.
QCoro::Task<void> TvDisplayPage::confirmRemove(TvDisplayModel display)
{
    const Owner owner(this);
    VornaSheetBuilder builder = [this](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .title = l10n::tvDisplayRemoveConfirm(this),
                                             .danger = true},
                                            &sheet);
    };
    const std::optional<bool> yes = co_await owner.call(
        showVornaSheet<bool>(this, builder, {.backgroundColor = ColorRole::transparent}));
    // A sheet that ends without an answer gives no value and counts as a no.
    if (yes.value_or(false))
        co_await owner.call(m_cubit->revoke(display.id));
}

}  // namespace vorna
