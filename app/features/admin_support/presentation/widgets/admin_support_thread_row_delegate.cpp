/*
 * Measures and paints the inbox rows, one rounded card per thread. measure() picks the label,
 * preview and date, sizes them for the given width and text scale, and leaves the result in a
 * RowLayout; paintCard() draws from that layout and does not go back to the model. Both work from
 * the same constants and text styles, so a size or gap changed in one has to change in the other,
 * or texts are cut or overlap. Contrast with the background is settled only when painting.
 */
#include "admin_support_thread_row_delegate.h"

#include "features/admin_support/api/admin_support_models.h"

#include "core/text/cus_text_style.h"
#include "core/text/text_line_height.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kInboxRowSide = 16;
constexpr int kInboxRowGap = 8;
constexpr int kInboxRowPadding = 12;
constexpr int kInboxRowAvatar = 40;
constexpr int kInboxRowAvatarIcon = 22;
constexpr int kInboxRowTextGap = 12;
constexpr int kInboxRowDot = 9;
constexpr qreal kInboxRowRadius = 14;
constexpr qreal kInboxRowAvatarTint = 0.12;
constexpr qreal kInboxLabelSize = 15;
constexpr qreal kInboxPreviewSize = 12;
constexpr qreal kInboxDateSize = 11;

TextStyle inboxStyle(TextStyle style, qreal size)
{
    style.size = size;
    return style;
}

// measure() and paintCard() both take the label's font from here, so the height is measured with
// the weight that is painted. The colour they pass differs but has no effect on the size.
TextStyle inboxLabelStyle(bool unread, const QColor &color)
{
    TextStyle style = inboxStyle(mdSemibold(color), kInboxLabelSize);
    style.weight = unread ? 700 : 600;
    return style;
}

}  // namespace

QString adminSupportThreadLabel(const AdminSupportThreadModel &thread, const QWidget *context)
{
    // A merchant thread keeps its plain name even when isStaff is set; the suffix is for users'
    // threads only.
    if (thread.isStaff && !thread.isMerchantThread())
        return thread.displayName() + l10n::supportAgentSuffix(context);
    return thread.displayName();
}

// What measure() leaves for paintCard(). The lengths are pixels, and textLeft counts from the
// row's left edge, not from the card's.
struct AdminSupportThreadRowDelegate::RowLayout final : CardListDelegate::Layout
{
    QString label;
    QString preview;
    QString date;
    bool unread = false;
    bool merchant = false;
    qreal labelHeight = 0;
    qreal previewHeight = 0;
    qreal dateWidth = 0;
    int textLeft = 0;
    int textWidth = 0;
};

AdminSupportThreadRowDelegate::AdminSupportThreadRowDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_view(view)
{}

AdminSupportThreadRowDelegate::~AdminSupportThreadRowDelegate() = default;

std::shared_ptr<const CardListDelegate::Layout>
AdminSupportThreadRowDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const AdminSupportThreadModel *thread = RowListModel<AdminSupportThreadModel>::rowAt(index);
    if (!thread)
        return std::make_shared<Layout>();
    const VornaTheme &theme = VornaTheme::of(m_view);
    auto layout = std::make_shared<RowLayout>();
    layout->label = adminSupportThreadLabel(*thread, m_view);
    // Line breaks and runs of spaces become single spaces, so a message of several lines fits on
    // one. A message of blanks alone becomes empty and takes no room.
    layout->preview = thread->lastMessagePreview.simplified();
    layout->unread = thread->unreadForAdmin;
    layout->merchant = thread->isMerchantThread();
    if (thread->lastMessageAt)
        layout->date = formatInKathmandu(*thread->lastMessageAt, QStringLiteral("MMMd"));
    const QFont dateFont = inboxStyle(xsRegular(theme.textSecondary), kInboxDateSize).font(scale);
    // Rounded up, so the box is never narrower than the text; the date is drawn without eliding.
    layout->dateWidth =
        layout->date.isEmpty() ? 0 : qCeil(QFontMetricsF(dateFont).horizontalAdvance(layout->date));
    // 16 + 12 + 40 + 12 puts the text at 80.
    layout->textLeft = kInboxRowSide + kInboxRowPadding + kInboxRowAvatar + kInboxRowTextGap;
    // Room kept on the right: 28 for the margins, then the date and the dot, each with its gap. An
    // unread row with a date 40 wide keeps 28 + 52 + 21 = 101, so a row 400 wide leaves 400 - 80 -
    // 101 = 219 for the text. A row too narrow for all this still gets a width of 1.
    const int right = kInboxRowSide + kInboxRowPadding +
                      (layout->date.isEmpty() ? 0 : int(layout->dateWidth) + kInboxRowTextGap) +
                      (layout->unread ? kInboxRowDot + kInboxRowTextGap : 0);
    layout->textWidth = qMax(1, width - layout->textLeft - right);
    layout->labelHeight = textLineHeight(
        inboxLabelStyle(layout->unread, theme.textPrimary).font(scale), layout->label);
    layout->previewHeight =
        layout->preview.isEmpty()
            ? 0
            : textLineHeight(inboxStyle(smRegular(theme.textSecondary), kInboxPreviewSize)
                                 .font(scale),
                             layout->preview);
    const qreal text =
        layout->labelHeight + (layout->preview.isEmpty() ? 0 : 2 + layout->previewHeight);
    // The avatar does not grow with the text scale, so the text decides the height once it is
    // taller than 40. Texts of 20 and 16 with the 2 between them make 38, which gives 40 + 24 + 8
    // = 72; a text block of 46 gives 78.
    layout->height =
        qCeil(qMax<qreal>(kInboxRowAvatar, text)) + 2 * kInboxRowPadding + kInboxRowGap;
    return layout;
}

void AdminSupportThreadRowDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &, const Layout &measured,
                                              qreal scale) const
{
    const auto &layout = static_cast<const RowLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(m_view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the gap lies above the card and half below, so a row 72 high holds a card of 64
    // starting at 4, and neighbouring cards stand 8 apart.
    const QRectF card(kInboxRowSide, kInboxRowGap / 2.0, option.rect.width() - 2 * kInboxRowSide,
                      layout.height - kInboxRowGap);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // Moved in by half the pen's width, so the 1 pixel border fills whole pixels inside the card
    // and stays sharp.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kInboxRowRadius, kInboxRowRadius);

    const QRectF avatar(card.left() + kInboxRowPadding,
                        card.top() + (card.height() - kInboxRowAvatar) / 2, kInboxRowAvatar,
                        kInboxRowAvatar);
    // The tint is laid over the surface first, so the icon's colour is matched against the colour
    // really seen behind it.
    const QColor avatarFill =
        composeOver(withOpacity(theme.primary, kInboxRowAvatarTint), theme.surface);
    painter.setPen(Qt::NoPen);
    painter.setBrush(avatarFill);
    painter.drawEllipse(avatar);
    paintVornaIcon(
        painter, avatar,
        VornaIcon{layout.merchant ? QStringLiteral("storefront") : QStringLiteral("person")},
        kInboxRowAvatarIcon, readableOn(theme.primary, avatarFill, theme.markContrast));

    // The same sum as in measure(). A block of 38 in a card of 64 starts 13 below the card's top;
    // without a preview the label is centred alone.
    const qreal textHeight =
        layout.labelHeight + (layout.preview.isEmpty() ? 0 : 2 + layout.previewHeight);
    qreal y = card.top() + (card.height() - textHeight) / 2;
    const TextStyle label = inboxLabelStyle(
        layout.unread, readableOn(theme.textPrimary, theme.surface, theme.textContrast));
    painter.setFont(label.font(scale));
    painter.setPen(label.color);
    const QFontMetricsF labelMetrics(painter.font());
    painter.drawText(QRectF(layout.textLeft, y, layout.textWidth, layout.labelHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     labelMetrics.elidedText(layout.label, Qt::ElideRight, layout.textWidth));
    const QColor secondary = readableOn(theme.textSecondary, theme.surface, theme.textContrast);
    if (!layout.preview.isEmpty()) {
        y += layout.labelHeight + 2;
        const TextStyle preview = inboxStyle(smRegular(secondary), kInboxPreviewSize);
        painter.setFont(preview.font(scale));
        painter.setPen(preview.color);
        const QFontMetricsF previewMetrics(painter.font());
        painter.drawText(
            QRectF(layout.textLeft, y, layout.textWidth, layout.previewHeight),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            previewMetrics.elidedText(layout.preview, Qt::ElideRight, layout.textWidth));
    }
    // Moves left from the inner edge by the amounts measure() kept free. In the unread row 400
    // wide, the dot spans 363 to 372 and the date 311 to 351, 12 clear of the text's end at 299.
    qreal right = card.right() - kInboxRowPadding;
    if (layout.unread) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(readableOn(theme.primary, theme.surface, theme.markContrast));
        painter.drawEllipse(QRectF(right - kInboxRowDot, card.center().y() - kInboxRowDot / 2.0,
                                   kInboxRowDot, kInboxRowDot));
        right -= kInboxRowDot + kInboxRowTextGap;
    }
    if (!layout.date.isEmpty()) {
        const TextStyle date = inboxStyle(xsRegular(secondary), kInboxDateSize);
        painter.setFont(date.font(scale));
        painter.setPen(date.color);
        painter.drawText(QRectF(right - layout.dateWidth, card.top(), layout.dateWidth,
                                card.height()),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, layout.date);
    }
    // The ring needs both the focused row and a list that holds the keyboard focus, so it goes
    // when the focus moves elsewhere. Its 2 pixel pen, set in by 1, stays within the card and
    // covers the border.
    if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(theme), 2));
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kInboxRowRadius, kInboxRowRadius);
    }
    painter.restore();
}

}  // namespace vorna
