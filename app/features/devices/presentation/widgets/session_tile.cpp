/*
 * Builds one row for a session: an icon for its kind, a title with the day it was first seen, an
 * optional line on its last use and, on the rows of other devices, a log-out button. The icon and
 * the title's label test the kind in the same order: watch, then AI, then the rest. The texts are
 * given to KitText as functions of a context widget, and those functions hold their own copies of
 * the values they need.
 */
#include "session_tile.h"

#include "features/insurance/api/claim_chip.h"

#include "core/format/time_calculator.h"
#include "core/frame/fit_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_text_button.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kSessionTilePadding = 12;
constexpr int kSessionGlyphSize = 24;

// The smartphone is the fallback, so a session that is neither a watch nor an AI still gets an
// icon.
VornaIcon sessionIcon(const SessionModel &session)
{
    if (session.isWatch())
        return VornaIcon{QStringLiteral("watch")};
    if (session.isAi())
        return VornaIcon{QStringLiteral("auto_awesome")};
    return VornaIcon{QStringLiteral("smartphone")};
}

}  // namespace

QString SessionTile::kindLabel(const QWidget *context, const SessionModel &session)
{
    const QString separator = QStringLiteral(" · ");
    if (session.isWatch())
        return l10n::watchSectionTitle(context) + separator;
    if (session.isAi()) {
        const QString name = session.clientName.value_or(QString()).trimmed();
        // A missing client name and one made of blanks both end up empty here and give the general
        // AI label.
        return (name.isEmpty() ? l10n::aiSessionLabel(context) : name) + separator;
    }
    return QString();
}

QString SessionTile::dayOf(const QDateTime &moment)
{
    // The local day can differ from the UTC one: 2026-03-01T20:00:00Z reads 2026-03-02 at
    // UTC+05:45.
    return moment.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

SessionTile::SessionTile(SessionModel session, bool thisDevice, std::function<void()> onLogOut,
                         QWidget *parent)
    : QWidget(parent)
    , m_card(new VornaCard(VornaCard::Direction::row, kSessionTilePadding))
    , m_session(std::move(session))
    , m_thisDevice(thisDevice)
{
    auto *cardHolder = new QVBoxLayout(this);
    cardHolder->setContentsMargins(0, 0, 0, 0);
    cardHolder->addWidget(m_card);
    m_card->boxLayout()->setSpacing(Spacing::s12);
    m_card->addWidget(new KitGlyph(sessionIcon(m_session), kSessionGlyphSize, ColorRole::primaryOnSurface));

    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(Spacing::s8);
    m_title = new KitText({.key = [session = m_session](const QWidget *context) -> QString {
                               return kindLabel(context, session) + l10n::signedInSince(context) +
                                      u' ' + dayOf(session.firstSeenAt);
                           },
                           .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary},
                           .maxLines = 1});
    // The title takes the spare width, and the chip keeps its own.
    titleRow->addWidget(m_title, 1);
    if (m_thisDevice)
        titleRow->addWidget(new ClaimChip(&l10n::thisDeviceLabel, ClaimChip::Tone::accent));
    column->addLayout(titleRow);
    if (const std::optional<QDateTime> last = m_session.lastUsedAt) {
        column->addWidget(new KitText(
            {.key = [last = *last](const QWidget *context) -> QString {
                 return l10n::lastActive(context) + QStringLiteral(": ") + timeAgo(context, last);
             },
             .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    }
    // This device's own row ends here: m_logOut stays null and onLogOut is dropped unused.
    if (m_thisDevice) {
        m_card->addWidget(texts, 1);
        return;
    }
    m_logOut = new VornaTextButton(&l10n::logOutThisDevice, std::move(onLogOut));
    // The button goes under the texts where both do not fit side by side.
    m_card->addWidget(new FitRow({.lead = texts, .trail = m_logOut}), 1);
}

}  // namespace vorna
