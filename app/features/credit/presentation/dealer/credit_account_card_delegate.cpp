/*
 * Draws each account as a rounded card with a title, a wrapped line of details and a pill. The
 * work is split in two: measure() composes the texts, works out their boxes and the row's height,
 * and paintCard() fills those boxes with the theme's colours. Texts and geometry are fixed in
 * measure(), so a change to a font, a width or a wrap flag has to be made on both sides. Sizes
 * follow the view's text scale.
 */
#include "credit_account_card_delegate.h"

#include "features/credit/api/credit_account_model.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace vorna {

namespace {

constexpr int kAccountCardMargin = Spacing::s8;
constexpr int kAccountCardPadding = Spacing::s12;
constexpr int kAccountCardGap = Spacing::s4;
constexpr int kAccountPillPadding = Spacing::s8;
constexpr qreal kAccountCardRadius = Radius::r10;

// The three style helpers serve both measuring and painting, which keeps the fonts of the two the
// same.
TextStyle accountTitleStyle(const QColor &color)
{
    return mdSemibold(color);
}

TextStyle accountLineStyle(const QColor &color)
{
    return smRegular(color);
}

TextStyle accountPillStyle(const QColor &color)
{
    return smSemibold(color);
}

}  // namespace

// What measure() hands to paintCard(). The boxes are relative to the row's own top left corner,
// and due selects the pill's colours.
struct CreditAccountCardDelegate::CardLayout final : CardListDelegate::Layout
{
    QString title;
    QString line;
    QString pill;
    bool due = false;
    QRectF titleBox;
    QRectF lineBox;
    QRectF pillBox;
};

CreditAccountCardDelegate::CreditAccountCardDelegate(PagedListView *view,
                                                     std::function<bool()> lentView)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_lentView(std::move(lentView))
{}

std::shared_ptr<const CardListDelegate::Layout>
CreditAccountCardDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_shared<CardLayout>();
    // An index without an account yields a layout with empty texts and boxes; it is still a
    // CardLayout, as paintCard() needs.
    const CreditAccountModel *account = RowListModel<CreditAccountModel>::rowAt(index);
    if (!account)
        return layout;
    const QWidget *context = view();
    layout->title = account->displayName();
    QStringList parts{account->contactPhone};
    if (account->rate)
        parts.append(npr(context, double(*account->rate)) + QStringLiteral("/cyl"));
    // The label carries the sign and the number is absolute: 3 reads as owed and -3 as in credit,
    // both with the digit 3. Zero takes the owed label.
    parts.append((account->cylinders >= 0 ? l10n::creditOwesCyl(context)
                                          : l10n::creditInCreditCyl(context)) +
                 u' ' + QString::number(std::llabs(account->cylinders)));
    // Asked at every measurement, so the same account can get another line, and another height,
    // once the list switches. Without a function the age is shown.
    if (m_lentView && m_lentView())
        parts.append(l10n::lentRowLine(context, account->lentOut,
                                       npr(context, double(account->depositHeld))));
    else
        parts.append(QString::number(account->ageDays) + u' ' + l10n::ledgerDaysOld(context));
    layout->line = parts.join(QStringLiteral(" · "));
    // Only a balance above 0 is due. Zero and a balance in the customer's favour both get the
    // clear label instead of an amount.
    layout->due = account->balance > 0;
    layout->pill =
        layout->due ? npr(context, double(account->balance)) : l10n::ledgerClear(context);

    // Metrics need only the font, so the styles are made with an empty colour.
    const QFontMetricsF titleMetrics(accountTitleStyle({}).font(scale));
    const QFontMetricsF lineMetrics(accountLineStyle({}).font(scale));
    const QFontMetricsF pillMetrics(accountPillStyle({}).font(scale));
    const qreal pillWidth = pillMetrics.horizontalAdvance(layout->pill) + 2 * kAccountPillPadding;
    const qreal pillHeight = pillMetrics.height() + kAccountPillPadding;
    const qreal inner = width - 2 * kAccountCardMargin - 2 * kAccountCardPadding;
    // The text gets what the pill and one padding leave, but at least 40, so a narrow row still
    // has a positive width to wrap in. With an inner width of 320 and a pill of 70, a padding of
    // 12 leaves 238.
    const qreal textWidth = qMax<qreal>(40, inner - pillWidth - kAccountCardPadding);
    const qreal left = kAccountCardMargin + kAccountCardPadding;
    // Half the margin goes above the card and half below, so two neighbouring cards end up one
    // whole margin apart.
    const qreal top = kAccountCardMargin / 2.0 + kAccountCardPadding;
    layout->titleBox = QRectF(left, top, textWidth, titleMetrics.height());
    // The 10000 is just room to grow downwards; the wrapped height is what counts. Width, font and
    // word wrap must match the drawing of the line in paintCard(), or the text would not fit its
    // box.
    const QRectF wrapped =
        lineMetrics.boundingRect(QRectF(0, 0, textWidth, 10000), Qt::TextWordWrap, layout->line);
    layout->lineBox =
        QRectF(left, layout->titleBox.bottom() + kAccountCardGap, textWidth, wrapped.height());
    const qreal textBottom = layout->lineBox.bottom();
    // The taller of text and pill sets the height. The text starts at the top, and the pill is
    // centred on that height.
    const qreal contentHeight = qMax(textBottom - top, pillHeight);
    layout->pillBox = QRectF(width - kAccountCardMargin - kAccountCardPadding - pillWidth,
                             top + (contentHeight - pillHeight) / 2, pillWidth, pillHeight);
    // Rounded up, because cutting off a fraction would clip the bottom of the card.
    layout->height =
        int(std::ceil(top + contentHeight + kAccountCardPadding + kAccountCardMargin / 2.0));
    return layout;
}

void CreditAccountCardDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &, const Layout &measured,
                                          qreal scale) const
{
    // The cast holds because measure() returns a CardLayout on both of its paths.
    const auto &layout = static_cast<const CardLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(view());
    painter.setRenderHint(QPainter::Antialiasing);
    // Takes only the width from option.rect and starts from the same origin as the measured boxes.
    // Subtracting one margin from the height removes the two halves that measure() added.
    const QRectF card(kAccountCardMargin, kAccountCardMargin / 2.0,
                      option.rect.width() - 2 * kAccountCardMargin,
                      layout.height - kAccountCardMargin);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // A pen 1 wide is centred on its path, so the inset of half a unit keeps the border within the
    // card. The focus ring below is 2 wide and is inset by 1 for the same reason.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kAccountCardRadius,
                            kAccountCardRadius);
    if (option.state & QStyle::State_HasFocus) {
        painter.setPen(QPen(theme.primaryOnSurface, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kAccountCardRadius,
                                kAccountCardRadius);
    }

    const TextStyle title = accountTitleStyle(theme.textPrimary);
    painter.setFont(title.font(scale));
    painter.setPen(title.color);
    // The title has one line and is elided to its box, unlike the details, which wrap and make the
    // card taller.
    painter.drawText(layout.titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(title.font(scale))
                         .elidedText(layout.title, Qt::ElideRight, layout.titleBox.width()));
    const TextStyle line = accountLineStyle(theme.textSecondary);
    painter.setFont(line.font(scale));
    painter.setPen(line.color);
    painter.drawText(layout.lineBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, layout.line);

    const PageInk::Badge paid = PageInk::toneBadge(theme, successColor(view()), kToneWash);
    const PageInk::Tinted due = PageInk::tinted(theme, PageInk::Tint::danger);
    const QColor ground = layout.due ? due.fill : paid.fill;
    const QColor ink = layout.due ? due.ink : paid.text;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    // A radius of half the height makes the pill's ends full half circles at any text scale.
    painter.drawRoundedRect(layout.pillBox, layout.pillBox.height() / 2,
                            layout.pillBox.height() / 2);
    const TextStyle pill = accountPillStyle(ink);
    painter.setFont(pill.font(scale));
    painter.setPen(pill.color);
    painter.drawText(layout.pillBox, Qt::AlignCenter, layout.pill);
}

}  // namespace vorna
