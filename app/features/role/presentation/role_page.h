#pragma once

#include "features/role/domain/role_switch_args.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <map>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

class AppBarButton;
class IconLabelButton;
class KitText;
class RoleOption;
class RolePartnerPill;
class RoleTile;

// Who is using the application. Pick mode (no argument), on a first run before sign-in:
// the choice decides which onboarding follows. Switch mode (RoleSwitchArgs): a signed-in
// user changes the active role; roles the account does not hold are shown locked and open a
// sheet that explains how to get them.
class RolePage final : public QWidget
{
    Q_OBJECT

public:
    // Reads the active role from the scope above parent in switch mode.
    RolePage(std::optional<RoleSwitchArgs> args, QWidget *parent);

    bool switchMode() const { return m_args.has_value(); }
    const std::optional<RoleSwitchArgs> &switchArgs() const { return m_args; }
    VornaRole picked() const { return m_picked; }
    bool isLocked(VornaRole role) const;
    qreal pageScale() const { return m_scale; }
    bool wideLayout() const { return m_wide; }

    // Null for a role the page does not show (admin outside switch mode for an admin).
    RoleOption *option(VornaRole role) const;
    // Null unless the merchant option is locked.
    RolePartnerPill *partnerPill() const { return m_partner; }
    AppBarButton *backButton() const { return m_back; }
    IconLabelButton *continueButton() const { return m_continue; }
    KitText *title() const { return m_title; }
    KitText *subtitle() const { return m_subtitle; }
    QWidget *optionsBox() const { return m_options; }

    // The page's scale: the window's shortest side / 390, within 1.0 to 1.6 (to 1.2 wide).
    static qreal scaleFor(QSize window, bool wide);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void selectRole(VornaRole role);
    void continueOn();
    void back();
    void openPartner();
    QCoro::Task<void> showLockedSheet(VornaRole role);
    void showPicked();
    void readTexts();
    void applyScale();
    void arrangeOptions();
    void placeOptions();
    void place();

    std::optional<RoleSwitchArgs> m_args;
    VornaRole m_picked;
    qreal m_scale = 1;
    bool m_wide = false;
    QScrollArea *m_scroll;
    QWidget *m_column;
    QVBoxLayout *m_columnLayout;
    RoleTile *m_tile;
    KitText *m_title;
    KitText *m_subtitle;
    QWidget *m_options;
    std::map<VornaRole, RoleOption *> m_optionsByRole;
    RolePartnerPill *m_partner = nullptr;
    AppBarButton *m_back;
    QWidget *m_bottom;
    IconLabelButton *m_continue;
};

}  // namespace vorna
