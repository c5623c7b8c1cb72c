/*
 * Arranges the loaded to-dos into a single column of group headers and tiles, followed by the
 * completed section. show() rebuilds the column from a state and reuses the tile widgets it
 * already has, then removes the tiles whose to-dos are not on screen. Tapping a tile changes which
 * id is expanded and runs show() again on the remembered state. Tapping the completed header goes
 * to the cubit instead, so that section opens or closes with the next state passed in.
 */
#include "todo_sections.h"

#include "todo_tile.h"

#include "features/todos/presentation/todos_cubit.h"

#include "core/format/format_to_locale.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QVBoxLayout>

#include <set>

namespace vorna {

namespace {

constexpr qreal kTodoHeaderSpacing = 0.8;
constexpr int kTodoTileGap = 8;
constexpr int kTodoGroupGap = 10;

// Upcoming breaks out to the final return, so the function has a result on every path. With no
// default label, a compiler can warn when a new bucket is not handled.
TextKey groupTitle(TodoBucket bucket)
{
    switch (bucket) {
    case TodoBucket::overdue:
        return &l10n::todosOverdue;
    case TodoBucket::today:
        return &l10n::nocRangeToday;
    case TodoBucket::upcoming:
        break;
    }
    return &l10n::todosUpcoming;
}

ColorRole groupColor(TodoBucket bucket)
{
    switch (bucket) {
    case TodoBucket::overdue:
        return ColorRole::danger;
    case TodoBucket::today:
        return ColorRole::primaryOnSurface;
    case TodoBucket::upcoming:
        break;
    }
    return ColorRole::textSecondary;
}

}  // namespace

TodoCompletedHeader::TodoCompletedHeader(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TodoCompletedHeader::show(int count, bool open)
{
    const bool changed = open != m_open;
    m_count = count;
    m_open = open;
    readTextKeys();
    if (changed)
        announceExpandedChange();
    updateGeometry();
    update();
}

void TodoCompletedHeader::readTextKeys()
{
    if (!AppLocalizations::of(this))
        return;
    setAccessibleName(l10n::todosCompleted(this) + QStringLiteral(" ") +
                      formatNumberBasedOnLocale(this, m_count));
}

QSize TodoCompletedHeader::sizeHint() const
{
    const TextStyle style = TextLook{TextStyleName::smSemibold, ColorRole::textSecondary}(theme());
    // The width is only a hint, since the size policy lets the header expand; the height is fixed
    // and follows the text scale.
    return {200, int(style.lineHeight(textScale())) + Spacing::s16};
}

void TodoCompletedHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const TextStyle style = TextLook{TextStyleName::smSemibold, ColorRole::textSecondary}(colors);
    QFont font = fontOf(style);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kTodoHeaderSpacing);
    painter.setFont(font);
    painter.setPen(style.color);
    // The arrow grows with the text scale, and the text area gives up the same width so that the
    // two do not overlap.
    const qreal arrow = 20 * textScale();
    const QRectF text = QRectF(rect()).adjusted(Spacing::s4, 0, -arrow - Spacing::s4, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     l10n::todosCompleted(this).toUpper() + QStringLiteral("  ") +
                         formatNumberBasedOnLocale(this, m_count));
    paintVornaIcon(painter, QRectF(width() - arrow - Spacing::s4, 0, arrow, height()),
                   {.name = m_open ? QStringLiteral("keyboard_arrow_up")
                                   : QStringLiteral("keyboard_arrow_down")},
                   arrow, style.color);
    paintFocusRing(painter, rect(), 8);
}

TodoSections::TodoSections(TodosCubit &cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(cubit)
    , m_column(new QVBoxLayout(this))
    , m_empty(new KitText({.key = &l10n::todosEmpty,
                           .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                           .alignment = Qt::AlignHCenter},
                          this))
    , m_completed(new TodoCompletedHeader([this] { m_cubit.toggleShowCompleted(); }, this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The bucket's number is the index into m_groups, which has three slots, so the values must
    // stay within 0 to 2.
    for (TodoBucket bucket : {TodoBucket::overdue, TodoBucket::today, TodoBucket::upcoming}) {
        m_groups[int(bucket)] =
            new KitText({.style = TextLook{TextStyleName::smSemibold, groupColor(bucket)},
                         .letterSpacing = kTodoHeaderSpacing},
                        this);
        m_groups[int(bucket)]->hide();
    }
    m_empty->hide();
    m_completed->hide();
}

KitText *TodoSections::groupHeader(TodoBucket bucket) const
{
    return m_groups[int(bucket)];
}

TodoTile *TodoSections::tileOf(const QString &id) const
{
    const auto found = m_tiles.find(id);
    // Null covers both an id without an entry and a tile that was deleted elsewhere, which clears
    // its QPointer.
    return found == m_tiles.end() ? nullptr : found->second.data();
}

void TodoSections::toggleExpanded(const QString &id)
{
    // One to-do at most is expanded: with A open, a tap on B closes A and opens B, and a second
    // tap on B leaves none open.
    m_expanded = m_expanded == id ? std::nullopt : std::optional<QString>(id);
    if (m_shown)
        show(*m_shown);
}

TodoTile *TodoSections::tileFor(const TodoModel &todo, const QString &day)
{
    // The reference points into the map, so creating a tile below also stores it. A lost tile
    // leaves an empty pointer and is made anew here.
    QPointer<TodoTile> &tile = m_tiles[todo.id];
    if (!tile)
        tile = new TodoTile(
            todo, day, m_cubit, [this](const QString &id) { toggleExpanded(id); }, this);
    // This runs for new tiles too, because the constructor does not take the expanded flag and the
    // editor is opened in setTodo().
    tile->setTodo(todo, day, m_expanded == todo.id);
    // A child widget created after its parent is on screen starts hidden.
    tile->show();
    return tile;
}

void TodoSections::show(const TodosLoaded &state)
{
    // When called from toggleExpanded(), state refers to m_shown itself, so m_shown must not be
    // reset while state is still being read.
    m_shown = state;
    // Deleting a layout item removes spacings but leaves the widgets alive as children of this
    // one, which is what lets headers and tiles be added again below.
    while (QLayoutItem *item = m_column->takeAt(0))
        delete item;
    // Collects the ids laid out in this pass; the loop at the end drops every tile not among them.
    std::set<QString> shown;
    const auto addTiles = [&](const std::vector<TodoModel> &todos) {
        for (std::size_t index = 0; index < todos.size(); ++index) {
            if (index > 0)
                m_column->addSpacing(kTodoTileGap);
            m_column->addWidget(tileFor(todos[index], state.day));
            shown.insert(todos[index].id);
        }
    };

    m_empty->setVisible(state.items.empty());
    if (state.items.empty())
        m_column->addWidget(m_empty);
    for (TodoBucket bucket : {TodoBucket::overdue, TodoBucket::today, TodoBucket::upcoming}) {
        const std::vector<TodoModel> todos = state.bucket(bucket);
        KitText *header = m_groups[int(bucket)];
        header->setVisible(!todos.empty());
        if (todos.empty())
            continue;
        const TextKey title = groupTitle(bucket);
        const qsizetype count = qsizetype(todos.size());
        // Title and count are captured by value, since the function can be called after this loop
        // step is over, for example to build the text in another language.
        header->setArgs({.key = [title, count](const QWidget *context) -> QString {
                             return title.read(context).value_or(QString()).toUpper() +
                                    QStringLiteral("  ") +
                                    formatNumberBasedOnLocale(context, count);
                         },
                         .style = TextLook{TextStyleName::smSemibold, groupColor(bucket)},
                         .letterSpacing = kTodoHeaderSpacing});
        m_column->addWidget(header);
        m_column->addSpacing(Spacing::s8);
        addTiles(todos);
        m_column->addSpacing(kTodoGroupGap);
    }
    const std::vector<TodoModel> done = state.completed();
    m_completed->setVisible(!done.empty());
    if (!done.empty()) {
        m_completed->show(int(done.size()), state.showCompleted);
        m_column->addWidget(m_completed);
        // While the section is closed its to-dos are not added to shown, so their tiles are
        // removed below and built again on opening.
        if (state.showCompleted) {
            m_column->addSpacing(Spacing::s8);
            addTiles(done);
        }
    }
    // Tiles are hidden at once but deleted from the event loop, because a tile's own tap handler
    // may be what called show(). m_expanded is left as it is, so a to-do that comes back with the
    // expanded id opens its editor again. erase() returns the next position, which keeps the loop
    // valid.
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (!shown.contains(it->first)) {
            if (it->second) {
                it->second->hide();
                it->second->deleteLater();
            }
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vorna
