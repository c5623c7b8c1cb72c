/*
 * Draws the row of tabs and reports a tap through one callback, with the tab index of the tapped
 * item. setItems rebuilds the buttons and fills two parallel lists, the buttons and their tab
 * indexes, which the other methods search by tab index, not by position in the row. A tap changes
 * no selection here: the owner answers it with setSelected, and the buttons concerned then fade
 * their pill and repaint. On narrow windows the button of tab 1 is also published through a
 * pointer that every bar shares.
 */
#include "vorna_bottom_nav_bar.h"

#include "core/layout/vorna_layout.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_pressable.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kNavBarHeight = 64;
constexpr qreal kNavBarIcon = 24;
constexpr qreal kNavBarPillWidth = 56;
constexpr qreal kNavBarPillHeight = 28;
constexpr qreal kNavBarLabelSize = 12;
constexpr qreal kNavBarMaxTextScale = 1.3;
constexpr qreal kNavBarDot = 4;
constexpr int kNavBarShadow = 6;
constexpr int kNavBarPillMs = 180;
constexpr qreal kNavBarBadgeHeight = 16;
constexpr qreal kNavBarBadgeText = 10;

// One tab's button: the icon over its label.
class NavBarItem final : public KitPressable
{
public:
    NavBarItem(VornaBottomNavBar::Item item, std::function<void()> onTap, QWidget *parent)
        : KitPressable(std::move(onTap), parent)
        , m_item(std::move(item))
    {
        m_pillAnimation.setDuration(kNavBarPillMs);
        QObject::connect(&m_pillAnimation, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant &value) {
                             m_pill = value.toReal();
                             update();
                         });
        setAccessibleName(m_item.label);
        setAccessibleDescription(m_item.badge);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    const QString &badge() const { return m_item.badge; }
    void setBadge(const QString &badge)
    {
        // An unchanged badge costs neither a repaint nor a new accessible description.
        if (badge == m_item.badge)
            return;
        m_item.badge = badge;
        setAccessibleDescription(badge);
        update();
    }

    void setSelected(bool selected)
    {
        // setSelected of the bar calls this on every button, so those that keep their state must
        // not restart the fade or announce again.
        if (selected == m_selected)
            return;
        m_selected = selected;
        // Announced after m_selected is set, because accessibleChecked answers from that field.
        announceCheckedChange();
        // The pill fades in behind the icon (at once with reduced motion).
        m_pillAnimation.stop();
        if (reducedMotion() || !isVisible()) {
            m_pill = selected ? 1 : 0;
            update();
            return;
        }
        // Starts from the present opacity, so a change in mid-fade turns round without a jump:
        // deselected at 0.4, the pill goes from 0.4 to 0.
        m_pillAnimation.setStartValue(m_pill);
        m_pillAnimation.setEndValue(selected ? 1.0 : 0.0);
        m_pillAnimation.start();
    }
    std::optional<bool> accessibleChecked() const override { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        // Text grows with the user's scale only up to the cap: at a scale of 2 the label starts
        // from 12 * 1.3 = 15.6, rounded to 16 pixels.
        const qreal scale = qMin(textScale(), kNavBarMaxTextScale);
        const QRectF box(rect());
        const QRectF pill(box.center().x() - kNavBarPillWidth / 2, 6, kNavBarPillWidth,
                          kNavBarPillHeight);
        if (m_pill > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(colors.primaryTint, m_pill));
            painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        }
        const QColor ink =
            m_selected ? readableOn(colors.primaryOnSurface, colors.surface, colors.textContrast)
                       : colors.textSecondary;
        // The selected icon lies on the pill, so its colour is fitted to the tint; the label and
        // the dot lie on the bar and use the ink fitted to its surface.
        paintVornaIcon(painter, pill, m_item.icon, kNavBarIcon,
                       m_selected ? readableOn(colors.primaryOnSurface, colors.primaryTint,
                                               colors.markContrast)
                                  : ink);

        QFont font = fontOf(m_selected ? xsSemibold(ink) : xsMedium(ink));
        font.setPixelSize(qRound(kNavBarLabelSize * scale));
        // Shrunk to fit the item's width on one line.
        const qreal room = box.width() - 8;
        // Goes down a pixel at a time; the floor of 8 ends the loop for a label that never fits.
        while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance(m_item.label) > room)
            font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
        painter.setPen(ink);
        const qreal labelTop = pill.bottom() + 3;
        const qreal labelHeight = QFontMetricsF(font).height();
        painter.drawText(QRectF(4, labelTop, room, labelHeight), Qt::AlignCenter, m_item.label);
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(QPointF(box.center().x(), labelTop + labelHeight + kNavBarDot),
                                kNavBarDot / 2, kNavBarDot / 2);
        }
        if (!m_item.badge.isEmpty())
            paintBadge(painter, pill, scale);
        paintFocusRing(painter, box.adjusted(2, 2, -2, -2), 12);
    }

private:
    // A rounded count at the top right of the icon, on the danger colour.
    void paintBadge(QPainter &painter, const QRectF &pill, qreal scale) const
    {
        const VornaTheme &colors = theme();
        QFont font = fontOf(xsSemibold(colors.dangerSolid));
        font.setPixelSize(qRound(kNavBarBadgeText * scale));
        const qreal height = kNavBarBadgeHeight * scale;
        // Never narrower than high, so a short count is a circle. At scale 1, text 6 wide asks for
        // 6 + 8 = 14 and gets 16; text 14 wide gets 22.
        const qreal width =
            qMax(height, QFontMetricsF(font).horizontalAdvance(m_item.badge) + height / 2);
        // The left edge stays 6 pixels right of the icon's centre, so a longer count grows to the
        // right.
        const QRectF badge(pill.center().x() + kNavBarIcon / 4.0, pill.top() - 2, width, height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.dangerSolid);
        painter.drawRoundedRect(badge, height / 2, height / 2);
        painter.setFont(font);
        painter.setPen(readableOn(QColor(Qt::white), colors.dangerSolid, colors.textContrast));
        painter.drawText(badge, Qt::AlignCenter, m_item.badge);
    }

    VornaBottomNavBar::Item m_item;
    bool m_selected = false;
    // The pill's opacity, from 0 to 1, apart from m_selected because it lags behind during the
    // fade.
    qreal m_pill = 0;
    QVariantAnimation m_pillAnimation;
};

}  // namespace

VornaBottomNavBar::VornaBottomNavBar(std::function<void(int)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
{
    auto *row = new QHBoxLayout(this);
    // The top margin keeps the buttons clear of the strip where paintEvent draws the shadow.
    row->setContentsMargins(0, kNavBarShadow, 0, 0);
    row->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// One pointer for the whole program: the last claim wins, and it turns null by itself when the
// button is destroyed.
QPointer<QWidget> &VornaBottomNavBar::navTab1Key()
{
    static QPointer<QWidget> key;
    return key;
}

void VornaBottomNavBar::setItems(std::vector<Item> items, int selected)
{
    for (KitPressable *item : m_items) {
        // The callback of a tap may lead back here while the tapped button's handler still runs,
        // so the old buttons are hidden now and deleted later.
        layout()->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    m_indexes.clear();
    for (Item &item : items) {
        // Read before the item is moved into its button; the tap handler and m_indexes both need
        // it.
        const int index = item.index;
        auto *button = new NavBarItem(
            std::move(item), [this, index] { m_onSelect(index); }, this);
        layout()->addWidget(button);
        m_items.push_back(button);
        m_indexes.push_back(index);
    }
    m_selected = -1;
    setSelected(selected);
    claimNavTab1Key();
}

// An index that no item carries leaves every button unselected, yet selected() still returns it.
void VornaBottomNavBar::setSelected(int index)
{
    m_selected = index;
    // The cast holds because setItems alone fills m_items, with NavBarItem objects.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        static_cast<NavBarItem *>(m_items[i])->setSelected(m_indexes[i] == index);
}

KitPressable *VornaBottomNavBar::item(int index) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_indexes[i] == index)
            return m_items[i];
    }
    return nullptr;
}

// A tab the bar does not show is skipped, and badge() answers with an empty string for it.
void VornaBottomNavBar::setBadge(int index, const QString &badge)
{
    if (KitPressable *button = item(index))
        static_cast<NavBarItem *>(button)->setBadge(badge);
}

QString VornaBottomNavBar::badge(int index) const
{
    const KitPressable *button = item(index);
    return button ? static_cast<const NavBarItem *>(button)->badge() : QString();
}

QSize VornaBottomNavBar::sizeHint() const
{
    return {kNavBarHeight * 4, kNavBarHeight + kNavBarShadow};
}

void VornaBottomNavBar::claimNavTab1Key()
{
    // A wide window leaves the pointer as it is, so the bar does not take it from the sidebar's
    // row.
    if (!VornaLayout::isWideWidth(window()->width())) {
        if (KitPressable *tab1 = item(1))
            navTab1Key() = tab1;
    }
}

void VornaBottomNavBar::resizeEvent(QResizeEvent *event)
{
    // The resize may have taken the window from wide to narrow, which makes the claim due.
    claimNavTab1Key();
    QWidget::resizeEvent(event);
}

void VornaBottomNavBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const VornaTheme &colors = VornaTheme::of(this);
    // The soft upward shadow, fading out over the margin above the bar.
    QLinearGradient shadow(0, kNavBarShadow, 0, 0);
    // The gradient runs upwards: stop 0 is the bar's edge at y = 6, stop 1 the widget's top.
    shadow.setColorAt(0, VornaColors::cardShadow);
    shadow.setColorAt(1, withOpacity(VornaColors::cardShadow, 0));
    painter.fillRect(QRect(0, 0, width(), kNavBarShadow), shadow);
    painter.fillRect(rect().adjusted(0, kNavBarShadow, 0, 0), colors.surface);
    painter.fillRect(QRect(0, kNavBarShadow, width(), 1), colors.border);
}

}  // namespace vorna
