/*
 * Lets an administrator write an email, test it, send it to an audience and follow earlier
 * campaigns. The cubit holds the loaded document and showDocument() redraws from it on new states,
 * on a change of language and when a chip is pressed; the chosen audience is kept by the page
 * itself. send() serves both buttons: it checks the message, asks for confirmation unless it is a
 * test, and then hands it to the cubit. The cubit polls only while the page is shown.
 */
#include "admin_email_campaigns_page.h"

#include "widget/admin_content_form.h"

#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/button_pair.h"
#include "core/frame/flow_row.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QLocale>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Any key other than the two tested reads as everyone, an unknown one included.
QString audienceLabel(const QWidget *context, const QString &audience)
{
    if (audience == QLatin1String("customers"))
        return l10n::emailAudienceCustomers(context);
    if (audience == QLatin1String("merchants"))
        return l10n::emailAudienceMerchants(context);
    return l10n::emailAudienceEveryone(context);
}

}  // namespace

// Joins audience, status and time with middle dots. A status that is neither "sent" nor "failed"
// reads as still sending. A sent campaign with 40 of 50 delivered passes 40 and then 50 to the
// status text, both formatted for the locale.
QString AdminEmailCampaignsPage::campaignLine(const QWidget *context,
                                              const AdminEmailCampaign &campaign)
{
    QString status;
    if (campaign.status == QLatin1String("sent"))
        status = l10n::emailCampaignSentCount(context,
                                              formatNumberBasedOnLocale(context, campaign.sent),
                                              formatNumberBasedOnLocale(context, campaign.recipients));
    else if (campaign.status == QLatin1String("failed"))
        status = l10n::emailCampaignFailed(context);
    else
        status = l10n::emailCampaignSending(context);
    QString line = audienceLabel(context, campaign.audience) + u" · " + status;
    // A campaign without a creation time simply ends after its status. The month name is English
    // in every app language, and the time is converted to the local zone, as in "3 May, 14:05".
    if (campaign.createdAt)
        line += u" · " + QLocale(QLocale::English).toString(campaign.createdAt->toLocalTime(),
                                                           QStringLiteral("d MMM, HH:mm"));
    return line;
}

AdminEmailCampaignsPage::AdminEmailCampaignsPage(std::unique_ptr<AdminEmailCampaignsCubit> cubit,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_content(new QWidget)
    , m_history(new QVBoxLayout)
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::emailCampaignsTitle), this);
    m_content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(
        new KitText({.key = &l10n::emailCampaignsSub,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_noticeBox = new RoundedPanel(
        {.radius = 10, .fill = [](const VornaTheme &t) { return t.primaryTint; }});
    auto *noticeColumn = new QVBoxLayout(m_noticeBox);
    noticeColumn->setContentsMargins(Spacing::s12, Spacing::s10, Spacing::s12, Spacing::s10);
    m_notice = new KitText({.key = &l10n::emailProviderNotReady,
                            .style = TextLook{TextStyleName::smRegular, ColorRole::onPrimaryTint}});
    noticeColumn->addWidget(m_notice);
    m_noticeBox->hide();
    column->addWidget(m_noticeBox);

    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s12);
    // Editing a field takes away the last error. setError() uses m_error, which is created further
    // down, so nothing may trigger this before then.
    const auto clearError = [this](const QString &) { setError(QString()); };
    m_subject = adminContentField(&l10n::emailCampaignSubjectLbl, KeyboardType::text, 1, clearError);
    m_body = adminContentField(&l10n::emailCampaignBodyLbl, KeyboardType::multiline, 6, clearError);
    m_buttonLabel =
        adminContentField(&l10n::emailCampaignButtonLabelLbl, KeyboardType::text, 1, clearError);
    m_buttonUrl =
        adminContentField(&l10n::emailCampaignButtonUrlLbl, KeyboardType::text, 1, clearError);
    for (CusTextForm *field : {m_subject, m_body, m_buttonLabel, m_buttonUrl})
        card->addWidget(field);
    card->addWidget(new SectionLabel(TextKey([](const QWidget *c) {
        return l10n::emailCampaignAudienceLbl(c).toUpper();
    })));
    auto *chips = new FlowRow(Spacing::s8);
    // The chips are made in the order of adminEmailAudiences(), and showDocument() pairs them with
    // that list by index. Both must keep using the same list. The labels start empty because the
    // counts come with the document.
    for (const QString &audience : adminEmailAudiences()) {
        // The chip's own on/off value is ignored: a press always selects its audience, and
        // showDocument() sets all chips again. Pressing the selected chip therefore leaves it
        // selected, and exactly one audience stays chosen.
        auto *chip = new CusFilterChip(QString(), audience == m_audience, [this, audience](bool) {
            m_audience = audience;
            showDocument();
        });
        chips->add(chip);
        m_chips.push_back(chip);
    }
    card->addWidget(chips);
    card->addWidget(
        new KitText({.key = &l10n::emailCampaignOptInNote,
                     .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    m_error = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    m_error->hide();
    card->addWidget(m_error);
    m_test = new CusButton({.labelKey = &l10n::emailCampaignTestBtn,
                            .outlined = true,
                            .onPressed = [this] { launch(send(true)); }});
    // The label is a function, so the number in it is taken from chosenReach() when the text is
    // made and can follow the chosen audience.
    m_send = new CusButton(
        {.labelKey = [this](const QWidget *c) {
             return l10n::emailCampaignSendBtn(c, formatNumberBasedOnLocale(c, chosenReach()));
         },
         .onPressed = [this] { launch(send(false)); }});
    card->addWidget(new ButtonPair(m_test, m_send));
    column->addWidget(card);

    column->addWidget(new SectionLabel(TextKey(&l10n::emailCampaignHistoryTitle)));
    m_history->setSpacing(Spacing::s8);
    column->addLayout(m_history);
    column->addStretch(1);
    // The state view wraps the form as well as the history, so before the first document the whole
    // page body is loading or in error.
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(m_content),
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_state}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Chip labels and history lines are stored as finished strings, so a new language means
    // building them again.
    followLanguage(m_content, [this] { showDocument(); });
    m_subscription = m_cubit->listen([this](const AdminEmailCampaignsState &) { showDocument(); });
    showDocument();
}

AdminEmailCampaignsPage::~AdminEmailCampaignsPage()
{
    // Dropping the subscription first keeps the two calls below from leading back into
    // showDocument() on a page being destroyed.
    m_subscription = {};
    m_cubit->setPolling(false);
    m_cubit->close();
}

// Polling is tied to visibility: it starts here, stops in hideEvent(), and is stopped once more by
// the destructor.
void AdminEmailCampaignsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_cubit->setPolling(true);
}

void AdminEmailCampaignsPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_cubit->setPolling(false);
}

QCoro::Task<void> AdminEmailCampaignsPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload());
}

// Gives 0 until a document is loaded. showDocument() also takes 0 as a reason to disable the send
// button.
qint64 AdminEmailCampaignsPage::chosenReach() const
{
    const AdminEmailCampaignsState &state = m_cubit->state();
    return state.document ? state.document->reachOf(m_audience) : 0;
}

// An empty text clears the message and hides its line, so it takes no room in the card.
void AdminEmailCampaignsPage::setError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

// Safe to call again at any time, as it sets each widget from the state and does not build on the
// previous picture. Text typed into the form is left alone, which matters because polling can
// bring a new state while someone is writing.
void AdminEmailCampaignsPage::showDocument()
{
    const AdminEmailCampaignsState &state = m_cubit->state();
    const bool hasDocument = state.document.has_value();
    // Loading and errors show only while there is no document. Once one has arrived, a slow or
    // failed reload keeps it on screen.
    m_state->setLoading(state.loading && !hasDocument);
    m_state->setError(!hasDocument && !state.loadError.isEmpty()
                          ? std::optional<QString>(messageCode(state.loadError, this))
                          : std::nullopt);
    m_content->setVisible(hasDocument);
    if (!hasDocument)
        return;
    const AdminEmailCampaignsModel &document = *state.document;
    m_noticeBox->setVisible(!document.providerReady);
    const std::vector<QString> &audiences = adminEmailAudiences();
    // Index i stands for the same audience in both lists, as the constructor filled m_chips from
    // this one.
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        const QString &audience = audiences[i];
        m_chips[i]->setLabel(audienceLabel(this, audience) + u" · "
                             + formatNumberBasedOnLocale(this, document.reachOf(audience)));
        m_chips[i]->setValue(audience == m_audience);
    }
    // While a message is being sent both buttons are disabled, and the send button also shows as
    // busy. A provider that is not ready, or a reach of 0, stops only the real send; the test
    // button stays usable.
    CusButton::Args test = m_test->args();
    test.disabled = state.sending;
    m_test->setArgs(std::move(test));
    CusButton::Args send = m_send->args();
    send.busy = state.sending;
    send.disabled = state.sending || !document.providerReady || chosenReach() == 0;
    m_send->setArgs(std::move(send));
    // The history is rebuilt from nothing. takeAt() gives up the layout item, which must be
    // deleted here, but that does not delete its widget. The row is deleted later by the event
    // loop, so it is hidden now to keep it from showing among the new rows.
    while (QLayoutItem *item = m_history->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    if (document.items.empty()) {
        m_history->addWidget(
            new KitText({.key = &l10n::emailCampaignHistoryEmpty,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
        return;
    }
    for (const AdminEmailCampaign &campaign : document.items) {
        auto *row = new VornaCard(VornaCard::Direction::column, Spacing::s12);
        row->boxLayout()->setSpacing(Spacing::s4);
        row->addWidget(new KitText(
            {.text = campaign.subject,
             .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
        row->addWidget(new KitText(
            {.text = campaignLine(this, campaign),
             .style = TextLook{TextStyleName::xsRegular, campaign.status == QLatin1String("failed")
                                                             ? ColorRole::danger
                                                             : ColorRole::textSecondary}}));
        m_history->addWidget(row);
    }
}

QCoro::Task<void> AdminEmailCampaignsPage::send(bool test)
{
    const Owner owner(this);
    // The message is fixed before the confirmation is asked, so a field or audience changed while
    // waiting does not alter what is sent.
    AdminEmailMessage message{.subject = m_subject->text().trimmed(),
                              .body = m_body->text().trimmed(),
                              .audience = m_audience,
                              .buttonLabel = m_buttonLabel->text().trimmed(),
                              .buttonUrl = m_buttonUrl->text().trimmed(),
                              .test = test};
    // The check comes before the sheet and applies to tests too. A refusal is a message code,
    // shown in the card, and nothing reaches the cubit.
    if (const std::optional<QString> refusal = adminEmailRefusal(message)) {
        setError(messageCode(*refusal, this));
        co_return;
    }
    if (!test) {
        const QString count = formatNumberBasedOnLocale(this, chosenReach());
        // The count is copied, so the title and the button of the sheet name the same number even
        // if polling brings a new reach while it is open.
        VornaSheetBuilder builder = [this, count](VornaSheet &sheet) {
            return new DailogueYesNoBottomSheet(
                {.onYes = [&sheet] { sheet.closeSheet(true); },
                 .yesText = l10n::emailCampaignSendBtn(this, count),
                 .noText = l10n::cancel(this),
                 .title = l10n::emailCampaignConfirmTitle(this, count),
                 .message = l10n::emailCampaignConfirmBody(this),
                 .icon = VornaIcon{QStringLiteral("mail_outline")}},
                &sheet);
        };
        const VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                                        .showDragHandle = true,
                                        .useRootNavigator = true};
        QCoro::Task<std::optional<bool>> asking = showVornaSheet<bool>(this, builder, options);
        const std::optional<bool> yes = co_await owner.call(std::move(asking));
        // Only a clear yes goes on. A sheet that closes without an answer gives no value, which
        // counts as no.
        if (!yes.value_or(false))
            co_return;
    }
    setError(QString());
    QCoro::Task<WriteResult<bool>> sending = m_cubit->send(std::move(message));
    const WriteResult<bool> result = co_await owner.call(std::move(sending));
    // Busy ends quietly and leaves the form as it is.
    if (result.end == WriteEnd::busy)
        co_return;
    // The fields keep their text after a failure, so the message can be corrected or sent again.
    if (!result.written()) {
        setError(messageCode(result.code(), this));
        co_return;
    }
    // A successful test returns before the fields are cleared, so the message just tested can then
    // be sent for real.
    if (test) {
        showSnack(this, l10n::emailCampaignTestSent(this), SnackType::success);
        co_return;
    }
    // A send that is found to be done already is a success as well; only the wording differs.
    showSnack(this,
              result.end == WriteEnd::foundDone ? l10n::adminEmailFoundSent(this)
                                                : l10n::emailCampaignQueued(this),
              SnackType::success);
    // Clears the four texts but not m_audience, so the next message starts with the same audience.
    for (CusTextForm *field : {m_subject, m_body, m_buttonLabel, m_buttonUrl})
        field->setText(QString());
    setError(QString());
}

}  // namespace vorna
