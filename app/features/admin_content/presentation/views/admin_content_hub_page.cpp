/*
 * Shows one tile per content type with its number of entries and drafts, and leads from a tile to
 * the page for that type. The cubit supplies the counts, and the connectivity callback starts the
 * load. The tiles hold finished texts, so a new state and a new language both go through
 * showCounts, which builds a complete new section and swaps it for the old one.
 */
#include "admin_content_hub_page.h"

#include "admin_content_texts.h"

#include "features/admin_content/api/admin_content_routes.h"
#include "features/admin_content/data/model/admin_content_types.h"
#include "features/admin_content/presentation/cubit/admin_content_cubits.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/format/format_to_locale.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

AdminContentHubPage::AdminContentHubPage(std::unique_ptr<AdminContentHubCubit> cubit,
                                         QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_sectionSlot(new QVBoxLayout)
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminContentTitle), this);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s8);
    // This inner layout keeps the section's place above the note. A new section is added to it and
    // lands in the same spot, without a need to look up a position in the column.
    m_sectionSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_sectionSlot);
    column->addWidget(
        new KitText({.key = &l10n::adminContentAdsNoDraftNote,
                     .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    column->addStretch(1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(content),
                                 .errorIcon = {QStringLiteral("error_outline")}});
    // Loads whenever the connection is reported as there, so counts that could not be fetched
    // offline are asked for again on return.
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            m_cubit->load();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_subscription = m_cubit->listen([this](const AdminContentHubState &) { showCounts(); });
    // The tiles carry their texts: made again in each language.
    followLanguage(content, [this] { showCounts(); });
}

AdminContentHubPage::~AdminContentHubPage()
{
    // Ends the listening before the close, so that showCounts cannot be called for a page on its
    // way out.
    m_subscription = {};
    m_cubit->close();
}

// Builds the tiles in every status, also while loading or after an error, from whatever counts the
// state holds. The state view decides what is visible, so the section is in place once loading
// ends.
void AdminContentHubPage::showCounts()
{
    using Status = AdminContentHubState::Status;
    const AdminContentHubState &state = m_cubit->state();
    m_state->setLoading(state.status == Status::initial || state.status == Status::loading);
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    QList<QWidget *> tiles;
    const QStringList &types = adminContentTypes();
    for (qsizetype i = 0; i < types.size(); ++i) {
        // A copy of its own, which the tap handler below can keep after this loop is over.
        const QString type = types.at(i);
        const AdminContentTypeCount count = state.counts.of(type);
        // With 12 entries and 3 drafts this gives the entries header, ": 12 · ", the drafts label
        // and ": 3", with the digits written for the current language.
        const QString subtitle = l10n::adminContentEntriesHeader(this) + u": "
            + formatNumberBasedOnLocale(this, count.entries) + u" · "
            + l10n::adminContentDraftsLbl(this) + u": "
            + formatNumberBasedOnLocale(this, count.drafts);
        // The last tile is marked by its index: with three types, that is the one where i is 2.
        tiles << new VornaGroupedTile({.icon = adminContentTypeIcon(type),
                                       .title = adminContentTypeLabel(this, type),
                                       .subtitle = subtitle,
                                       .onTap = [this, type] { open(type); },
                                       .isLast = i == types.size() - 1});
    }
    auto *section = new VornaGroupedSection({.title = l10n::adminContentTitle(this), .tiles = tiles});
    // There is no earlier section on the first run. Later, removeWidget only takes the section out
    // of the layout and leaves it a visible child, so it is hidden as well. Deleting it is put
    // off, because this can run while one of its tiles is still handling an event.
    if (m_section) {
        m_sectionSlot->removeWidget(m_section);
        m_section->hide();
        m_section->deleteLater();
    }
    m_section = section;
    m_sectionSlot->addWidget(m_section);
}

// Advertisements have a page of their own that needs no argument. The other types share one list
// page and pass their type along, so a new type reaches that list without a change here. A tap
// without a navigator above the page is ignored.
void AdminContentHubPage::open(const QString &type)
{
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        return;
    if (type == QLatin1String("ad"))
        launch(navigator->push(kAdminAdsRoute));
    else
        launch(navigator->push(kAdminContentListRoute, type));
}

}  // namespace vorna
