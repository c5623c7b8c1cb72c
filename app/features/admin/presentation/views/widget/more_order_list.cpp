/*
 * Shows entries as a column of cards and turns mouse drags and Ctrl+Up or Ctrl+Down into moves
 * from one index to another. The list filters the events of its rows, so it sees a press, drag or
 * key before the row does and decides whether the row gets it too. A move is only reported through
 * m_onMove; the rows themselves change in setItems, which builds them afresh. The press and drag
 * members carry one gesture from button press to release and hold indexes into the current rows.
 */
#include "more_order_list.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kOrderRowPadding = Spacing::s12;
constexpr int kOrderIndicatorHeight = 3;

// The line that marks where a dragged row would land. It is a child of the list but not in its
// layout, so eventFilter places it by hand without pushing the rows apart.
class OrderIndicator final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), VornaTheme::of(this).primary);
    }
};

}  // namespace

MoreOrderRow::MoreOrderRow(const MoreOrderItem &item, std::function<void()> onTap,
                           QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_id(item.id)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kOrderRowPadding, kOrderRowPadding, kOrderRowPadding,
                            kOrderRowPadding);
    row->setSpacing(Spacing::s12);
    row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("drag_indicator")}, IconSize::s22,
                                ColorRole::textSecondary, this));
    // Without an icon no space is kept for one, so the texts start right after the drag handle.
    if (item.icon)
        row->addWidget(new KitGlyph(*item.icon, IconSize::s22, ColorRole::primary, this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(new KitText(
        {.text = item.title, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}},
        this));
    if (!item.subtitle.isEmpty())
        texts->addWidget(new KitText({.text = item.subtitle,
                                      .style = TextLook{TextStyleName::smRegular,
                                                        ColorRole::textSecondary},
                                      .maxLines = 2},
                                     this));
    if (!item.seenBy.isEmpty()) {
        auto *seen = new QHBoxLayout;
        seen->setSpacing(Spacing::s4);
        seen->addWidget(new KitGlyph(VornaIcon{QStringLiteral("visibility"), true},
                                     IconSize::s16, ColorRole::textSecondary, this));
        seen->addWidget(new KitText({.text = item.seenBy,
                                     .style = TextLook{TextStyleName::xsRegular,
                                                       ColorRole::textSecondary}},
                                    this),
                        1);
        texts->addLayout(seen);
    }
    row->addLayout(texts, 1);
    if (item.opens)
        row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("chevron_right")}, IconSize::s22,
                                    ColorRole::textSecondary, this));
    // For example, title "FAQ" with subtitle "Help" is announced as "FAQ, Help"; the seenBy line
    // is not part of the name.
    const QString name = item.subtitle.isEmpty() ? item.title : item.title + u", " + item.subtitle;
    setAccessibleName(name);
    followLanguage(this, [this] { setAccessibleDescription(l10n::adminMoreLayoutMoveHint(this)); });
    if (!item.opens)
        setTapEnabled(false);
    // Set after setTapEnabled so that this policy is the one that stands, also for a row without a
    // tap.
    setFocusPolicy(Qt::StrongFocus);
}

void MoreOrderRow::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel border on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(box, VornaCard::radius, VornaCard::radius);
    paintFocusRing(painter, box, VornaCard::radius);
}

MoreOrderList::MoreOrderList(std::function<void(int, int)> onMove, std::function<void(int)> onOpen,
                             QWidget *parent)
    : QWidget(parent)
    , m_onMove(std::move(onMove))
    , m_onOpen(std::move(onOpen))
    , m_column(new QVBoxLayout(this))
    , m_indicator(new OrderIndicator(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(Spacing::s8);
    m_indicator->hide();
}

// Replaces all rows. This can run inside an event of one of the old rows, when move() calls
// m_onMove and the owner answers with a new order, so the old rows are hidden at once, which takes
// them out of the layout, but deleted only later.
void MoreOrderList::setItems(const std::vector<MoreOrderItem> &items)
{
    for (MoreOrderRow *row : m_rows) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (int index = 0; index < int(items.size()); ++index) {
        auto *row = new MoreOrderRow(
            items[index],
            items[index].opens ? std::function<void()>([this, index] { m_onOpen(index); })
                               : std::function<void()>(),
            this);
        // A row that opens nothing still takes focus, so that the keyboard can move it.
        row->setFocusPolicy(Qt::StrongFocus);
        // The filter is what makes dragging and the Ctrl keys work; without it the row would
        // handle its events alone.
        row->installEventFilter(this);
        m_column->addWidget(row);
        m_rows.push_back(row);
    }
}

// An index out of range is ignored, because the call deferred by move() may find fewer rows than
// there were when it was queued.
void MoreOrderList::focusRow(int index)
{
    if (index >= 0 && index < count())
        m_rows[index]->setFocus(Qt::TabFocusReason);
}

// Gives -1 for an object that is not a current row, which includes rows already replaced by
// setItems.
int MoreOrderList::indexOf(const QObject *row) const
{
    for (int index = 0; index < count(); ++index) {
        if (m_rows[index] == row)
            return index;
    }
    return -1;
}

// Returns a gap rather than a row: 0 is before the first row and count() is after the last. With
// rows centred at y 30, 98 and 166, y 100 gives 2 and y 200 gives 3.
int MoreOrderList::dropIndexAt(int y) const
{
    for (int index = 0; index < count(); ++index) {
        if (y < m_rows[index]->geometry().center().y())
            return index;
    }
    return count();
}

// Here to is the row's final index, counted after the row has been taken out of its old place. The
// check on from also rejects an empty list, so the clamp never gets an upper bound of -1.
void MoreOrderList::move(int from, int to)
{
    if (from < 0 || from >= count())
        return;
    to = std::clamp(to, 0, count() - 1);
    m_onMove(from, to);
    // The page lays the rows out again; the moved row keeps the keyboard.
    QTimer::singleShot(0, this, [this, to] { focusRow(to); });
}

bool MoreOrderList::eventFilter(QObject *watched, QEvent *event)
{
    const int index = indexOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl must be the only modifier; Ctrl+Shift+Up, for example, goes on to the row.
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int to = index + (key->key() == Qt::Key_Up ? -1 : 1);
            if (to >= 0 && to < count())
                move(index, to);
            // The key is used up even at the ends of the list, where there is nowhere to move.
            return true;
        }
        break;
    }
    // The press is noted but still passed on, so that the row can turn it into a tap if no drag
    // follows.
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = index;
            // Kept in the list's coordinates, the same ones that the row geometries use.
            m_pressPoint = mapFromGlobal(mouse->globalPosition().toPoint());
            m_dragging = false;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressed < 0 || !(mouse->buttons() & Qt::LeftButton))
            break;
        const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
        // Small movements during a click stay below the drag distance and leave the tap intact.
        // Once a drag has begun the distance no longer matters, so the pointer may return to where
        // it started.
        if (!m_dragging && (at - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            break;
        m_dragging = true;
        m_dropAt = dropIndexAt(at.y());
        // The line is centred on y, above the row it would precede or below the last one. There is
        // a last row, since the event came from one.
        const int y = m_dropAt < count() ? m_rows[m_dropAt]->geometry().top() - Spacing::s4
                                         : m_rows.back()->geometry().bottom() + Spacing::s4;
        m_indicator->setGeometry(0, y - kOrderIndicatorHeight / 2, width(), kOrderIndicatorHeight);
        // Rows are created after the indicator and would otherwise be stacked above it.
        m_indicator->raise();
        m_indicator->show();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging) {
            m_pressed = -1;
            break;
        }
        // Taking a row out shifts the later ones up by one. In A B C D, dragging A to gap 2 gives
        // to = 1 and B A C D, while dragging D to gap 1 gives to = 1 and A D B C. For B, gaps 1
        // and 2 both give 1, so nothing is reported.
        const int from = m_pressed;
        // The row lands where the line showed: before the row under it, or last.
        const int to = m_dropAt > from ? m_dropAt - 1 : m_dropAt;
        // The gesture is closed before move(), whose callback may rebuild the rows.
        m_pressed = -1;
        m_dragging = false;
        m_indicator->hide();
        if (to != from)
            move(from, to);
        // The row does not get the release of a drag, so it cannot take it for a tap.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorna
