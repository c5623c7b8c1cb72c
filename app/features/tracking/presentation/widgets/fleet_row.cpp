/*
 * Builds a tappable card for one fleet item, with its order number, optional buttons, a line of
 * names and the status chip. The constructor fills it from m_args, and readTexts() renews the
 * translated labels when the language changes. The call button is made only for an item with a
 * phone, and the menu button only when there is both a dealer and a callback, so either pointer
 * may be null. A tap on the card runs onTap, while the buttons lead to call() or, through
 * openMenu(), to the dealerTracking callback.
 */
#include "fleet_row.h"

#include "fleet_chip.h"

#include "core/bloc/owner.h"
#include "core/frame/fit_row.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_icon_button.h"
#include "core/openers/url_launcher.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kFleetRowPadding = 14;

}  // namespace

FleetRow::FleetRow(Args args, QWidget *parent)
    : KitPressable({}, parent)
    , m_args(std::move(args))
    , m_number(new KitText({.style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}))
    , m_names(new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_chip(new FleetChip(m_args.item, this))
{
    setOnTap(m_args.onTap);
    setObjectName(u"fleet-row-" + m_args.item.orderId);
    // The flag makes a parent layout ask heightForWidth(); without it a narrow row would not get
    // the extra height its wrapped pills need.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kFleetRowPadding, Spacing::s10, Spacing::s8, kFleetRowPadding);
    column->setSpacing(Spacing::s6);
    // The order number whole: its buttons go under it where it does not fit beside them.
    auto *buttons = new QWidget;
    auto *top = new QHBoxLayout(buttons);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    m_number->setText(m_args.item.orderNumber);
    if (m_args.item.agentPhone) {
        m_call = new VornaIconButton({.icon = {.name = QStringLiteral("phone")},
                                      .iconSize = 20,
                                      .color = ColorRole::primary,
                                      .side = 40,
                                      .onTap = [this] { launch(call()); }});
        top->addWidget(m_call);
    }
    if (m_args.dealerTracking && m_args.item.dealerId) {
        m_menu = new VornaIconButton({.icon = {.name = QStringLiteral("more_vert")},
                                      .iconSize = 20,
                                      .color = ColorRole::textSecondary,
                                      .side = 40,
                                      .onTap = [this] { openMenu(); }});
        m_menu->setObjectName(u"fleet-menu-" + m_args.item.orderId);
        top->addWidget(m_menu);
    }
    if (top->isEmpty()) {
        // The holder has no parent yet, so nothing else would free it; its layout goes with it.
        delete buttons;
        column->addWidget(m_number);
    } else {
        column->addWidget(new FitRow({.lead = m_number, .trail = buttons, .whole = {m_number}}));
    }
    m_names->setText(namesLine(m_args.item, m_args.showDealer));
    m_names->setVisible(!m_names->text().isEmpty());
    column->addWidget(m_names);
    column->addWidget(m_chip);
    readTexts();
}

// Empty names add no part, so no stray separator appears: agent Ann and dealer North give "Ann ·
// North", and just "Ann" when showDealer is false.
QString FleetRow::namesLine(const FleetItem &item, bool showDealer)
{
    QStringList parts;
    if (!item.agentName.isEmpty())
        parts << item.agentName;
    if (showDealer && item.dealerName && !item.dealerName->isEmpty())
        parts << *item.dealerName;
    return parts.join(QStringLiteral(" · "));
}

int FleetRow::heightForWidth(int width) const
{
    // The layout's total includes its margins as well as the wrapped chip. Without a layout the
    // size hint has to do.
    return layout() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

void FleetRow::readTexts()
{
    // The card's accessible name is the order number, which needs no translation; the labels of
    // the buttons do.
    setAccessibleName(m_args.item.orderNumber);
    if (m_call)
        m_call->setLabel(l10n::call(this));
    if (m_menu)
        m_menu->setLabel(l10n::trackAdminSwitch(this));
}

void FleetRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitPressable::changeEvent(event);
}

// The launcher is a local of the coroutine, so it stays alive across the await. The row may be
// gone by the time the await ends, and nothing of it is used after that point.
QCoro::Task<void> FleetRow::call()
{
    const Owner owner(this);
    UrlLauncher launcher;
    QCoro::Task<bool> open =
        launcher.open(this, u"tel:" + m_args.item.agentPhone.value_or(QString()));
    co_await owner.call(std::move(open));
}

void FleetRow::openMenu()
{
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed. As a
    // child of the row it also goes if the row is deleted first.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Both choices are offered each time, since the menu does not show which one is in force.
    menu->addAction(l10n::trackAdminDealerOff(this), this, [this] { chooseDealerTracking(false); });
    menu->addAction(l10n::trackAdminDealerOn(this), this, [this] { chooseDealerTracking(true); });
    // Opens at the lower left corner of the menu button, in screen coordinates.
    menu->popup(m_menu->mapToGlobal(QPoint(0, m_menu->height())));
}

void FleetRow::chooseDealerTracking(bool enabled)
{
    // The dealer's id is optional and must hold a value before it is read.
    if (m_args.dealerTracking && m_args.item.dealerId)
        m_args.dealerTracking(*m_args.item.dealerId, enabled);
}

void FleetRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // The half-pixel inset puts the 1 px border on whole pixels: in a row 300 wide the box runs
    // from 0.5 to 299.5, so the line fills the first and last pixel columns and is not cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(alerts() ? colors.danger : colors.border, alerts() ? 1.5 : 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, VornaCard::radius, VornaCard::radius);
    // Drawn last so that the card's fill and border do not cover it.
    paintFocusRing(painter, box, VornaCard::radius);
}

}  // namespace vorna
