/*
 * Draws one support thread as a tappable card and gives it a title for the screen and for
 * accessibility. Title and preview are child widgets in a layout, while the card, avatar, unread
 * dot and focus ring are painted in paintEvent(). The layout margins and the painted shapes share
 * the same constants, which keeps text and shapes apart. The row works from the copy of the thread
 * it was built with, so changed data needs a new row.
 */
#include "business_support_thread_row.h"

#include "core/widget/kit/vorna_icon.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kThreadRowRadius = 12;
constexpr int kThreadRowPadding = 12;
constexpr qreal kThreadAvatarRadius = 19;
constexpr int kThreadAvatarIcon = 18;
constexpr qreal kThreadAvatarWash = 0.12;
constexpr qreal kThreadUnreadDot = 9;

// Admin is asked first, then staff; whatever is left gets the person icon.
QString threadIcon(const BusinessSupportThreadModel &thread)
{
    if (thread.isAdminThread())
        return QStringLiteral("support_agent");
    if (thread.isStaffThread())
        return QStringLiteral("badge");
    return QStringLiteral("person");
}

}  // namespace

// The thread is moved into m_thread, so the preview reads its text from there and not from the
// emptied parameter. m_thread must be initialised before m_preview for that.
BusinessSupportThreadRow::BusinessSupportThreadRow(BusinessSupportThreadModel thread,
                                                   std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_thread(std::move(thread))
    , m_title(new KitText({}))
    , m_preview(new KitText({.text = m_thread.lastMessagePreview,
                             .style = [](const VornaTheme &t) { return xsRegular(t.textSecondary); },
                             .maxLines = 1}))
{
    m_title->setAccessiblePart(true);
    m_preview->setAccessiblePart(true);
    m_preview->setVisible(!m_thread.lastMessagePreview.isEmpty());
    const BusinessSupportThreadModel &shown = m_thread;
    // The key holds its own copy of the thread and works out the text from the widget it is given,
    // so it can be asked again in another language.
    m_title->setArgs({.key = [shown](const QWidget *c) -> QString {
                          if (shown.isAdminThread())
                              return l10n::supportThreadAdminLabel(c);
                          if (shown.isStaffThread())
                              return shown.name + l10n::supportAgentSuffix(c);
                          return shown.name;
                      },
                      .style = [unread = shown.unread](const VornaTheme &t) {
                          TextStyle style = mdSemibold(t.textPrimary);
                          style.size = 15;
                          style.weight = unread ? 700 : 600;
                          return style;
                      },
                      .maxLines = 2});
    auto *row = new QHBoxLayout(this);
    // Leaves room for the painted parts: 12 + 38 + 12 = 62 on the left for the avatar, 12 + 9 + 8
    // = 29 on the right for the dot. The right margin is kept on read threads too, so the text
    // width doesn't depend on unread.
    row->setContentsMargins(kThreadRowPadding + int(2 * kThreadAvatarRadius) + kThreadRowPadding,
                            kThreadRowPadding, kThreadRowPadding + int(kThreadUnreadDot) + 8,
                            kThreadRowPadding);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_preview);
    row->addLayout(texts, 1);
    // 38 + 2 * 12 = 62, enough for the avatar with its padding when the text is shorter.
    setMinimumHeight(int(2 * kThreadAvatarRadius) + 2 * kThreadRowPadding);
}

// Repeats the cases of the title key in the constructor; change both together, or the spoken name
// and the chat's heading will differ from the row.
QString BusinessSupportThreadRow::title() const
{
    if (m_thread.isAdminThread())
        return l10n::supportThreadAdminLabel(this);
    if (m_thread.isStaffThread())
        return m_thread.name + l10n::supportAgentSuffix(this);
    return m_thread.name;
}

void BusinessSupportThreadRow::readTextKeys()
{
    // Admin and staff titles need translated words, so without localizations the accessible texts
    // stay as they were.
    if (!AppLocalizations::of(this))
        return;
    setAccessibleName(title());
    setAccessibleDescription(m_thread.lastMessagePreview);
}

QRectF BusinessSupportThreadRow::avatarRect() const
{
    const qreal side = 2 * kThreadAvatarRadius;
    // Centred on the row's current height: at 62 the top is (62 - 38) / 2 = 12.
    return {qreal(kThreadRowPadding), (height() - side) / 2, side, side};
}

void BusinessSupportThreadRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    // A pen 1 wide is drawn half to each side of its line, so the half-pixel inset keeps the whole
    // border inside the widget and sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(box, kThreadRowRadius, kThreadRowRadius);
    const QRectF avatar = avatarRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(theme.accent, kThreadAvatarWash));
    painter.drawEllipse(avatar);
    paintVornaIcon(painter, avatar, {threadIcon(m_thread)}, kThreadAvatarIcon,
                   theme.primaryOnSurface);
    // The pen is still off from the avatar, so the dot has no outline. In a row 360 wide it starts
    // at 360 - 12 - 9 = 339, 8 past the end of the text area at 331.
    if (m_thread.unread) {
        painter.setBrush(theme.primaryOnSurface);
        painter.drawEllipse(QRectF(width() - kThreadRowPadding - kThreadUnreadDot,
                                   (height() - kThreadUnreadDot) / 2, kThreadUnreadDot,
                                   kThreadUnreadDot));
    }
    // Painted last so that the card's fill can't cover it.
    paintFocusRing(painter, box, kThreadRowRadius);
}

}  // namespace vorna
