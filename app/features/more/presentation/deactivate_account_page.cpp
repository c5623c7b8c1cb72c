/*
 * Tells the user what ending a membership costs and then ends it. load reads the account and picks
 * the membership to end, showButton turns that and the state of the write into the look of the
 * confirm button, and confirm sends the write through m_intent. The write can be settled by
 * reading the account back, so a lost reply need not count as a failure. On success the active
 * role is updated and the root navigator leaves for the customer orders.
 */
#include "deactivate_account_page.h"

#include "features/auth/api/me_repository.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/layout/vorna_content_width.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kDeactivatePadding = 16;
constexpr int kDeactivateButtonHeight = 52;
constexpr int kDeactivateIconSize = 18;

// POST "/me/memberships/:membershipId/deactivate". A lost answer is settled by reading the
// account back: the membership is gone once the server took it.
struct MembershipDeactivation final
{
    using Value = bool;
    // The write's own copy of the id, so sending and reading back keep to one membership whatever
    // the page does with its own field.
    QString membershipId;

    QString figures() const { return membershipId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        // The reply itself is not used: getting past this line is the success.
        co_await MeRepository().deactivateMembership(membershipId);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const MeResponseModel me = co_await MeRepository().getMe();
        // Still being listed does not prove a refusal, so that case gives an empty answer and not
        // false. With a write for m1, an account listing only m2 gives true, while one listing m1
        // and m2 gives nullopt.
        const bool kept = std::ranges::any_of(me.memberships, [this](const MembershipModel &m) {
            return m.membershipId == membershipId;
        });
        co_return kept ? std::nullopt : std::optional(true);
    }
};

// Returns a row without a parent, so the caller must add it to a layout. The stretch of 1 gives
// the text the spare width, and the top alignment keeps the icon beside the first line of a longer
// text.
QWidget *lostLine(TextKey text)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::s8);
    line->addWidget(new KitGlyph({QStringLiteral("close")}, kDeactivateIconSize,
                                 ColorRole::textSecondary),
                    0, Qt::AlignTop);
    line->addWidget(
        new KitText({.key = text, .style = TextLook{TextStyleName::smRegular,
                                                     ColorRole::textPrimary}}),
        1);
    return row;
}

}  // namespace

DeactivateAccountPage::DeactivateAccountPage(QWidget *parent)
    : QWidget(parent)
{
    const ActiveRole *role = ProviderScope::find<ActiveRole>(parent);
    // Without a role in scope the merchant wording is used. The flag picks the body, the list of
    // losses and the title together, so a new kind of user needs an entry in each of the three.
    const bool agent = role && role->userType() == UserType::member;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kDeactivatePadding, kDeactivatePadding, kDeactivatePadding,
                               kDeactivatePadding * 2);
    column->setSpacing(Spacing::s16);
    auto *bodyCard = new VornaCard(VornaCard::Direction::column, kDeactivatePadding);
    bodyCard->boxLayout()->addWidget(new KitText(
        {.key = agent ? TextKey(&l10n::deactivateAgentBody) : TextKey(&l10n::deactivateMerchantBody),
         .style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}}));
    column->addWidget(bodyCard);
    auto *lostCard = new VornaCard(VornaCard::Direction::column, kDeactivatePadding);
    lostCard->boxLayout()->setSpacing(Spacing::s8);
    // The key is a function here because the upper-casing has to be applied to the translated
    // text.
    lostCard->boxLayout()->addWidget(new KitText(
        {.key = [](const QWidget *c) { return l10n::deactivateGoneTitle(c).toUpper(); },
         .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary}}));
    // These lines are wording alone: changing them does not change what the write ends on the
    // server.
    const std::vector<TextKey> lost =
        agent ? std::vector<TextKey>{&l10n::deactivateAgentGoneJobs,
                                     &l10n::deactivateAgentGoneEarnings,
                                     &l10n::deactivateAgentGoneEmployerLink,
                                     &l10n::deactivateAgentGoneDashboard}
              : std::vector<TextKey>{&l10n::deactivateMerchantGoneStorefront,
                                     &l10n::deactivateMerchantGoneCatalog,
                                     &l10n::deactivateMerchantGoneCustomers,
                                     &l10n::deactivateMerchantGoneDispatch,
                                     &l10n::deactivateMerchantGoneAnalytics};
    for (const TextKey &item : lost)
        lostCard->boxLayout()->addWidget(lostLine(item));
    column->addWidget(lostCard);
    auto *note = new QWidget;
    auto *noteLine = new QHBoxLayout(note);
    noteLine->setContentsMargins(0, 0, 0, 0);
    noteLine->setSpacing(Spacing::s8);
    noteLine->addWidget(new KitGlyph({QStringLiteral("info"), true}, kDeactivateIconSize,
                                     ColorRole::textSecondary),
                        0, Qt::AlignTop);
    noteLine->addWidget(new KitText({.key = &l10n::deactivateSwitchNote,
                                     .style = TextLook{TextStyleName::smRegular,
                                                       ColorRole::textSecondary}}),
                        1);
    column->addWidget(note);
    // Disabled from the start, as there is no membership to end before load has found one;
    // showButton enables it.
    m_confirm = new CusButton({.labelKey = &l10n::deactivateAccountConfirm,
                               .disabled = true,
                               .onPressed = [this] { launch(confirm()); }});
    m_confirm->setMinimumHeight(kDeactivateButtonHeight);
    column->addWidget(m_confirm);
    auto *cancel = new CusButton({.labelKey = &l10n::cancel,
                                  .outlined = true,
                                  .onPressed = [this] {
                                      // Cancelling starts no write; it just pops the page.
                                      if (VornaNavigator *navigator = VornaNavigator::of(this))
                                          navigator->pop();
                                  }});
    cancel->setMinimumHeight(kDeactivateButtonHeight);
    column->addWidget(cancel);
    column->addStretch(1);

    // The content is complete by now, but the view starts out loading, since the button below the
    // text is of no use before the account has been read.
    m_state = new ReadStateView(
        {.loading = true,
         .onRetry = [this] { launch(load()); },
         .child = new VornaContentWidth(VornaScaffold::scrollingBody(content))});
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(agent ? TextKey(&l10n::deactivateAgentTitle)
                                         : TextKey(&l10n::deactivateMerchantTitle)),
         .body = m_state},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Comes last because a QCoro task runs at once up to its first wait: load touches m_state
    // straight away and m_confirm once the reply is in.
    launch(load());
}

QCoro::Task<void> DeactivateAccountPage::load()
{
    const Owner owner(this);
    // The old error goes before loading starts, so a retry does not show both states at once.
    m_state->setError(std::nullopt);
    m_state->setLoading(true);
    const ActiveRole *role = ProviderScope::find<ActiveRole>(this);
    const QString dealerId = role ? role->isLinkedTo() : QString();
    const Outcome<MeResponseModel> me =
        co_await owner.attempt(MeRepository().ownedBy(owner).getMe());
    // Reset whether or not the read succeeded, so an id from an earlier load cannot outlive a
    // failed one.
    m_membershipId.reset();
    if (me) {
        // Only the active dealer's membership: another dealer's is not this page's to end.
        for (const MembershipModel &membership : me->memberships) {
            // The emptiness test on dealerId matters: without a linked dealer, an empty id would
            // equal that of a membership that has none. With d2 active and memberships d1/m1 and
            // d2/m2, the first is skipped, m2 is stored and the loop stops.
            if (!dealerId.isEmpty() && membership.dealerId == dealerId &&
                !membership.membershipId.isEmpty()) {
                m_membershipId = membership.membershipId;
                break;
            }
        }
    }
    m_state->setLoading(false);
    // A failed read and an account without a matching membership end in the same error, and its
    // retry runs load again.
    if (!m_membershipId)
        m_state->setError(l10n::somethingWentWrong(this));
    showButton();
}

void DeactivateAccountPage::showButton()
{
    // Starts from the present args so that the label and the press handler are kept. Nothing here
    // watches m_membershipId or m_intent, so call this after a change to either.
    CusButton::Args args = m_confirm->args();
    args.disabled = !m_membershipId || m_intent.running();
    args.busy = m_intent.running();
    m_confirm->setArgs(args);
}

QCoro::Task<void> DeactivateAccountPage::confirm()
{
    // Repeats the button's own condition, so a second press that gets through before the button is
    // redrawn starts no second write.
    if (!m_membershipId || m_intent.running())
        co_return;
    const Owner owner(this);
    // The write is started first and awaited later, which leaves room to redraw the button in
    // between, when running() can already be true. Awaiting it on this line would show the busy
    // state too late.
    QCoro::Task<WriteResult<bool>> write =
        m_intent.run(owner, MembershipDeactivation{*m_membershipId});
    showButton();
    const WriteResult<bool> result = co_await std::move(write);
    // Redrawn once more after the wait, so that a failed write leaves a button that can be pressed
    // again.
    showButton();
    // The intent was taken by another write, which reports its own end, so this call stays silent.
    if (result.end == WriteEnd::busy)
        co_return;
    if (!result.written()) {
        showSnack(this, messageCode(result.code(), this), SnackType::error);
        co_return;
    }
    // The role is updated before the route changes, so the page opened next does not read it from
    // before the write.
    if (auto *role = ProviderScope::find<ActiveRole>(this))
        role->updateIsLinkedTo();
    if (VornaNavigator *navigator = VornaNavigator::rootOf(this))
        navigator->go(kCustomerOrderRoute);
}

}  // namespace vorna
