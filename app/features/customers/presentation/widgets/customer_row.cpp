/*
 * Draws one customer as a card: a line with the name and phone, the last order's day when there is
 * one, and a wrapping row of actions. Everything is decided in the constructor from m_customer,
 * and there are no setters, so a customer who gets pinned or becomes a reseller needs a new row.
 * The buttons only call the callbacks in Actions and change nothing here themselves. Parts that do
 * not apply are never made, and their pointers stay null.
 */
#include "customer_row.h"

#include "core/frame/fit_row.h"
#include "core/frame/flow_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_icon_button.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

QWidget *resellerTag()
{
    auto *pill = new RoundedPanel(
        {.radius = 999, .fill = [](const VornaTheme &theme) { return theme.accentTint; }});
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(Spacing::s10, Spacing::s4, Spacing::s10, Spacing::s4);
    row->addWidget(
        new KitText({.key = &l10n::resellerTag,
                     .style = TextLook{TextStyleName::xsSemibold, ColorRole::onAccentTint},
                     .maxLines = 1}));
    // Maximum in both directions caps the pill at its size hint, so that it hugs its text and is
    // not stretched by the row.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return pill;
}

}  // namespace

// The pin button's icon reads m_customer, since the parameter has already been moved from;
// m_customer must therefore stay declared before m_pin. The icon's flag is the opposite of pinned,
// so the two states get different icons.
CustomerRow::CustomerRow(CustomerModel customer, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_customer(std::move(customer))
    , m_startOrder(new CusButton({.labelKey = &l10n::startOrder,
                                  .variant = CusButtonVariant::secondary,
                                  .outlined = true,
                                  .onPressed = actions.onStartOrder}))
    , m_pin(new VornaIconButton({.icon = {QStringLiteral("push_pin"), !m_customer.pinned},
                                 .iconSize = 20,
                                 .color = ColorRole::accent,
                                 .side = 40,
                                 .onTap = actions.onTogglePin}))
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s14);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    // Has no parent yet; the widgets put into it get theirs when addLayout() joins it to the
    // card's layout below.
    auto *first = new QHBoxLayout;
    first->setSpacing(Spacing::s8);
    if (m_customer.pinned) {
        first->addWidget(new KitGlyph({QStringLiteral("push_pin")}, 16, ColorRole::accent), 0,
                         Qt::AlignVCenter);
    }
    // The phone number whole: under the name where the name's words do not fit beside it.
    auto *name = new KitText({.text = m_customer.displayName(),
                              .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
                              .maxLines = 1});
    auto *phone =
        new KitText({.text = m_customer.phone,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                     .maxLines = 1});
    first->addWidget(
        new FitRow({.lead = name, .trail = phone, .whole = {name}, .spacing = Spacing::s8}), 1);
    card->boxLayout()->addLayout(first);

    if (m_customer.lastOrderAt) {
        // The callback takes its own copy of the time, as it can run again long after the
        // constructor is done, for instance to write the line in another language.
        const QDateTime at = *m_customer.lastOrderAt;
        m_orderLine =
            new KitText({.key = [at](const QWidget *context) -> QString {
                             // The day is the one in Kathmandu, 5 hours 45 minutes ahead of UTC:
                             // an order at 20:00 UTC on 28 February was placed at 01:45 on 1 March
                             // there, and counts as 1 March.
                             return l10n::ordered(context) + u' ' +
                                    formatInKathmandu(at, QStringLiteral("dd MMM"));
                         },
                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
        card->addWidget(m_orderLine);
    }

    auto *row = new FlowRow(Spacing::s8);
    row->add(m_startOrder);
    const bool pinned = m_customer.pinned;
    // The label names what a tap will do, not the present state: a pinned customer's button reads
    // as unpin. It is set through followLanguage so that it can change with the language.
    followLanguage(m_pin, [pin = m_pin, pinned] {
        const QString label = pinned ? l10n::unpinCustomer(pin) : l10n::pinCustomer(pin);
        pin->setLabel(label);
    });
    row->add(m_pin);
    // Exactly one of m_pill and m_reseller is set, so callers must check for null before using
    // either. For a reseller onMarkAsReseller is not connected to anything.
    if (m_customer.isReseller) {
        m_pill = resellerTag();
        row->add(m_pill);
    } else {
        m_reseller = new CusButton({.labelKey = &l10n::markAsReseller,
                                    .variant = CusButtonVariant::secondary,
                                    .outlined = true,
                                    .onPressed = actions.onMarkAsReseller});
        row->add(m_reseller);
    }
    card->addWidget(row);
    card->setAccessibleName(m_customer.displayName() + QStringLiteral(", ") + m_customer.phone);
}

}  // namespace vorna
