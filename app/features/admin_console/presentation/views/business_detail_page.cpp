/*
 * Lays out one merchant's summary from its cubit's state and runs the confirmed change of its
 * status. Each state change reaches follow(), which clears the rows, resets the pointers to the
 * widgets that were in them, and hands loaded data to showSummary(). The status button starts
 * changeStatus(), which asks, writes through the cubit and speaks up only on failure. It touches
 * no rows itself, so what is on screen changes only through follow().
 */
#include "business_detail_page.h"

#include "features/admin_console/api/admin_console_routes.h"
#include "features/admin_console/api/dealer_setup_message.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/kit_glyph.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Pairs a caption with a value widget made by the caller, which can so keep its own pointer to the
// value. The upper-casing happens inside the key function, so it applies to whatever text the
// label gives each time it is read; a label without text gives an empty caption.
QWidget *detailStat(TextKey label, KitText *value)
{
    auto *card = new AdminCard;
    KitText *caption = new KitText({.key = [label](const QWidget *c) -> QString { return label.read(c).value_or(QString()).toUpper(); },
                                    .style = TextLook{TextStyleName::xsSemibold, ColorRole::textMuted}});
    card->column()->addWidget(caption);
    card->column()->addWidget(value);
    return card;
}

QWidget *shortcutTile(TextKey label, const char *icon, std::function<void()> open)
{
    auto *tile = new AdminCard(std::move(open));
    tile->column()->addWidget(new KitGlyph({QString::fromLatin1(icon), true}, IconSize::s20, ColorRole::primaryOnSurface),
                              0, Qt::AlignHCenter);
    tile->column()->addWidget(new KitText({.key = label,
                                           .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary},
                                           .alignment = Qt::AlignHCenter,
                                           .maxLines = 2}));
    // The tap name is a plain string, unlike the visible text, which keeps its key. It is
    // therefore set through followLanguage, so that the spoken name and the drawn one stay in the
    // same language.
    followLanguage(tile, [tile, label] { tile->setTapName(label.read(tile).value_or(QString())); });
    return tile;
}

}  // namespace

// No empty icon or title is given, because follow() never reports this page as empty. As the
// callbacks use m_cubit, which is set after the base, they may only run once construction is past
// it.
BusinessDetailPage::BusinessDetailPage(std::unique_ptr<BusinessDetailCubit> cubit, QWidget *parent)
    : AdminReadPage({.title = &l10n::businessLabel,
                     .load = [this] { m_cubit->load(); },
                     .refresh = [this] { return m_cubit->reload(true); }},
                    parent)
    , m_cubit(std::move(cubit))
{
    m_subscription = m_cubit->listen([this](const auto &) { follow(); });
    follow();
}

BusinessDetailPage::~BusinessDetailPage()
{
    // Unsubscribes first: follow() would otherwise be open to a call from close() while the page
    // is coming apart.
    m_subscription = {};
    m_cubit->close();
}

void BusinessDetailPage::follow()
{
    const BusinessDetailCubit::State &state = m_cubit->state();
    clearRows();
    // These point at widgets among the rows just cleared. Resetting them before the early returns
    // keeps the accessors null while loading and after an error, instead of leaving them on
    // removed widgets.
    m_statusButton = nullptr;
    m_totalCylinders = nullptr;
    m_totalDue = nullptr;
    if (state.isLoading())
        return showLoading();
    if (!state.isLoaded())
        return showError(state.errorCode);
    showSummary(state.value);
    // False even without accounts: the head, totals and shortcuts are there in any case, and
    // showSummary() puts its own notice in place of the account list.
    showRows(false);
}

void BusinessDetailPage::showSummary(const BusinessDetailData &data)
{
    const AdminDealerDetail &detail = data.detail;
    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::s8);
    head->addWidget(adminPlainText(detail.displayName, TextStyleName::xlSemibold, ColorRole::textPrimary), 1);
    // The chip shows the status word as the data holds it, in every language. The copy lets its
    // key function outlive data.
    const QString status = detail.status;
    head->addWidget(new AdminChip([status](const QWidget *) { return status; },
                                  detail.isActive() ? ChipTone::accent : ChipTone::danger),
                    0, Qt::AlignTop);
    rows()->addLayout(head);
    rows()->addWidget(adminPlainText(detail.code, TextStyleName::xsRegular, ColorRole::textMuted));
    // Three cases: an active merchant gets the suspend button in the danger colour, a deleted one
    // gets no button and m_statusButton stays null, and any other status gets reactivate.
    if (!detail.isDeleted()) {
        // Fixed when the button is drawn and captured by value, so that the label, the colours and
        // the action always agree on the direction.
        const bool suspend = detail.isActive();
        m_statusButton = new CusButton(
            {.labelKey = suspend ? TextKey(&l10n::businessSuspendAction) : TextKey(&l10n::businessReactivateAction),
             .outlined = true,
             .onPressed = [this, suspend] { launch(changeStatus(suspend)); },
             .textColor = suspend ? ColorRole::danger : ColorRole::primaryOnSurface,
             .borderColor = suspend ? ColorRole::danger : ColorRole::primaryOnSurface});
        rows()->addWidget(m_statusButton);
    }
    m_totalCylinders = adminPlainText(QString::number(data.cylindersOut()), TextStyleName::lgSemibold,
                                      ColorRole::textPrimary);
    // Kept as a number and formatted inside the key function, so the amount can be written anew
    // for the widget's current locale. The conversion to double is exact up to 2^53, about nine
    // quadrillion.
    const qint64 due = data.outstanding();
    // Named because the label and keepWordsFitting() must get the same text and style; a change to
    // only one would measure something other than what is drawn.
    const KitText::Args dueArgs{.key = [due](const QWidget *c) { return npr(c, double(due)); },
                                .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}};
    m_totalDue = new KitText(dueArgs);
    // An amount too wide for its half of the row is drawn smaller rather than cut.
    keepWordsFitting(m_totalDue, dueArgs, 0.5);
    auto *stats = new QHBoxLayout;
    stats->setSpacing(Spacing::s8);
    stats->addWidget(detailStat(&l10n::businessTotalCyl, m_totalCylinders), 1);
    stats->addWidget(detailStat(&l10n::businessTotalDue, m_totalDue), 1);
    rows()->addLayout(stats);

    // Taken by value into the shortcut actions, which run long after this method has returned.
    const QString dealerId = m_cubit->dealerId();
    auto *shortcuts = new QHBoxLayout;
    shortcuts->setSpacing(Spacing::s8);
    shortcuts->addWidget(shortcutTile(&l10n::businessDetailStock, "inventory_2", [this, dealerId] {
        launch(VornaNavigator::of(this)->push(kAdminStockRoute, std::optional<QString>(dealerId)));
    }), 1);
    shortcuts->addWidget(shortcutTile(&l10n::adminDealerServiceAreaHeader, "map", [this, dealerId] {
        launch(VornaNavigator::of(this)->push(kAdminAreaRoute, std::optional<QString>(dealerId)));
    }), 1);
    shortcuts->addWidget(shortcutTile(&l10n::businessDetailRoster, "groups", [this, dealerId] {
        launch(VornaNavigator::of(this)->push(kAdminRosterRoute, std::optional<QString>(dealerId)));
    }), 1);
    rows()->addLayout(shortcuts);

    rows()->addWidget(adminText(&l10n::ledgerTitle, TextStyleName::smSemibold, ColorRole::textMuted));
    if (data.accounts.empty()) {
        rows()->addWidget(new KeyedEmptyData(
            {.icon = {QStringLiteral("receipt_long"), true}, .title = &l10n::businessDetailEmpty}));
    }
    for (const CreditAccountModel &account : data.accounts) {
        auto *card = new AdminCard;
        auto *lead = new QWidget;
        auto *texts = new QVBoxLayout(lead);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(Spacing::s2);
        texts->addWidget(adminPlainText(account.name, TextStyleName::mdSemibold, ColorRole::textPrimary));
        KitText *phone = adminPlainText(account.contactPhone, TextStyleName::smRegular, ColorRole::textSecondary);
        texts->addWidget(phone);
        // Anything below 1 is shown as zero in the muted colour: a balance of -250 reads as 0,
        // while 250 reads as 250 in the primary colour. The single amount can therefore differ
        // from what the account holds.
        const qint64 owed = account.balance >= 1 ? account.balance : 0;
        // The function holds its own copy of owed, since account belongs to the cubit's state and
        // may go with the next reload.
        auto *amount = new KitText({.key = [owed](const QWidget *c) { return npr(c, double(owed)); },
                                    .style = TextLook{TextStyleName::mdSemibold,
                                                      owed >= 1 ? ColorRole::primaryOnSurface : ColorRole::textMuted}});
        // The phone number stays whole: the amount goes under it where both do not fit.
        card->column()->addWidget(
            new FitRow({.lead = lead, .trail = amount, .whole = {phone}, .spacing = Spacing::s8}));
        rows()->addWidget(card);
    }
}

// Goes through two waits, the confirmation and the write. suspend comes from the button as drawn
// and is not compared again with the state after the answer, so the write follows what the user
// was asked.
QCoro::Task<void> BusinessDetailPage::changeStatus(bool suspend)
{
    // What follows each wait uses this page, which can be closed in the meantime. Both tasks are
    // therefore awaited through this owner rather than directly.
    const Owner owner(this);
    // The texts are read once, as plain strings, so an open sheet keeps the language it was opened
    // in.
    const AdminConfirm confirm{
        .title = suspend ? l10n::adminDealerSuspendConfirmTitle(this) : l10n::businessReactivateConfirmTitle(this),
        .message = suspend ? l10n::businessSuspendConfirmBody(this) : l10n::businessReactivateConfirmBody(this),
        .yesText = suspend ? l10n::businessSuspendAction(this) : l10n::businessReactivateAction(this),
        .danger = suspend};
    QCoro::Task<bool> asking = askAdminConfirm(this, confirm);
    const bool yes = co_await owner.call(std::move(asking));
    if (!yes)
        co_return;
    QCoro::Task<WriteResult<bool>> changing = suspend ? m_cubit->suspend() : m_cubit->reactivate();
    const WriteResult<bool> result = co_await owner.call(std::move(changing));
    // A write turned away as busy ends as quietly as a successful one; only the remaining ends get
    // a message.
    if (result.end == WriteEnd::busy || result.written())
        co_return;
    std::optional<QString> missing;
    // Only a refusal that carries an error can name missing setup. If setupIncompleteMessage()
    // finds nothing, or the failure is of another kind, missing stays empty and the general text
    // for the result's code is shown.
    if (result.error && result.end == WriteEnd::refused)
        missing = setupIncompleteMessage(this, *result.error);
    showSnack(this, missing ? *missing : messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
