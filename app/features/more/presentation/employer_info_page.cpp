/*
 * Shows the profile of the dealer that the active role is linked to. The dealer id is read once in
 * the constructor and decides the whole page: empty gives a fixed notice with no request,
 * otherwise a state view is built and load fetches the profile. showProfile builds a new block of
 * widgets for each successful reply and swaps it for the previous one, so a refresh never stacks
 * two profiles.
 */
#include "employer_info_page.h"

#include "features/business/api/dealer_profile_repository.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/layout/vorna_content_width.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kEmployerPadding = 16;
constexpr int kEmployerIconSize = 22;

// The caption is a translation key while the value is data shown as it stands. The card has no
// parent yet, so the caller must add it to a layout.
QWidget *sectionCard(const char *icon, TextKey caption, const QString &value)
{
    auto *card = new VornaCard(VornaCard::Direction::row, kEmployerPadding);
    card->boxLayout()->setSpacing(Spacing::s12);
    card->boxLayout()->addWidget(new KitGlyph({QString::fromLatin1(icon), true}, kEmployerIconSize,
                                              ColorRole::primaryOnSurface),
                                 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(
        {.key = caption, .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary}}));
    texts->addWidget(new KitText(
        {.text = value, .style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}}));
    card->boxLayout()->addLayout(texts, 1);
    return card;
}

}  // namespace

EmployerInfoPage::EmployerInfoPage(QWidget *parent)
    : QWidget(parent)
{
    // Read once: later loads ask for this same dealer even if the role's link changes while the
    // page is open.
    const ActiveRole *role = ProviderScope::find<ActiveRole>(parent);
    m_dealerId = role ? role->isLinkedTo() : QString();
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(kEmployerPadding, kEmployerPadding, kEmployerPadding,
                                 kEmployerPadding * 2);
    m_column->setSpacing(Spacing::s12);
    // The stretch has to stay last. The profile goes in at index 0 above it, which holds the
    // profile at the top of a tall page.
    m_column->addStretch(1);
    QWidget *body = nullptr;
    if (m_dealerId.isEmpty()) {
        // Without a dealer link there is no one to ask for.
        body = new EmptyData({.icon = {QStringLiteral("store"), true},
                              .title = l10n::notLinkedStatus(this)});
    } else {
        // Retry launches load and returns, whereas refresh awaits it, so the refresh lasts as long
        // as the request does.
        m_state = new ReadStateView(
            {.loading = true,
             .onRetry = [this] { launch(load()); },
             .child = new VornaContentWidth(VornaScaffold::scrollingBody(content)),
             .onRefresh = [this]() -> QCoro::Task<void> { co_await load(); }});
        body = m_state;
    }
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::employerInfo)), .body = body}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // m_state doubles as the sign that there is a dealer, and load relies on it being set. Without
    // a dealer, content was never placed in the frame and has no parent to free it, so it is
    // deleted here together with its layout.
    if (m_state)
        launch(load());
    else
        delete content;
}

QCoro::Task<void> EmployerInfoPage::load()
{
    const Owner owner(this);
    m_state->setError(std::nullopt);
    m_state->setLoading(true);
    const Outcome<DealerProfileModel> profile =
        co_await owner.attempt(DealerProfileRepository().ownedBy(owner).fetch(m_dealerId));
    m_state->setLoading(false);
    // Returning before showProfile leaves the profile from an earlier load in the column, so a
    // failed refresh does not discard it.
    if (!profile) {
        m_state->setError(l10n::somethingWentWrong(this));
        co_return;
    }
    showProfile(*profile);
}

void EmployerInfoPage::showProfile(const DealerProfileModel &profile)
{
    auto *shown = new QWidget;
    auto *column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText(
        {.text = profile.displayName,
         .style = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary}}));
    // A copy for the lambda below, which may run again after the profile, held by reference here,
    // is gone.
    const QString name = profile.displayName;
    column->addWidget(new KitText(
        {.key = [name](const QWidget *c) { return l10n::onlyEmployerCanEndRelationship(c, name); },
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    QStringList contact{profile.contactPhone, profile.email};
    // Qt treats a null and an empty string as equal, so this drops both. Phone and email together
    // are joined with a dot between them, one alone is shown without it, and with neither the card
    // is left out.
    contact.removeAll(QString());
    if (!contact.isEmpty())
        column->addWidget(sectionCard("phone", &l10n::employerContact, contact.join(u" · ")));
    if (!profile.addressText.isEmpty())
        column->addWidget(sectionCard("location_on", &l10n::nocColAddress, profile.addressText));
    // Unlike the two cards above, this one is shown even with nothing to list, and then says that
    // no rules are set.
    column->addWidget(sectionCard("rule", &l10n::companyInHouseRules,
                                  profile.inHouseRules.isEmpty() ? l10n::noRulesSet(this)
                                                                 : profile.inHouseRules));
    if (m_profile) {
        // replaceWidget puts the new block in the old one's place and hands back the old layout
        // item, which is the caller's to delete. Deleting the item does not delete its widget, so
        // that is done separately.
        delete m_column->replaceWidget(m_profile, shown);
        delete m_profile;
    } else {
        m_column->insertWidget(0, shown);
    }
    m_profile = shown;
    m_profile->setObjectName(QStringLiteral("employer_profile"));
}

}  // namespace vorna
