/*
 * Draws the hotspots held by the cubit as numbered cards with a row for each lead, and carries out
 * the taps on them. The cubit's state is the one source: a change runs follow(), which throws the
 * rows away and builds them anew, so cards are not updated in place. Because a new state can come
 * between drawing and a tap, handlers and text functions hold copies of the values they use, not
 * references into the state. Marking a lead goes to the cubit; the page then reports a failure and
 * leaves the rows to the next follow().
 */
#include "admin_demand_hotspots_page.h"

#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/format/time_calculator.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_icon_button.h"
#include "core/network/message_code.h"
#include "core/openers/open_in_maps.h"
#include "core/openers/url_launcher.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Falls back to the label for a new lead, so an empty or unfamiliar state still gets a word:
// "seen" gives leadStateSeen, "archived" gives leadStateNew.
TextKey leadStateKey(const QString &state)
{
    if (state == u"contacted")
        return &l10n::leadStateContacted;
    if (state == u"seen")
        return &l10n::leadStateSeen;
    return &l10n::leadStateNew;
}

// Takes its text by value, since the coroutine may still be waiting after the tap handler that
// passed it has returned.
QCoro::Task<void> openPlace(QString label, double latitude, double longitude)
{
    try {
        co_await openInMaps(std::move(label), latitude, longitude);
    } catch (...) {
        // A maps link the platform cannot open does nothing.
    }
}

QCoro::Task<void> call(QWidget *context, QString phone)
{
    co_await UrlLauncher().open(context, QStringLiteral("tel:") + phone, LinkScope::phone());
}

}  // namespace

// The base is constructed before m_cubit is moved in, so load and refresh reach the cubit through
// this and must not run until the member list is done.
AdminDemandHotspotsPage::AdminDemandHotspotsPage(std::unique_ptr<AdminDemandHotspotsCubit> cubit,
                                                 QWidget *parent)
    : AdminReadPage({.title = &l10n::hotspotsTitle,
                     .emptyIcon = {QStringLiteral("map"), true},
                     .emptyTitle = &l10n::hotspotsEmpty,
                     .load = [this] { m_cubit->load(); },
                     .refresh = [this] { return m_cubit->reload(true); }},
                    parent)
    , m_cubit(std::move(cubit))
{
    rows()->setSpacing(Spacing::s12);
    m_subscription = m_cubit->listen([this](const auto &) { follow(); });
    // Draws the state the cubit already holds; the listener above serves the changes after it.
    follow();
}

AdminDemandHotspotsPage::~AdminDemandHotspotsPage()
{
    // Ends the listening before the cubit closes, so nothing published on closing can reach
    // follow() while the page is being torn down.
    m_subscription = {};
    m_cubit->close();
}

// The order of the checks decides what is seen. Loading comes first, even over items already held;
// an error takes the page only when there are no items, so an error code beside 3 hotspots still
// shows the 3 cards.
void AdminDemandHotspotsPage::follow()
{
    const AdminDemandHotspotsState &state = m_cubit->state();
    clearRows();
    if (state.loading)
        return showLoading();
    if (state.errorCode && state.items.empty())
        return showError(*state.errorCode);
    if (!state.items.empty()) {
        rows()->addWidget(adminText(&l10n::hotspotsIntro, TextStyleName::smRegular, ColorRole::textMuted));
        int number = 0;
        // Numbers follow the order of state.items, which is not sorted here: the first card is 1.
        for (const AdminDemandHotspot &hotspot : state.items)
            rows()->addWidget(hotspotCard(++number, hotspot));
    }
    showRows(state.items.empty());
}

QWidget *AdminDemandHotspotsPage::hotspotCard(int number, const AdminDemandHotspot &hotspot)
{
    auto *card = new AdminCard;
    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::s12);
    // The accent tone starts at one waiting: 0 gives a neutral chip, 1 or 40 an accent one.
    head->addWidget(new AdminChip([number](const QWidget *c) { return formatNumberBasedOnLocale(c, number); },
                                  hotspot.waiting >= 1 ? ChipTone::accent : ChipTone::neutral),
                    0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    const QString label = hotspot.label;
    // A label from the data reads the same in any language, while an empty one gives way to a
    // translated text. The map button below uses the same key, so the card and the map name the
    // place alike.
    const TextKey title = label.isEmpty() ? TextKey(&l10n::hotspotsUnnamed)
                                          : TextKey([label](const QWidget *) { return label; });
    texts->addWidget(adminText(title, TextStyleName::mdSemibold, ColorRole::textPrimary));
    const qint64 waiting = hotspot.waiting;
    texts->addWidget(adminText([waiting](const QWidget *c) { return l10n::hotspotsWaiting(c, int(waiting)); },
                               TextStyleName::smRegular, ColorRole::textSecondary));
    // timeAgo() runs when the text is read, not when the card is built. A hotspot without a last
    // request gets no line.
    if (hotspot.lastRequestAt) {
        const QDateTime at = *hotspot.lastRequestAt;
        texts->addWidget(adminText(
            [at](const QWidget *c) { return l10n::hotspotsLastRequest(c, timeAgo(c, at)); },
            TextStyleName::smRegular, ColorRole::textMuted));
    }
    head->addLayout(texts, 1);
    // The coordinates count only when hasCenter is set; without it there is no button, rather than
    // one that opens whatever the two fields hold.
    if (hotspot.hasCenter) {
        const double latitude = hotspot.latitude;
        const double longitude = hotspot.longitude;
        auto *map = new VornaIconButton({.icon = {QStringLiteral("map"), true},
                                         .color = ColorRole::primaryOnSurface});
        map->setObjectName(QStringLiteral("openInMaps"));
        followLanguage(map, [map] { map->setLabel(l10n::hotspotsOpenMap(map)); });
        map->setOnTap([map, title, latitude, longitude] {
            launch(openPlace(title.read(map).value_or(QString()), latitude, longitude));
        });
        head->addWidget(map, 0, Qt::AlignTop);
    }
    card->column()->addLayout(head);
    card->column()->addWidget(new KitDivider);
    if (hotspot.leads.empty())
        card->column()->addWidget(adminText(&l10n::hotspotsNoLeads, TextStyleName::smRegular, ColorRole::textMuted));
    for (const AdminCoverageLeadModel &lead : hotspot.leads)
        card->column()->addWidget(leadRow(lead));
    return card;
}

QWidget *AdminDemandHotspotsPage::leadRow(const AdminCoverageLeadModel &lead)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::s8);
    line->addWidget(new KitGlyph({QStringLiteral("storefront"), true}, IconSize::s20,
                                 ColorRole::primaryOnSurface),
                    0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    // The title is the first of shop, contact and phone that is not empty. The line under it names
    // the contact only when the shop took the title, so a contact is not shown twice: shop,
    // contact and phone give the shop above "contact · phone · state", while contact and phone
    // alone give the contact above "phone · state".
    const QString name = !lead.shopName.isEmpty()      ? lead.shopName
                         : !lead.contactName.isEmpty() ? lead.contactName
                                                       : lead.contactPhone;
    texts->addWidget(adminPlainText(name, TextStyleName::smSemibold, ColorRole::textPrimary));
    QStringList parts;
    if (!lead.shopName.isEmpty() && !lead.contactName.isEmpty())
        parts << lead.contactName;
    if (!lead.contactPhone.isEmpty())
        parts << lead.contactPhone;
    const TextKey state = leadStateKey(lead.state);
    // Only the state word depends on the language, so it is added to a fresh copy of the parts at
    // each reading; adding it to a shared list would pile up one more word every time.
    texts->addWidget(adminText(
        [parts, state](const QWidget *c) -> QString {
            QStringList all = parts;
            all << state.read(c).value_or(QString());
            return all.join(QStringLiteral(" · "));
        },
        TextStyleName::smRegular, ColorRole::textMuted));
    // Under the details rather than beside them, and wrapping its label, so that the row fits
    // a narrow window at a large text size.
    if (!lead.isContacted()) {
        const QString id = lead.id;
        // The coroutine belongs to the page, not to the button, so a rebuild that removes the
        // button does not take away the object it works on.
        texts->addWidget(new CusButton({.labelKey = &l10n::adminCoverageMarkContactedBtn,
                                        .variant = CusButtonVariant::secondary,
                                        .outlined = true,
                                        .onPressed = [this, id] { launch(markContacted(id)); }}),
                         0, Qt::AlignLeft);
    }
    line->addLayout(texts, 1);
    if (!lead.contactPhone.isEmpty()) {
        const QString phone = lead.contactPhone;
        auto *call = new VornaIconButton({.icon = {QStringLiteral("phone"), true},
                                          .color = ColorRole::primaryOnSurface,
                                          .label = phone});
        // The local button hides the function of the same name, so the qualified name is needed to
        // reach it.
        call->setOnTap([call, phone] { launch(vorna::call(call, phone)); });
        line->addWidget(call, 0, Qt::AlignVCenter);
    }
    return row;
}

QCoro::Task<void> AdminDemandHotspotsPage::markContacted(QString leadId)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> marking = m_cubit->markContacted(leadId);
    const WriteResult<bool> result = co_await owner.call(std::move(marking));
    // A busy end is not a failure to report, and a written mark needs no message; what is left is
    // an error, shown as the text for its code.
    if (result.end == WriteEnd::busy || result.written())
        co_return;
    showSnack(this, messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
