/*
 * Lets the user pick a role and sends them on to what that role needs. The constructor builds one
 * option per permitted role, and a tap either moves the pick or, for a locked role, opens the
 * explaining sheet. Continue and back then branch on whether switch arguments were given. Sizes
 * follow the window: place() works out scale and layout, applyScale() passes a change to the
 * children, and placeOptions() positions the options by hand. Scale and layout must be stored
 * before applyScale() runs, because its path leads back into place().
 */
#include "role_page.h"

#include "features/onboard/api/onboarding_args.h"
#include "features/role/presentation/push_route.h"
#include "features/role/presentation/widgets/role_locked_sheet.h"
#include "features/role/presentation/widgets/role_option.h"
#include "features/role/presentation/widgets/role_partner_pill.h"
#include "features/role/presentation/widgets/role_tile.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/icon_label_button.h"
#include "core/layout/vorna_content_width.h"
#include "core/layout/vorna_layout.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/user_type/active_role.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr qreal kRoleReferenceSide = 390;
constexpr qreal kRoleColumnWidth = 320;
constexpr int kRoleRowMaxWidth = 920;
constexpr int kRolePadding = 24;
constexpr int kRoleOptionGap = 12;
constexpr int kRoleBackInset = 8;
constexpr int kRoleBottomTop = 8;

struct RoleOptionSpec
{
    VornaRole role;
    VornaIcon icon;
};

// The order here sets both the tab order and the order in which placeOptions() lays the options
// out.
const RoleOptionSpec kRoleOptionSpecs[] = {
    {VornaRole::customer, {QStringLiteral("person_outline")}},
    {VornaRole::agent, {QStringLiteral("local_shipping"), true}},
    {VornaRole::merchant, {QStringLiteral("storefront"), true}},
    {VornaRole::admin, {QStringLiteral("admin_panel_settings"), true}},
};

QString optionTitle(const QWidget *context, VornaRole role)
{
    switch (role) {
    case VornaRole::customer:
        return l10n::newConversationCustomer(context);
    case VornaRole::agent:
        return l10n::roleDelivery(context);
    case VornaRole::merchant:
        return l10n::newConversationMerchant(context);
    case VornaRole::admin:
        // Leaving the switch shares the last return between admin and a value outside the enum.
        break;
    }
    return l10n::roleAdminLabel(context);
}

QString optionDescription(const QWidget *context, VornaRole role)
{
    switch (role) {
    case VornaRole::customer:
        return l10n::roleCustomerDesc(context);
    case VornaRole::agent:
        return l10n::roleAgentDesc(context);
    case VornaRole::merchant:
        return l10n::roleMerchantDesc(context);
    case VornaRole::admin:
        break;
    }
    return l10n::roleAdminDesc(context);
}

// Light text on the brand background, as painted there.
QColor onBrand(const VornaTheme &theme, qreal opacity)
{
    // The translucent white is mixed onto the primary colour first, so readableOn() gets the
    // colour the eye would see and not the plain white.
    return readableOn(composeOver(withOpacity(VornaColors::white, opacity), theme.primary),
                      theme.primary, theme.textContrast);
}

}  // namespace

// A 468 by 900 window gives 468 / 390 = 1.2. A shortest side of 320 would give 0.82 and is raised
// to 1.0; one of 780 would give 2.0 and is cut to 1.6, or to 1.2 when wide.
qreal RolePage::scaleFor(QSize window, bool wide)
{
    return std::clamp(std::min(window.width(), window.height()) / kRoleReferenceSide, 1.0,
                      wide ? 1.2 : 1.6);
}

// The starting pick reads m_args, not args, which has been moved from by then. This relies on
// m_args being declared before m_picked.
RolePage::RolePage(std::optional<RoleSwitchArgs> args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_picked(m_args ? m_args->currentRole : VornaRole::customer)
    , m_scroll(new QScrollArea(this))
    , m_column(new QWidget)
    , m_columnLayout(new QVBoxLayout(m_column))
    , m_tile(new RoleTile)
    , m_title(new KitText({}))
    , m_subtitle(new KitText({}))
    , m_options(new QWidget)
    , m_back(new AppBarButton(
          VornaIcon{QStringLiteral("arrow_back")}, [this] { back(); }, this))
    , m_bottom(new QWidget(this))
    , m_continue(new IconLabelButton({.minHeight = 52}, [this] { continueOn(); }))
{
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_columnLayout->setContentsMargins(kRolePadding, kRolePadding * 2, kRolePadding, kRolePadding);
    // This stretch and the one at the end centre the content when the column is taller than it
    // needs to be; place() provides that height.
    m_columnLayout->addStretch(1);
    m_columnLayout->addWidget(m_tile, 0, Qt::AlignHCenter);
    m_columnLayout->addWidget(m_title);
    m_columnLayout->addWidget(m_subtitle);
    // Full width up to the options' maximum, centred.
    auto *optionsRow = new QHBoxLayout;
    optionsRow->addStretch(1);
    // With 1000 against 1 and 1 the options take nearly all the width. Once their maximum width
    // stops them, the side stretches share what is left.
    optionsRow->addWidget(m_options, 1000);
    optionsRow->addStretch(1);
    m_columnLayout->addLayout(optionsRow);
    m_columnLayout->addStretch(1);
    // The height is fixed by placeOptions(), so the layout may stretch the box only sideways.
    m_options->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The box has no layout of its own, so its resizes must reach eventFilter() for the options to
    // be placed again.
    m_options->installEventFilter(this);
    m_scroll->setWidget(m_column);
    // The scroll area fills its widget's background; the page paints its own.
    m_column->setAutoFillBackground(false);

    std::vector<QWidget *> tabOrder{m_back};
    for (const RoleOptionSpec &spec : kRoleOptionSpecs) {
        // The administrator's option shows only in switch mode for an administrator.
        if (spec.role == VornaRole::admin && !(m_args && m_args->isPlatformAdmin))
            continue;
        auto *option = new RoleOption(
            {.role = spec.role, .icon = spec.icon}, [this, role = spec.role] { selectRole(role); },
            m_options);
        // The lock has to be set before the merchant check below, which reads it back from the
        // option.
        option->setLocked(isLocked(spec.role));
        m_optionsByRole[spec.role] = option;
        tabOrder.push_back(option);
        if (spec.role == VornaRole::merchant && option->isLocked()) {
            // The label stays empty until readTexts() fills it. The pill joins the tab order
            // straight after its merchant option.
            m_partner = new RolePartnerPill(QString(), [this] { openPartner(); });
            option->setExtraRow(m_partner);
            tabOrder.push_back(m_partner);
        }
    }
    tabOrder.push_back(m_continue);

    m_continue->setParent(m_bottom);
    // The scroll area covers the page from its top edge, so the button has to lie above it to be
    // seen and clicked.
    m_back->raise();
    for (std::size_t index = 1; index < tabOrder.size(); ++index)
        setTabOrder(tabOrder[index - 1], tabOrder[index]);

    showPicked();
    readTexts();
    // Needed even though readTexts() ends in place(): in a narrow window at scale 1 nothing
    // differs from the starting values, so place() would not apply the scale and the children
    // would never receive it.
    applyScale();
    // A new text scale changes the sizes of the back button and the bottom bar.
    onAppearanceChange(this, [this] {
        placeOptions();
        place();
    });
}

// In pick mode there are no arguments, so no role is locked.
bool RolePage::isLocked(VornaRole role) const
{
    return m_args && m_args->locks(role);
}

RoleOption *RolePage::option(VornaRole role) const
{
    const auto found = m_optionsByRole.find(role);
    return found == m_optionsByRole.end() ? nullptr : found->second;
}

// A tap on a locked role leaves the earlier pick as it was, so Continue still acts on that one.
void RolePage::selectRole(VornaRole role)
{
    if (isLocked(role)) {
        launch(showLockedSheet(role));
        return;
    }
    m_picked = role;
    showPicked();
}

void RolePage::showPicked()
{
    for (const auto &[role, option] : m_optionsByRole)
        option->setSelected(role == m_picked);
}

void RolePage::continueOn()
{
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        return;
    // Pick mode stores the role by name and goes to onboarding from the root navigator, with
    // switching off and no dealer id passed.
    if (!m_args) {
        GetSetStorage().setPickedRole(vornaRoleName(m_picked));
        VornaNavigator::rootOf(this)->go(
            kOnboardingRoute, OnboardingArgs{.role = userTypeOf(m_picked), .switching = false});
        return;
    }
    // Switching to admin skips onboarding: the active role is changed right here, together with
    // its dealer id, before the root navigator moves on.
    if (m_picked == VornaRole::admin) {
        read<ActiveRole>(this).setActiveUserType(UserType::admin,
                                                 m_args->dealerIdFor(VornaRole::admin));
        VornaNavigator::rootOf(this)->go(kNavBottomRoute, 0);
        return;
    }
    // Any other role in switch mode is not made active here; onboarding is pushed with the role
    // and its dealer id.
    OnboardingArgs next{
        .role = userTypeOf(m_picked), .switching = true, .dealerId = m_args->dealerIdFor(m_picked)};
    launch(pushRoute(navigator, {kOnboardingRoute, std::move(next)}));
}

void RolePage::back()
{
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        return;
    // In switch mode the page was pushed over another one, so popping returns there. In pick mode
    // back leads to the language page instead.
    if (m_args)
        navigator->pop();
    else
        VornaNavigator::rootOf(this)->go(kLanguageRoute, false);
}

void RolePage::openPartner()
{
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        return;
    launch(pushRoute(navigator, kPartnerWithVornaRoute));
}

QCoro::Task<void> RolePage::showLockedSheet(VornaRole role)
{
    const Owner owner(this);
    // Read before the wait and captured by value, so the sheet's builder depends on no local
    // variable of this coroutine.
    const QString phone = read<ActiveRole>(this).phoneNumber().trimmed();
    VornaSheetOptions options{.backgroundColor = ColorRole::surface,
                              .isScrollControlled = true,
                              .shape = VornaSheetShape{.topRadius = 20}};
    const std::optional<RoleLockedSheet::Choice> choice =
        co_await owner.call(showVornaSheet<RoleLockedSheet::Choice>(
            this,
            [role, phone](VornaSheet &sheet) { return new RoleLockedSheet(role, phone, &sheet); },
            options));
    // No value means that the sheet closed without one of its buttons being used.
    if (!choice)
        co_return;
    if (*choice == RoleLockedSheet::Choice::partner) {
        openPartner();
        co_return;
    }
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        launch(pushRoute(navigator, kSupportRoute));
}

void RolePage::readTexts()
{
    // The style callbacks keep this copy of the scale, so a new scale takes effect only when the
    // texts are set again; applyScale() therefore calls this method too.
    const qreal s = m_scale;
    m_title->setArgs({.text = l10n::roleScreenTitle(this),
                      .style =
                          [s](const VornaTheme &theme) {
                              return TextStyle{.family = QString::fromLatin1(kTextFamily),
                                               .size = 26 * s,
                                               .weight = 700,
                                               .height = 1.25,
                                               .color = onBrand(theme, 1)};
                          },
                      .alignment = Qt::AlignHCenter});
    m_subtitle->setArgs({.text = l10n::roleScreenSubtitle(this),
                         .style =
                             [s](const VornaTheme &theme) {
                                 TextStyle style = smRegular(onBrand(theme, 0.85));
                                 style.size = 13.5 * s;
                                 style.height = 1.45;
                                 return style;
                             },
                         .alignment = Qt::AlignHCenter});
    for (const auto &[role, option] : m_optionsByRole)
        option->setTexts(optionTitle(this, role), optionDescription(this, role));
    if (m_partner)
        m_partner->setLabel(l10n::rolePartnerCta(this));
    m_back->setAccessibleName(l10n::back(this));
    // The arguments are passed as a whole set, so the minimum height from the constructor is
    // repeated.
    m_continue->setArgs({.label = l10n::roleContinueBtn(this), .minHeight = 52});
    // A longer label may need a taller button, and with it a taller bottom bar.
    place();
}

void RolePage::applyScale()
{
    const qreal s = m_scale;
    m_tile->setPageScale(s);
    for (const auto &[role, option] : m_optionsByRole)
        option->setPageScale(s);
    if (m_partner)
        m_partner->setPageScale(s);
    m_columnLayout->setSpacing(qRound(16 * s));
    // Texts and font sizes come before arrangeOptions(), which measures the options' heights.
    readTexts();
    arrangeOptions();
}

void RolePage::arrangeOptions()
{
    // Stacking is switched before placeOptions() asks for heights, since it selects how an option
    // is laid out.
    for (const auto &[role, roleOption] : m_optionsByRole)
        roleOption->setStacked(m_wide);
    // The row's maximum of 920 is not scaled, while the column's is: at scale 1.2 it is 320 * 1.2
    // = 384.
    m_options->setMaximumWidth(m_wide ? kRoleRowMaxWidth : qRound(kRoleColumnWidth * m_scale));
    placeOptions();
}

void RolePage::placeOptions()
{
    // A column, or one row of equal widths where every option is as tall as the tallest.
    std::vector<RoleOption *> shown;
    for (const RoleOptionSpec &spec : kRoleOptionSpecs) {
        if (RoleOption *roleOption = option(spec.role))
            shown.push_back(roleOption);
    }
    const int gap = qRound(kRoleOptionGap * m_scale);
    const int top = qRound(8 * m_scale);
    const int width = m_options->width();
    const int count = int(shown.size());
    int height = top;
    if (m_wide) {
        // With width 920, three options and scale 1.2 the gap is 14 and each option gets (920 -
        // 28) / 3 = 297, starting at 0, 311 and 622. The division drops the remainder, so a pixel
        // or two may stay free at the right. The count is at least three, as only admin can be
        // left out.
        const int each = (width - gap * (count - 1)) / count;
        int tallest = 0;
        for (RoleOption *roleOption : shown)
            tallest = std::max(tallest, roleOption->heightForWidth(each));
        for (int index = 0; index < count; ++index)
            shown[index]->setGeometry(index * (each + gap), top, each, tallest);
        height += tallest;
    } else {
        for (RoleOption *roleOption : shown) {
            const int optionHeight = roleOption->heightForWidth(width);
            roleOption->setGeometry(0, height, width, optionHeight);
            height += optionHeight + gap;
        }
        // Takes off the gap added after the last option. Three options of height 80 at scale 1
        // give 8 + 3 * (80 + 12) - 12 = 272.
        height -= gap;
    }
    // Setting the height resizes the box, which leads back here through eventFilter(). The
    // comparison skips the call once the height already fits.
    if (m_options->minimumHeight() != height)
        m_options->setFixedHeight(height);
}

bool RolePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_options && event->type() == QEvent::Resize)
        placeOptions();
    // The event is passed on, so the box still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void RolePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void RolePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).primary);
}

void RolePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void RolePage::place()
{
    // Layout and scale follow the whole window, while the geometry below uses the page's own size.
    const bool wide = VornaLayout::isWideWidth(window()->width());
    const qreal scale = scaleFor(window()->size(), wide);
    // Both values are stored before applyScale(), which comes back here through readTexts(). That
    // inner call finds no difference and goes straight to the geometry, which ends the recursion.
    if (wide != m_wide || !qFuzzyCompare(scale, m_scale)) {
        m_wide = wide;
        m_scale = scale;
        applyScale();
    }
    // The button within the form width, centred, on a bar at the bottom.
    const int buttonWidth =
        std::min(VornaContentWidth::formMaxWidth, std::max(1, width() - 2 * kRolePadding));
    const int buttonHeight = m_continue->heightForWidth(buttonWidth);
    // A button 52 high makes a bar of 8 + 52 + 24 = 84.
    const int bottomHeight = kRoleBottomTop + buttonHeight + kRolePadding;
    m_bottom->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
    m_continue->setGeometry((width() - buttonWidth) / 2, kRoleBottomTop, buttonWidth, buttonHeight);
    m_scroll->setGeometry(0, 0, width(), height() - bottomHeight);
    // The column fills at least the visible height, so short content is centred and taller content
    // scrolls.
    m_column->setMinimumHeight(m_scroll->height());
    const QSize back = m_back->sizeHint();
    m_back->setGeometry(kRoleBackInset, kRoleBackInset, back.width(), back.height());
}

}  // namespace vorna
