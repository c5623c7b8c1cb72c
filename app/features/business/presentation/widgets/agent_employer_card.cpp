/*
 * Builds a card that fetches one dealer by id and shows its name above two link tiles. The
 * constructor lays out the widgets, fills the texts and then starts load(), which stores the name
 * and clears m_loading. showState() turns those two fields into the visible texts, the skeleton
 * and the enabled state. readTexts() runs at construction and again on a language change; it
 * rebuilds the tiles and ends in showState(), so a name already fetched survives the change.
 */
#include "agent_employer_card.h"

#include "features/business/api/dealer_profile_repository.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/widget/feedback/skeleton_loader.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kEmployerPadding = 16;
constexpr int kEmployerGap = 12;
constexpr int kEmployerIcon = 28;

QCoro::Task<DealerProfileModel> fetchEmployer(QString dealerId)
{
    // A local of the coroutine, so it stays alive in the coroutine's frame until the awaited fetch
    // has finished.
    const DealerProfileRepository repository;
    co_return co_await repository.fetch(std::move(dealerId));
}

}  // namespace

AgentEmployerCard::AgentEmployerCard(QString dealerId, FetchDealer fetch, QWidget *parent)
    : QWidget(parent)
    , m_dealerId(std::move(dealerId))
    , m_fetch(fetch ? std::move(fetch) : FetchDealer(fetchEmployer))
    , m_content(new VornaCard(VornaCard::Direction::column, kEmployerPadding))
    , m_employedBy(new KitText(
          {.style = [](const VornaTheme &theme) { return smRegular(theme.textSecondary); }}))
    , m_nameText(new KitText(
          {.style = [](const VornaTheme &theme) { return mdSemibold(theme.textPrimary); }}))
    , m_sentence(new KitText(
          {.style = [](const VornaTheme &theme) { return smRegular(theme.textSecondary); }}))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);
    // m_content is held as a plain QWidget; the cast holds because the initializer list always
    // creates a VornaCard for it.
    auto *card = static_cast<VornaCard *>(m_content);
    card->boxLayout()->setSpacing(kEmployerGap);
    // Widgets rather than nested layouts, which would keep the heights of an earlier size.
    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(kEmployerGap);
    headRow->addWidget(new KitGlyph({.name = QStringLiteral("storefront")}, kEmployerIcon,
                                    ColorRole::primaryOnSurface),
                       0, Qt::AlignTop);
    auto *names = new QWidget;
    auto *namesColumn = new QVBoxLayout(names);
    namesColumn->setContentsMargins(0, 0, 0, 0);
    namesColumn->setSpacing(2);
    namesColumn->addWidget(m_employedBy);
    namesColumn->addWidget(m_nameText);
    headRow->addWidget(names, 1);
    card->addWidget(head);
    card->addWidget(m_sentence);
    // The links stand in a box of their own, so that the rebuilt tiles keep their place.
    auto *links = new QWidget;
    m_links = new QVBoxLayout(links);
    m_links->setContentsMargins(0, 0, 0, 0);
    m_links->setSpacing(0);
    card->addWidget(links);
    m_skeleton = new SkeletonLoader(m_content, this);
    // Has to follow the creation of m_links and m_skeleton: it fills the first and, through
    // showState(), switches the second.
    readTexts();
    launch(load());
}

QCoro::Task<void> AgentEmployerCard::load()
{
    const Owner owner(this);
    // A failure leaves the name empty: "—", no message.
    QCoro::Task<DealerProfileModel> request = asApiFailure(m_fetch(m_dealerId));
    Outcome<DealerProfileModel> profile = co_await owner.attempt(std::move(request));
    if (profile)
        m_name = profile.value().displayName;
    // Cleared after a failure as well; otherwise the skeleton would stay active and the links
    // disabled.
    m_loading = false;
    showState();
}

QCoro::Task<void> AgentEmployerCard::openEmployerInfo()
{
    const Owner owner(this);
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        co_await owner.call(navigator->push(kEmployerInfoRoute));
}

void AgentEmployerCard::openEarnings()
{
    // The jobs tab of the shell, the stack replaced.
    if (VornaNavigator *navigator = VornaNavigator::rootOf(this))
        navigator->go(kNavBottomRoute.path() + QStringLiteral("?initialTab=2"));
}

void AgentEmployerCard::showState()
{
    // The dash stands in for the name in the sentence too, both while loading and after a failure.
    const QString shown = m_name.isEmpty() ? QStringLiteral("—") : m_name;
    m_nameText->setText(shown);
    m_sentence->setText(l10n::onlyEmployerCanEndRelationship(this, shown));
    m_skeleton->setActive(m_loading);
    // Under the placeholder the links take no taps or keys.
    m_content->setEnabled(!m_loading);
}

void AgentEmployerCard::readTexts()
{
    m_employedBy->setText(l10n::employedBy(this));
    // The tiles take their texts when made.
    while (QLayoutItem *item = m_links->takeAt(0)) {
        // takeAt() hands over the layout item but not its widget, so both are deleted here. On the
        // first call the layout is empty and the loop does nothing. Tile pointers obtained earlier
        // through the accessors dangle after this.
        delete item->widget();
        delete item;
    }
    m_employerInfo = new VornaGroupedTile({.icon = {.name = QStringLiteral("badge")},
                                           .title = l10n::employerInfo(this),
                                           .onTap = [this] { launch(openEmployerInfo()); }});
    m_earnings = new VornaGroupedTile({.icon = {.name = QStringLiteral("payments")},
                                       .title = l10n::todaysEarnings(this),
                                       .onTap = [this] { openEarnings(); },
                                       .isLast = true});
    m_links->addWidget(m_employerInfo);
    m_links->addWidget(m_earnings);
    // Sets the sentence again in the new language from the stored name, without another fetch.
    showState();
}

void AgentEmployerCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
