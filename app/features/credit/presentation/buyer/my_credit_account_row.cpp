/*
 * Builds one tappable row from an account: the dealer's label takes the spare width and the
 * balance sits at the far end. Everything is set up once in the constructor, and painting adds
 * nothing but the focus ring, since the two texts are child widgets.
 */
#include "my_credit_account_row.h"

#include "buyer_balance_card.h"

#include "core/format/format_to_locale.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cstdlib>

namespace vorna {

MyCreditAccountRow::MyCreditAccountRow(const CreditAccountModel &account,
                                       std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_title(new KitText({.text = BuyerBalanceCard::dealerLabel(account),
                           .style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}}))
{
    // The sign shows only in the colour, since the digits are the absolute value. A balance of
    // 1200 reads 1200 in danger, -1200 reads the same digits in textSecondary, and 0 is
    // textSecondary too.
    const qint64 balance = account.balance;
    m_balance =
        new KitText({.key = [balance](const QWidget *context) -> QString {
                         return npr(context, double(std::llabs(balance)));
                     },
                     .style = TextLook{TextStyleName::mdSemibold,
                                       balance >= 1 ? ColorRole::danger : ColorRole::textSecondary},
                     .alignment = Qt::AlignRight});
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s12);
    row->setSpacing(Spacing::s12);
    row->addWidget(m_title, 1);
    row->addWidget(m_balance, 0, Qt::AlignVCenter);
    setAccessibleName(m_title->text());
}

void MyCreditAccountRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn 2 inside the row's edge, because a widget's painting is clipped to its own rectangle.
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), Radius::r10);
}

}  // namespace vorna
