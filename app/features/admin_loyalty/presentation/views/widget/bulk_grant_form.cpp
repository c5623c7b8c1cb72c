/*
 * Collects a bulk grant, checks it, asks for confirmation and sends it through the cubit. Input
 * handlers change the members and then call showForm(), which redraws the whole form from those
 * members and the cubit's state. submit() validates and starts confirmAndSend(), which waits first
 * for the sheet and then for the answer. An error or success line stays until edited() clears it
 * on the next input. Flags such as m_busy and m_succeeded must be set before showForm() or
 * showError() runs, since those calls are what bring them to the screen.
 */
#include "bulk_grant_form.h"

#include "customer_search.h"
#include "loyalty_form_parts.h"
#include "merchant_row.h"
#include "signed_amount.h"

#include "features/admin_loyalty/presentation/cubit/admin_loyalty_cubit.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/flow_row.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kBulkMerchantsLoader = 24;

// Gives the text placed in the request's target field. The last case leaves the switch, so the
// function returns a value on every path, and without a default the compiler can warn about a new
// enumerator.
QString bulkTargetName(BulkGrantForm::Target target)
{
    switch (target) {
    case BulkGrantForm::Target::merchant:
        return QStringLiteral("merchant");
    case BulkGrantForm::Target::users:
        return QStringLiteral("users");
    case BulkGrantForm::Target::all:
        break;
    }
    return QStringLiteral("all");
}

// Formats the count when the text is read, not when the key is made, so digits and wording both
// follow the context widget's language at that time.
TextKey bulkCountKey(QString (*text)(const QWidget *, const QString &), qint64 count)
{
    return [text, count](const QWidget *context) {
        return text(context, formatNumberBasedOnLocale(context, count));
    };
}

// The confirmation of a bulk grant: its title, what each recipient gets and one button.
QWidget *bulkConfirmSheet(VornaSheet &sheet, qint64 recipients, bool deduct, qint64 amount,
                          QString note)
{
    auto *body = new VornaSheetBody({});
    body->column()->addWidget(new KitText(
        {.key = bulkCountKey(&l10n::grantBulkConfirmTitle, recipients),
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    // The amount arrives without a sign and the sign is put in front here: 50 with deduct set
    // reads "-50", without it "+50".
    body->column()->addWidget(new KitText(
        {.key = [deduct, amount, note](const QWidget *context) {
             return l10n::grantBulkConfirmBody(
                 context, QString(deduct ? QStringLiteral("-") : QStringLiteral("+")) +
                              formatNumberBasedOnLocale(context, amount),
                 note);
         },
         .style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary}}));
    CusButton *confirm = loyaltySubmitButton();
    // Closing with true is the answer confirmAndSend() waits for; a sheet that closes without it
    // counts as a refusal.
    showLoyaltySubmit(confirm, bulkCountKey(&l10n::grantSubmitBulk, recipients), false,
                      [&sheet] { sheet.closeSheet(true); });
    confirm->setObjectName(QStringLiteral("bulkConfirm"));
    body->actions()->addWidget(confirm);
    return body;
}

}  // namespace

// The callbacks made in this list use members that are built later, or m_amount itself, so they
// may run only once construction is done. m_flashText gets its value from loyaltyFlash(), which is
// why it has no initialiser of its own.
BulkGrantForm::BulkGrantForm(AdminLoyaltyCubit &cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(cubit)
    , m_merchantArea(new QWidget)
    , m_merchantRows(new QVBoxLayout)
    , m_merchantsLoading(new IgnitingFlame(kBulkMerchantsLoader))
    , m_merchantsRetry(new VornaTextButton(QString(), [this] { launch(m_cubit.loadMerchants()); }))
    , m_search(new CustomerSearch(cubit, &l10n::addManualCustomerPh,
                                  [this](const AdminLoyaltyCustomerRow &row) {
                                      edited();
                                      // Customers are told apart by userId, so picking one twice
                                      // keeps a single chip and counts one recipient.
                                      const bool known = std::any_of(
                                          m_picked.begin(), m_picked.end(),
                                          [&row](const AdminLoyaltyCustomerRow &shown) {
                                              return shown.userId == row.userId;
                                          });
                                      if (!known)
                                          m_picked.push_back(row);
                                      showPicked();
                                      showForm();
                                  }))
    , m_pickedRow(new FlowRow(Spacing::s8))
    , m_summary(new KitText({}))
    , m_amount(new SignedAmount(
          [this](bool deduct) {
              edited();
              m_amount->setDeduct(deduct);
          },
          [this] { edited(); }))
    , m_reason(loyaltyTextInput(&l10n::grantReasonPh, [this] { edited(); }))
    , m_error(loyaltyFormError())
    , m_submit(loyaltySubmitButton())
    , m_flash(loyaltyFlash(&m_flashText))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    column->addWidget(loyaltyFieldLabel(&l10n::bulkTargetLbl));
    // The targets wrap onto a second line where one does not hold them (a narrow window, large
    // text).
    auto *chips = new FlowRow(Spacing::s8);
    // The order has to match the Target enum: showForm() checks the chip whose index equals
    // int(m_target), so users, with value 1, must be the second entry.
    const std::pair<Target, TextKey> targets[] = {{Target::merchant, &l10n::bulkByMerchant},
                                                  {Target::users, &l10n::bulkManualList},
                                                  {Target::all, &l10n::allCustomersTabLbl}};
    for (const auto &[target, label] : targets) {
        // The callback holds its own copy of the target, because the array is local to the
        // constructor.
        auto *chip = new CusButton({.labelKey = label,
                                    .variant = CusButtonVariant::toggle,
                                    .onPressed = [this, target = target] {
                                        edited();
                                        selectTarget(target);
                                    }});
        m_chips << chip;
        chips->add(chip);
    }
    column->addWidget(chips);

    auto *merchants = new QVBoxLayout(m_merchantArea);
    merchants->setContentsMargins(0, 0, 0, 0);
    merchants->setSpacing(Spacing::s8);
    merchants->addWidget(m_merchantsLoading, 0, Qt::AlignHCenter);
    merchants->addWidget(m_merchantsRetry, 0, Qt::AlignLeft);
    m_merchantRows->setSpacing(Spacing::s8);
    merchants->addLayout(m_merchantRows);
    column->addWidget(m_merchantArea);
    column->addWidget(m_search);
    column->addWidget(m_pickedRow);
    column->addWidget(m_summary);
    column->addWidget(m_amount);
    column->addWidget(loyaltyFieldLabel(&l10n::grantReasonLbl));
    column->addWidget(m_reason);
    column->addWidget(m_error);
    column->addWidget(m_submit);
    column->addWidget(m_flash);

    // Merchants come first: showForm() then marks the chosen merchant on the rows that were just
    // built, not on the ones they replaced.
    m_subscription = m_cubit.listen([this](const AdminLoyaltyState &) {
        showMerchants();
        showForm();
    });
    showMerchants();
    showForm();
}

// For all customers the number comes with the merchants answer, so it is 0 until that has loaded.
// Hand-picked customers are counted directly, and a merchant brings its own customerCount, or 0
// while none is chosen. submit() refuses a count of 0.
qint64 BulkGrantForm::recipientCount() const
{
    switch (m_target) {
    case Target::all:
        return m_cubit.state().merchants ? m_cubit.state().merchants->allCustomers : 0;
    case Target::users:
        return qint64(m_picked.size());
    case Target::merchant:
        break;
    }
    return m_merchant ? m_merchant->customerCount : 0;
}

// Rows come back in layout order, which is the order of the merchants they were built from. Layout
// items that hold no MerchantRow are skipped.
QList<MerchantRow *> BulkGrantForm::merchantRows() const
{
    QList<MerchantRow *> rows;
    for (int i = 0; i < m_merchantRows->count(); ++i) {
        if (auto *row = qobject_cast<MerchantRow *>(m_merchantRows->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

QList<CusButton *> BulkGrantForm::pickedChips() const
{
    return m_pickedRow->findChildren<CusButton *>(Qt::FindDirectChildrenOnly);
}

std::optional<QString> BulkGrantForm::flash() const
{
    if (!m_succeeded)
        return std::nullopt;
    return m_flashText->text();
}

// Being offline does not lock the fields; showForm() just gives the submit button no action.
void BulkGrantForm::setOnline(bool online)
{
    m_online = online;
    showForm();
}

// The chosen merchant and the picked customers are kept, so going back to an earlier target finds
// its selection again.
void BulkGrantForm::selectTarget(Target target)
{
    m_target = target;
    showForm();
}

// Takes down the success or error line once the user changes something. It returns early when
// neither is showing, which spares a full redraw on each keystroke, and while confirmAndSend() is
// emptying the fields itself.
void BulkGrantForm::edited()
{
    if (m_resetting || (!m_succeeded && !m_hasError))
        return;
    m_succeeded = false;
    showError(std::nullopt);
}

// Shows the error, or hides the line when there is none, and then redraws the form. Callers rely
// on that redraw, so they set m_busy and m_succeeded before calling.
void BulkGrantForm::showError(std::optional<TextKey> error)
{
    m_hasError = error.has_value();
    if (error)
        m_error->setArgs({.key = *error, .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
    m_error->setVisible(m_hasError);
    showForm();
}

// Shows the flame while there is neither an answer nor an error, and the retry button, labelled
// with the error's message, when there is only an error. Merchants already loaded stay on screen
// even if a later error arrives.
void BulkGrantForm::showMerchants()
{
    const AdminLoyaltyState &state = m_cubit.state();
    m_merchantsLoading->setVisible(!state.merchants && !state.merchantsError);
    m_merchantsRetry->setVisible(!state.merchants && state.merchantsError);
    if (state.merchantsError) {
        const QString code = *state.merchantsError;
        m_merchantsRetry->setLabel(messageCode(code, this));
    }
    // The listener runs on state changes that have nothing to do with merchants too, such as more
    // history arriving. Comparing with the last list shown avoids rebuilding the rows each time.
    if (state.merchants == m_shownMerchants)
        return;
    m_shownMerchants = state.merchants;
    retireLayoutItems(m_merchantRows);
    if (!state.merchants)
        return;
    for (const AdminLoyaltyMerchantRow &merchant : state.merchants->items) {
        // The handler keeps a copy of the merchant, as the loop variable refers into the cubit's
        // state, which can be replaced before the tap.
        m_merchantRows->addWidget(new MerchantRow(merchant.name, merchant.customerCount, [this, merchant] {
            edited();
            m_merchant = merchant;
            showForm();
        }));
    }
}

// Rebuilds the chips from m_picked in a new row. Visibility is not settled here: callers go on to
// showForm(), directly or through showError().
void BulkGrantForm::showPicked()
{
    // This can run inside the tap handler of one of these chips, so they are deleted later;
    // deleting at once would destroy a button in the middle of its own callback.
    for (CusButton *chip : pickedChips()) {
        chip->hide();
        chip->deleteLater();
    }
    // FlowRow keeps its children in order; a fresh set of chips replaces the old.
    auto *fresh = new FlowRow(Spacing::s8);
    for (const AdminLoyaltyCustomerRow &row : m_picked) {
        // Copied for the handler, which removes the matching entry from m_picked, the vector that
        // row refers into.
        const QString userId = row.userId;
        fresh->add(new CusButton({.label = row.label(),
                                  .glyph = VornaIcon{QStringLiteral("close")},
                                  .variant = CusButtonVariant::chipAction,
                                  .onPressed = [this, userId] {
                                      edited();
                                      std::erase_if(m_picked, [&userId](const AdminLoyaltyCustomerRow &shown) {
                                          return shown.userId == userId;
                                      });
                                      showPicked();
                                      showForm();
                                  }}));
    }
    // replaceWidget() hands back the old layout item, which the caller owns, but leaves the old
    // widget alive. The item is deleted here and the widget is hidden and deleted later.
    delete layout()->replaceWidget(m_pickedRow, fresh);
    m_pickedRow->hide();
    m_pickedRow->deleteLater();
    m_pickedRow = fresh;
}

// Redraws everything that depends on the target, the selection, the flags and the cubit's state.
// It only reads those, so it can be called again at no cost to the user's input.
void BulkGrantForm::showForm()
{
    for (int i = 0; i < m_chips.size(); ++i) {
        CusButton *chip = m_chips[i];
        CusButton::Args args = chip->args();
        args.checked = int(m_target) == i;
        chip->setArgs(std::move(args));
    }
    m_merchantArea->setVisible(m_target == Target::merchant);
    // The row at an index stands for the merchant at the same index in the state, with the bound
    // checked in case the lists differ in length. The match is by dealerId, so a choice survives a
    // reload that changes the order or the counts.
    for (MerchantRow *row : merchantRows()) {
        const int index = m_merchantRows->indexOf(row);
        const bool chosen = m_merchant && m_cubit.state().merchants &&
                            index < int(m_cubit.state().merchants->items.size()) &&
                            m_cubit.state().merchants->items[size_t(index)].dealerId == m_merchant->dealerId;
        row->setChosen(chosen);
    }
    m_search->setVisible(m_target == Target::users);
    m_pickedRow->setVisible(m_target == Target::users && !m_picked.empty());
    const qint64 count = recipientCount();
    TextKey summary;
    if (m_target == Target::all)
        summary = bulkCountKey(&l10n::bulkRecipientsAll, count);
    else if (m_target == Target::users)
        summary = bulkCountKey(&l10n::bulkRecipientsManual, count);
    else if (!m_merchant)
        summary = &l10n::selectMerchantPh;
    else
        summary = [count, name = m_merchant->name](const QWidget *context) {
            return l10n::bulkRecipientsMerchant(context, formatNumberBasedOnLocale(context, count), name);
        };
    m_summary->setArgs({.key = summary,
                        .style = TextLook{TextStyleName::smSemibold,
                                          count > 0 ? ColorRole::accent : ColorRole::textMuted}});
    // The part about skipped customers is added only above zero: with 3 skipped the line gets " ·
    // " and that count, with 0 or no figure it stays plain.
    m_flashText->setArgs({.key = [skipped = m_skipped](const QWidget *context) -> QString {
                              QString text = l10n::grantFlashBulk(context);
                              if (skipped && *skipped > 0)
                                  text += QStringLiteral(" · ") +
                                          l10n::grantSkippedCount(
                                              context, formatNumberBasedOnLocale(context, *skipped));
                              return text;
                          },
                          .style = TextLook{TextStyleName::smSemibold, ColorRole::accent},
                          .alignment = Qt::AlignCenter});
    m_flash->setVisible(m_succeeded);
    // The button gets the recipient count for its label and, while offline, an empty action.
    showLoyaltySubmit(m_submit, bulkCountKey(&l10n::grantSubmitBulk, count), m_busy,
                      m_online ? std::function<void()>([this] { submit(); }) : nullptr);
}

// Checks recipients, then amount, then reason, and reports the first failure only. A press while a
// grant is being sent does nothing.
void BulkGrantForm::submit()
{
    if (m_busy)
        return;
    const qint64 recipients = recipientCount();
    bool parsed = false;
    // Empty text, "12.5" and numbers too large for 64 bits all leave parsed false. "-5" does parse
    // but is refused below, because the sign comes from the deduct switch: 50 with deduct on is
    // sent as -50.
    const qint64 amount = m_amount->amount()->text().trimmed().toLongLong(&parsed);
    const QString note = m_reason->text().trimmed();
    std::optional<TextKey> failed;
    if (recipients == 0)
        failed = TextKey(&l10n::grantErrTarget);
    else if (!parsed || amount <= 0)
        failed = TextKey(&l10n::grantErrAmount);
    else if (note.isEmpty())
        failed = TextKey(&l10n::grantErrReason);
    if (failed) {
        m_succeeded = false;
        showError(failed);
        return;
    }
    launch(confirmAndSend(m_amount->deduct() ? -amount : amount, note, recipients));
}

// Waits for the confirmation, sends the grant and shows the outcome. The parameters are taken by
// value because the coroutine goes on after submit() has returned and its locals are gone.
QCoro::Task<void> BulkGrantForm::confirmAndSend(qint64 points, QString note, qint64 recipients)
{
    const Owner owner(this);
    const VornaSheetOptions options{.showDragHandle = true, .useRootNavigator = true};
    const bool deduct = points < 0;
    const qint64 amount = deduct ? -points : points;
    const VornaSheetBuilder body = [recipients, deduct, amount, note](VornaSheet &sheet) {
        return bulkConfirmSheet(sheet, recipients, deduct, amount, note);
    };
    const std::optional<bool> confirmed = co_await owner.call(showVornaSheet<bool>(this, body, options));
    // No answer counts as no. m_busy is tested again because it is not set while the sheet is
    // open, so another grant may have started in the meantime.
    if (!confirmed.value_or(false) || m_busy)
        co_return;
    AdminOpsRepository::LoyaltyBulkAdjust adjust{.target = bulkTargetName(m_target),
                                                 .points = points,
                                                 .note = note};
    // A merchant grant carries dealerId and a hand-picked one carries userIds; a grant to all
    // customers carries neither.
    if (m_target == Target::merchant && m_merchant)
        adjust.dealerId = m_merchant->dealerId;
    if (m_target == Target::users) {
        QStringList ids;
        for (const AdminLoyaltyCustomerRow &row : m_picked)
            ids << row.userId;
        adjust.userIds = ids;
    }
    // Set before showError(), whose redraw then shows the button as busy.
    m_busy = true;
    showError(std::nullopt);
    const AdminLoyaltyGrantOutcome outcome = co_await owner.call(m_cubit.grantBulk(std::move(adjust)));
    if (outcome.busy)
        co_return;
    m_busy = false;
    // A refused grant leaves the merchant, customers, amount and reason in place, so the user can
    // press again without retyping.
    if (!outcome.written) {
        const QString code = outcome.code;
        showError(TextKey([code](const QWidget *context) { return messageCode(code, context); }));
        co_return;
    }
    // Setting the fields below can call edited(), which must not mistake this clearing for user
    // input. The chosen target is kept.
    m_resetting = true;
    m_merchant.reset();
    m_picked.clear();
    showPicked();
    m_amount->setDeduct(false);
    m_amount->amount()->setText(QString());
    m_reason->setText(QString());
    m_resetting = false;
    m_skipped = outcome.bulk ? std::optional(outcome.bulk->skipped) : std::nullopt;
    // Set before showError(), which hides the error line and, through showForm(), brings up the
    // success line with the skipped count stored above.
    m_succeeded = true;
    showError(std::nullopt);
}

}  // namespace vorna
