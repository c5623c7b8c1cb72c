/*
 * Support threads are drawn as cards in two steps that must agree on the geometry. measure()
 * copies what the row shows out of the model, reserves room for the avatar and the unread dot, and
 * sums the row's height. paintCard() works from that RowLayout and the theme without going back to
 * the model, and centres the avatar, the text and the dot vertically in the card. The constants
 * below serve both steps, so a change to one moves the measured space and the drawing together.
 */
#include "support_thread_row_delegate.h"

#include "features/support/api/support_thread_model.h"

#include "core/text/cus_text_style.h"
#include "core/text/text_line_height.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kThreadRowSide = 16;
constexpr int kThreadRowGap = 8;  // between cards
constexpr int kThreadRowPadding = 12;
constexpr int kThreadRowAvatar = 40;
constexpr int kThreadRowAvatarIcon = 22;
constexpr int kThreadRowTextGap = 12;
constexpr int kThreadRowDot = 9;
constexpr qreal kThreadRowRadius = 14;
constexpr qreal kThreadRowAvatarTint = 0.14;

// Shared by measure() and paintCard(), so the label is drawn in the same weight its height was
// measured with.
TextStyle threadLabelStyle(bool unread, const QColor &color)
{
    TextStyle style = mdSemibold(color);
    if (unread)
        style.weight = 800;
    return style;
}

}  // namespace

QString supportThreadLabel(const SupportThreadModel &thread, const QWidget *context)
{
    return thread.isAdminThread() ? l10n::supportThreadAdminLabel(context) : thread.dealerName;
}

// The texts are kept whole; shortening them to textWidth happens while painting. textLeft counts
// from the row's left edge, not the card's.
struct SupportThreadRowDelegate::RowLayout final : CardListDelegate::Layout
{
    QString label;
    QString preview;
    bool unread = false;
    bool admin = false;
    qreal labelHeight = 0;
    qreal previewHeight = 0;
    int textLeft = 0;
    int textWidth = 0;
};

SupportThreadRowDelegate::SupportThreadRowDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_view(view)
{}

SupportThreadRowDelegate::~SupportThreadRowDelegate() = default;

std::shared_ptr<const CardListDelegate::Layout>
SupportThreadRowDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const SupportThreadModel *thread = RowListModel<SupportThreadModel>::rowAt(index);
    if (!thread)
        return std::make_shared<Layout>();
    const VornaTheme &theme = VornaTheme::of(m_view);
    auto layout = std::make_shared<RowLayout>();
    layout->label = supportThreadLabel(*thread, m_view);
    layout->preview = thread->lastMessagePreview;
    layout->unread = thread->unread;
    layout->admin = thread->isAdminThread();
    // 16 + 12 + 40 + 12 = 80.
    layout->textLeft = kThreadRowSide + kThreadRowPadding + kThreadRowAvatar + kThreadRowTextGap;
    // 28 for a read thread and 28 + 21 = 49 for an unread one, which keeps the label and the
    // preview clear of the dot.
    const int right =
        kThreadRowSide + kThreadRowPadding + (thread->unread ? kThreadRowDot + kThreadRowTextGap : 0);
    // In a row 360 wide the text gets 252, or 231 while unread. The floor of 1 keeps the width
    // positive in a very narrow list.
    layout->textWidth = qMax(1, width - layout->textLeft - right);
    layout->labelHeight = textLineHeight(
        threadLabelStyle(thread->unread, theme.textPrimary).font(scale), layout->label);
    layout->previewHeight =
        layout->preview.isEmpty()
            ? 0
            : textLineHeight(smRegular(theme.textSecondary).font(scale), layout->preview);
    // The 2 is the space between label and preview and falls away with an empty preview.
    // paintCard() repeats this sum, so change both together.
    const qreal text = layout->labelHeight + (layout->preview.isEmpty() ? 0 : 2) +
                       layout->previewHeight;
    // The avatar sets the least height: texts of 20 and 17 make 39, so 40 counts and the row is 40
    // + 24 + 8 = 72. At a larger scale, 30 + 2 + 26 = 58 gives 90.
    layout->height = qCeil(qMax<qreal>(kThreadRowAvatar, text)) + 2 * kThreadRowPadding +
                     kThreadRowGap;
    return layout;
}

void SupportThreadRowDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &, const Layout &measured,
                                         qreal scale) const
{
    const auto &layout = static_cast<const RowLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(m_view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the gap goes above the card and half below, so neighbouring cards stand 8 apart. The
    // rectangle starts from the painter's origin and takes only the width from option.rect.
    const QRectF card(kThreadRowSide, kThreadRowGap / 2.0, option.rect.width() - 2 * kThreadRowSide,
                      layout.height - kThreadRowGap);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // Inset by half the pen's width, so the border stays within the card.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kThreadRowRadius,
                            kThreadRowRadius);

    const QRectF avatar(card.left() + kThreadRowPadding,
                        card.top() + (card.height() - kThreadRowAvatar) / 2, kThreadRowAvatar,
                        kThreadRowAvatar);
    // The tint is blended with the surface first, so the icon's contrast is judged against the
    // colour that really lies behind it.
    const QColor avatarFill = composeOver(withOpacity(theme.primary, kThreadRowAvatarTint), theme.surface);
    painter.setPen(Qt::NoPen);
    painter.setBrush(avatarFill);
    painter.drawEllipse(avatar);
    paintVornaIcon(
        painter, avatar,
        VornaIcon{layout.admin ? QStringLiteral("support_agent") : QStringLiteral("storefront")},
        kThreadRowAvatarIcon, readableOn(theme.primary, avatarFill, theme.markContrast));

    const qreal textHeight =
        layout.labelHeight + (layout.preview.isEmpty() ? 0 : 2 + layout.previewHeight);
    // The text block is centred as a whole: in a card 64 high from 4 down, 39 of text starts at 4
    // + 12.5 = 16.5.
    qreal y = card.top() + (card.height() - textHeight) / 2;
    const TextStyle label = threadLabelStyle(
        layout.unread, readableOn(theme.textPrimary, theme.surface, theme.textContrast));
    painter.setFont(label.font(scale));
    painter.setPen(label.color);
    // Taken after setFont(), so the label is shortened by the metrics of the font it is drawn in.
    const QFontMetricsF labelMetrics(painter.font());
    painter.drawText(QRectF(layout.textLeft, y, layout.textWidth, layout.labelHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     labelMetrics.elidedText(layout.label, Qt::ElideRight, layout.textWidth));
    if (!layout.preview.isEmpty()) {
        y += layout.labelHeight + 2;
        const TextStyle preview =
            smRegular(readableOn(theme.textSecondary, theme.surface, theme.textContrast));
        painter.setFont(preview.font(scale));
        painter.setPen(preview.color);
        const QFontMetricsF previewMetrics(painter.font());
        // simplified() turns line breaks and runs of spaces into single spaces, so a message of
        // several lines reads as one.
        painter.drawText(QRectF(layout.textLeft, y, layout.textWidth, layout.previewHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         previewMetrics.elidedText(layout.preview.simplified(), Qt::ElideRight,
                                                   layout.textWidth));
    }
    // The dot fills the room measure() left: in a row 360 wide the card ends at 344 and the dot
    // starts at 323, 12 after the text's end at 311.
    if (layout.unread) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(readableOn(theme.primary, theme.surface, theme.markContrast));
        painter.drawEllipse(QRectF(card.right() - kThreadRowPadding - kThreadRowDot,
                                   card.center().y() - kThreadRowDot / 2.0, kThreadRowDot,
                                   kThreadRowDot));
    }
    // The focused row shows its ring only while the list itself has the keyboard focus. It is
    // drawn last, over the border, and the inset of 1 keeps the pen of 2 inside the card.
    if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(theme), 2));
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kThreadRowRadius, kThreadRowRadius);
    }
    painter.restore();
}

}  // namespace vorna
