/*
 * Shows one to-do as a card with a check circle, its texts and, while expanded, an inline editor.
 * setTodo() is the way in for new data: it stores the to-do, opens, refreshes or closes the
 * editor, and lets showTodo() fill the labels. Checking, deleting and swiping call the cubit and
 * leave the card's data alone until the next setTodo(). The contents sit in an inner row that a
 * swipe shifts sideways, and paintEvent() draws the card around that row with the delete colour
 * behind it.
 */
#include "todo_tile.h"

#include "todo_editor.h"
#include "todo_labels.h"

#include "features/todos/presentation/todos_cubit.h"

#include "core/frame/flow_row.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kTodoCheckSide = 22;
constexpr qreal kTodoTileRadius = 14;
// The share of the tile's width a swipe must pass to delete: more than 120 pixels on a tile 300
// wide.
constexpr qreal kTodoSwipeDeletes = 0.4;

// 3 and above take the danger colour, 2 the primary one, and everything lower the secondary text
// colour.
TextLook priorityLook(int priority)
{
    if (priority >= 3)
        return {TextStyleName::smSemibold, ColorRole::danger};
    if (priority == 2)
        return {TextStyleName::smSemibold, ColorRole::primaryOnSurface};
    return {TextStyleName::smSemibold, ColorRole::textSecondary};
}

}  // namespace

TodoCheckCircle::TodoCheckCircle(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    setFixedSize(sizeHint());
}

QSize TodoCheckCircle::sizeHint() const
{
    // The circle in a box big enough to hit.
    return {kTodoCheckSide + Spacing::s12, kTodoCheckSide + Spacing::s12};
}

void TodoCheckCircle::setDone(bool done)
{
    // showTodo() calls this on each refresh, so without the check an unchanged state would be
    // announced again every time.
    if (m_done == done)
        return;
    m_done = done;
    announceCheckedChange();
    update();
}

void TodoCheckCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF circle(QPointF(width() - kTodoCheckSide, height() - kTodoCheckSide) / 2,
                        QSizeF(kTodoCheckSide, kTodoCheckSide));
    if (m_done) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitInk::accentEdge(colors));
        painter.drawEllipse(circle);
        paintVornaIcon(painter, circle, {.name = QStringLiteral("check")}, 16, Qt::white);
    } else {
        painter.setPen(QPen(KitInk::controlEdge(colors), 2));
        painter.setBrush(Qt::NoBrush);
        // The inset is half the 2-pixel pen, so the empty ring has the same outer size as the
        // filled circle.
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    paintFocusRing(painter, rect(), height() / 2.0);
}

TodoTile::TodoTile(TodoModel todo, QString loadedDay, TodosCubit &cubit,
                   std::function<void(const QString &id)> onToggleExpanded, QWidget *parent)
    : KitPressable({}, parent)
    , m_todo(std::move(todo))
    , m_day(std::move(loadedDay))
    , m_cubit(cubit)
    , m_row(new QWidget(this))
    , m_check(new TodoCheckCircle([this] { m_cubit.toggleDone(m_todo.id); }))
    , m_text(new KitText({}))
    , m_due(new KitText({}))
    , m_customer(
          new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_priority(new KitText({}))
{
    // The id is read from m_todo at the time of the tap, so it follows the latest setTodo().
    setOnTap([this, onToggleExpanded] {
        if (onToggleExpanded)
            onToggleExpanded(m_todo.id);
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The layout keeps the row at the tile's origin. setSwipe() moves it by hand, and a new layout
    // pass would put it back.
    outer->addWidget(m_row);
    auto *column = new QVBoxLayout(m_row);
    column->setContentsMargins(Spacing::s8, Spacing::s8, Spacing::s14, Spacing::s10);
    column->setSpacing(0);
    auto *line = new QHBoxLayout;
    line->setSpacing(Spacing::s6);
    line->addWidget(m_check, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, Spacing::s6, 0, 0);
    texts->setSpacing(Spacing::s4);
    texts->addWidget(m_text);
    // The due label wraps on its own line at the tile's width; the customer and the marks
    // follow it.
    texts->addWidget(m_due);
    auto *extras = new FlowRow(Spacing::s8);
    extras->add(m_customer);
    extras->add(m_priority);
    m_extras = extras;
    texts->addWidget(extras);
    line->addLayout(texts, 1);
    column->addLayout(line);
    // The tile's own accessible name from accessibleText() joins the text, the due label and the
    // customer, but not the priority marks.
    for (KitText *part : {m_text, m_due, m_customer, m_priority})
        part->setAccessiblePart(true);
    showTodo();
}

void TodoTile::setTodo(const TodoModel &todo, const QString &loadedDay, bool expanded)
{
    m_todo = todo;
    m_day = loadedDay;
    // Creates the editor on first expansion and afterwards only passes the new to-do to it, which
    // is how text being typed survives a refresh.
    if (expanded && !m_editor) {
        // Done in the editor calls tap(), the same path as tapping the card, so the parent decides
        // what is expanded and then closes the editor through setTodo().
        m_editor = new TodoEditor(m_todo, m_cubit, [this] { tap(); });
        // The cast relies on the constructor having given m_row a QVBoxLayout; it is not checked
        // at run time.
        static_cast<QVBoxLayout *>(m_row->layout())->addWidget(m_editor);
    } else if (!expanded && m_editor) {
        m_editor->hide();
        // The editor's own Done handler may still be running here, so deletion waits for the event
        // loop. Clearing the pointer makes the next expansion build a new editor.
        m_editor->deleteLater();
        m_editor = nullptr;
    } else if (m_editor) {
        m_editor->setTodo(m_todo);
    }
    showTodo();
}

void TodoTile::readTextKeys()
{
    showTodo();
}

void TodoTile::showTodo()
{
    // The constructor may run before localizations can be found; readTextKeys() then fills the
    // labels later.
    if (!AppLocalizations::of(this))
        return;
    const bool overdue = !m_todo.done && m_todo.bucketOn(m_day) == TodoBucket::overdue;
    m_check->setDone(m_todo.done);
    m_text->setArgs(
        {.text = m_todo.text,
         .style = TextLook{TextStyleName::mdMedium,
                           m_todo.done ? ColorRole::textSecondary : ColorRole::textPrimary},
         .strikeOut = m_todo.done});
    m_due->setArgs({.text = todo_labels::dueLabel(this, m_todo, m_day),
                    .style = TextLook{TextStyleName::smRegular,
                                      overdue ? ColorRole::danger : ColorRole::textSecondary}});
    m_customer->setText(m_todo.customerName);
    m_customer->setVisible(!m_todo.customerName.isEmpty());
    // Priority 3 gives "!!!", and a negative value is treated as 0 and gives an empty text.
    m_priority->setArgs({.text = QString(qMax(0, m_todo.priority), QLatin1Char('!')),
                         .style = priorityLook(m_todo.priority)});
    m_priority->setVisible(m_todo.priority > 0);
    // With neither a customer nor a priority the whole row is hidden, so the layout keeps no space
    // for it.
    m_extras->setVisible(!m_todo.customerName.isEmpty() || m_todo.priority > 0);
    m_check->setAccessibleName(m_todo.text);
    setAccessibleName(accessibleText());
    update();
}

QString TodoTile::accessibleText() const
{
    QString text = m_todo.text + QStringLiteral(", ") + todo_labels::dueLabel(this, m_todo, m_day);
    if (!m_todo.customerName.isEmpty())
        text += QStringLiteral(", ") + m_todo.customerName;
    return text;
}

void TodoTile::keyPressEvent(QKeyEvent *event)
{
    // Only the bare key deletes; combinations such as Shift+Delete go on to the base class.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        m_cubit.remove(m_todo.id);
        return;
    }
    KitPressable::keyPressEvent(event);
}

void TodoTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A set m_pressAt means the left button went down here; mouseMoveEvent() tracks a swipe
        // only then.
        m_pressAt = event->position().toPoint();
        m_dragging = false;
    }
    KitPressable::mousePressEvent(event);
}

void TodoTile::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt)
        return KitPressable::mouseMoveEvent(event);
    const QPoint moved = event->position().toPoint() - *m_pressAt;
    // A swipe starts once the sideways movement reaches the platform's drag distance and exceeds
    // the vertical one. With a distance of 10, a move of 12 across and 5 down starts it, but 12
    // across and 20 down does not. Once started, it lasts until release.
    if (!m_dragging && qAbs(moved.x()) >= QApplication::startDragDistance() &&
        qAbs(moved.x()) > qAbs(moved.y()))
        m_dragging = true;
    if (m_dragging) {
        const bool startIsLeft = layoutDirection() == Qt::LeftToRight;
        // Movement towards the reading start counts as positive: 50 pixels left gives 50 in a
        // left-to-right layout. The opposite way is negative and is held at 0, and the row goes no
        // further than the tile's width.
        const qreal towardsStart = startIsLeft ? -moved.x() : moved.x();
        setSwipe(qBound<qreal>(0, towardsStart, width()));
    }
}

void TodoTile::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is copied before the reset, since it decides what this release means.
    const bool dragged = m_dragging;
    m_pressAt.reset();
    m_dragging = false;
    // Without a drag the base class handles the release as a normal click. After a drag it is not
    // called, so a swipe does not also expand the tile.
    if (!dragged)
        return KitPressable::mouseReleaseEvent(event);
    // Compared before setSwipe(0) overwrites the offset; the row then slides back whether or not
    // the to-do is removed.
    const bool deletes = m_swipe > width() * kTodoSwipeDeletes;
    setSwipe(0);
    if (deletes)
        m_cubit.remove(m_todo.id);
}

void TodoTile::setSwipe(qreal offset)
{
    m_swipe = offset;
    const bool startIsLeft = layoutDirection() == Qt::LeftToRight;
    // The offset is not negative, and the layout direction gives it its sign: left for
    // left-to-right, right otherwise.
    m_row->move(QPoint(int(startIsLeft ? -offset : offset), 0));
    update();
}

void TodoTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // This fills the whole tile, and the card painted afterwards covers all but the strip the row
    // has moved away from.
    if (m_swipe > 0) {
        // What the swipe reveals: the alert colour with "Delete" at its end.
        QPainterPath back;
        back.addRoundedRect(QRectF(rect()), kTodoTileRadius, kTodoTileRadius);
        painter.fillPath(back, colors.dangerSolid);
        painter.setPen(Qt::white);
        const TextStyle style = TextLook{TextStyleName::smSemibold, ColorRole::white}(colors);
        painter.setFont(fontOf(style));
        const QRect label = rect().adjusted(Spacing::s16, 0, -Spacing::s16, 0);
        painter.drawText(label, Qt::AlignVCenter | Qt::AlignRight,
                         l10n::adminRewardVideoDeleteBtn(this));
    }
    QPainterPath card;
    // The card is drawn from the row's current geometry and not from the tile's rectangle, so it
    // moves along with the swipe.
    card.addRoundedRect(QRectF(m_row->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), kTodoTileRadius,
                        kTodoTileRadius);
    painter.fillPath(card, colors.surface);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(card);
    paintFocusRing(painter, rect(), kTodoTileRadius);
}

}  // namespace vorna
