/*
 * Builds a page of text cards that explains the price sync to administrators, with the host, site
 * and e-mail from the settings put into the texts. The constructor decides on its admin flag
 * first: without it the page holds one permission-denied card and reads no setting. With it the
 * three static readers run once, and their results are copied into the callbacks that make the
 * texts, so an open page keeps the values it started with. Each card comes from infoCard and goes
 * into one scrolling column.
 */
#include "noc_sync_info_page.h"

#include "features/noc_price/api/noc_cards.h"
#include "features/noc_price/api/noc_device_fetch.h"

#include "core/config/dot_env.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kInfoIcon = 24;

// Reads one setting as trimmed text. The literal text "null" counts as unset, and because trimming
// comes first, " null " gives an empty text too.
QString infoSetting(const char *key)
{
    // Asked before env() is touched, so a page built without loaded settings gets empty values.
    if (!DotEnv::isInitialized())
        return {};
    const QString value = DotEnv::env().value(QString::fromLatin1(key)).trimmed();
    return value == u"null" ? QString() : value;
}

// Returns a card that has no parent yet: the caller must add it to a layout, which then takes it
// over. The title and body are text callbacks, moved into the KitText widgets.
QWidget *infoCard(const char *icon, TextKey title, TextKey body)
{
    auto *card = new NocCard(Spacing::s16);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s12);
    // Top alignment keeps the icon beside the title when the body wraps; the texts take the
    // remaining width through their stretch of 1.
    row->addWidget(new KitGlyph(VornaIcon{QString::fromLatin1(icon)}, kInfoIcon, ColorRole::accent),
                   0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    texts->addWidget(new KitText({.key = std::move(title),
                                  .style = TextLook{TextStyleName::mdSemibold,
                                                    ColorRole::textPrimary}}));
    texts->addWidget(new KitText({.key = std::move(body),
                                  .style = TextLook{TextStyleName::smRegular,
                                                    ColorRole::textSecondary}}));
    row->addLayout(texts, 1);
    card->column()->addLayout(row);
    return card;
}

}  // namespace

// Only the host of the base address is shown, without scheme or port. With no host, the path
// stands alone.
QString NocSyncInfoPage::priceListAddress()
{
    const QUrl base = NocDeviceFetch::baseUrl();
    if (base.host().isEmpty())
        return QStringLiteral("/api/fuel-prices");
    return base.host() + QStringLiteral("/api/fuel-prices");
}

// The setting needs its scheme: QUrl reads a bare "example.org" as a path, and the host is then
// empty.
QString NocSyncInfoPage::siteHost()
{
    return QUrl(infoSetting("VORNA_NOC_SITE_URL")).host();
}

QString NocSyncInfoPage::contactEmail()
{
    return infoSetting("VORNA_NOC_CONTACT_EMAIL");
}

NocSyncInfoPage::NocSyncInfoPage(bool admin, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("nocSyncInfoPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new VornaAppBar(&l10n::nocSyncInfoTitle);
    if (!admin) {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        auto *card = new VornaStateCard({.kind = VornaStateKind::permissionDenied,
                                         .title = l10n::nocSyncAdminOnly(this)});
        card->setObjectName(QStringLiteral("nocAdminOnly"));
        column->addWidget(card, 1, Qt::AlignCenter);
        layout->addWidget(new VornaScaffold({.appBar = bar, .body = body}));
        return;
    }
    const QString address = priceListAddress();
    const QString site = siteHost();
    const QString email = contactEmail();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s12);
    column->addWidget(infoCard("link", &l10n::nocSyncWhatTitle,
                               [address, site](const QWidget *c) {
                                   return l10n::nocSyncWhatBody(c, address, site);
                               }));
    column->addWidget(infoCard("dns", &l10n::nocSyncWhoTitle, &l10n::nocSyncWhoBody));
    column->addWidget(infoCard("schedule", &l10n::nocSyncWhenTitle, &l10n::nocSyncWhenBody));
    column->addWidget(infoCard("badge", &l10n::nocSyncNameTitle, [email](const QWidget *c) {
        return l10n::nocSyncNameBody(c, email);
    }));
    column->addWidget(infoCard("verified", &l10n::nocSyncKeepTitle, &l10n::nocSyncKeepBody));
    column->addWidget(infoCard("notifications_active", &l10n::nocSyncAlertTitle,
                               [email](const QWidget *c) {
                                   return l10n::nocSyncAlertBody(c, email);
                               }));
    column->addWidget(infoCard("handshake", &l10n::nocSyncWhyTitle, &l10n::nocSyncWhyBody));
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // setWidget turns on the content's background fill, so both fills are switched off after it;
    // the other way round, the content would paint over the scaffold's background.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    layout->addWidget(new VornaScaffold({.appBar = bar, .body = scroll}));
}

}  // namespace vorna
