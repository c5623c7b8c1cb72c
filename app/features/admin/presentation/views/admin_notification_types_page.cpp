/*
 * Builds a fixed page of notification types, split into groups by audience. The order comes from
 * groupOrder; for each entry the constructor adds a heading from groupHeader and a
 * NotificationTypeGroup filled by kindsFor, which filters the shared catalogue. An audience that
 * is absent travels as std::nullopt through all three functions and stands for a group of its own,
 * not for an error. The groups are built once, in the constructor, and nothing here refreshes them
 * later.
 */
#include "admin_notification_types_page.h"

#include "widget/notification_type_group.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/notifications/notification_audience.h"
#include "core/notifications/notification_icon.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kTypesBadgeSize = 26;

// The role badge of a group header.
class AudienceBadge final : public QWidget
{
public:
    AudienceBadge(NotificationAudience audience, QWidget *parent)
        : QWidget(parent)
        , m_audience(audience)
    {
        // The same constant goes to paintRoleBadge, which draws from the widget's origin, so the
        // badge and its widget must keep one size.
        setFixedSize(kTypesBadgeSize, kTypesBadgeSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoleBadge(painter, QPointF(0, 0), m_audience, kTypesBadgeSize, VornaTheme::of(this));
    }

private:
    NotificationAudience m_audience;
};

// Returns a header without a parent; the caller has to put it in a layout, which gives it to the
// widget that the layout belongs to.
QWidget *groupHeader(std::optional<NotificationAudience> audience)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Without an audience there is no role to paint a badge for, so a neutral bell glyph in the
    // secondary text colour takes its place.
    if (audience)
        row->addWidget(new AudienceBadge(*audience, header));
    else
        row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("notifications_none"), true},
                                    IconSize::s22, ColorRole::textSecondary, header));
    // Both lambdas capture the audience by value because the label may call them long after this
    // function has returned. The audience is dereferenced only in the branch where it is present.
    auto *label = new KitText(
        {.key = audience ? TextKey([a = *audience](const QWidget *c) {
             return notification_audience::label(c, a);
         })
                         : TextKey(&l10n::notifAnyRole),
         .style =
             [audience](const VornaTheme &theme) {
                 // The role's colour goes through KitInk::onSurfaces with the theme's text
                 // contrast instead of being used raw; size and weight are then set over those of
                 // mdSemibold.
                 TextStyle style = mdSemibold(KitInk::onSurfaces(
                     theme,
                     audience ? notification_audience::color(*audience) : theme.textSecondary,
                     theme.textContrast));
                 style.size = 15;
                 style.weight = 700;
                 return style;
             }},
        header);
    row->addWidget(label, 1);
    return header;
}

}  // namespace

std::vector<std::optional<NotificationAudience>> AdminNotificationTypesPage::groupOrder()
{
    // The page shows just the groups listed here. An audience missing from this list would leave
    // its catalogue entries off the page, without an error.
    return {NotificationAudience::customer, NotificationAudience::agent,
            NotificationAudience::merchant, NotificationAudience::admin, std::nullopt};
}

std::vector<NotificationKind>
AdminNotificationTypesPage::kindsFor(std::optional<NotificationAudience> audience)
{
    std::vector<NotificationKind> kinds;
    for (const NotificationCatalogRow &row : notificationCatalog()) {
        const NotificationKind kind(row);
        // Compares optionals, so std::nullopt selects the kinds that have no audience; it does not
        // mean "no filter". Matches keep the catalogue's order.
        if (kind.audience == audience)
            kinds.push_back(kind);
    }
    return kinds;
}

AdminNotificationTypesPage::AdminNotificationTypesPage(QWidget *parent)
    : QWidget(parent)
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::notifTypesTitle), this);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(0);
    column->addWidget(new KitText({.key = &l10n::notifTypesIntro,
                                   .style = [](const VornaTheme &theme) {
                                       TextStyle style = smRegular(theme.textSecondary);
                                       style.size = 13;
                                       style.height = 1.4;
                                       return style;
                                   }}));
    for (const std::optional<NotificationAudience> &audience : groupOrder()) {
        // The larger gap above a header and the smaller one below it tie the header to the group
        // that follows.
        column->addSpacing(Spacing::s20);
        column->addWidget(groupHeader(audience));
        column->addSpacing(Spacing::s8);
        auto *group = new NotificationTypeGroup(kindsFor(audience));
        // Pushed in the order of groupOrder, so index i means the same group in both. The pointers
        // do not own: the widgets belong to the content widget through its layout.
        m_groups.push_back(group);
        column->addWidget(group);
    }
    column->addSpacing(Spacing::s24);
    // Takes up the spare height when the groups are shorter than the view, so that they stay at
    // the top instead of spreading out.
    column->addStretch(1);
    auto *frame =
        new VornaScaffold({.appBar = appBar, .body = VornaScaffold::scrollingBody(content)}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

}  // namespace vorna
