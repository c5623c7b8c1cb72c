/*
 * Builds the top bar and keeps its parts in step with one State. setState() stores the state and
 * passes it on to the toggle, avatar, breadcrumb, road strip and any open result list. Typing goes
 * from the editor through setQuery() to searchResults() and the list; a pick in the list or the
 * Enter key ends in choose(), which clears the search and then opens the entry. The breadcrumb's
 * greatest width is worked out from the other parts' size hints, so fitBreadcrumb() has to run
 * again whenever the bar's width, a label or the appearance changes.
 */
#include "counter_top_bar.h"

#include "counter_search_results.h"
#include "counter_sidebar_toggle.h"
#include "nav_bottom.h"
#include "vorna_road_strip.h"

#include "core/theme/readable_color.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_pressable.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kTopBarHeight = 64;
constexpr int kTopBarPadding = 12;
constexpr qreal kAvatarCircle = 28;
constexpr int kSearchMinWidth = 180;
constexpr int kTopBarGap = 12;

// The selected entry's group and label, each on one line cut with an ellipsis.
class Breadcrumb final : public KitWidget
{
public:
    explicit Breadcrumb(QWidget *parent)
        : KitWidget(parent)
    {
        // It gives way first when the bar is short.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setMinimumWidth(0);
    }
    void setParts(QStringList parts)
    {
        m_parts = std::move(parts);
        setAccessibleName(m_parts.join(QStringLiteral(" / ")));
        // The size hint is measured from the parts, so the layout has to ask for it again.
        updateGeometry();
        update();
    }
    const QStringList &parts() const { return m_parts; }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontOf(mdSemibold(theme().textPrimary)));
        return QSizeF(metrics.horizontalAdvance(m_parts.join(QStringLiteral(" / "))) + 4,
                      metrics.height())
            .toSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const VornaTheme &colors = theme();
        const QFont font = fontOf(mdSemibold(colors.textPrimary));
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        qreal left = 0;
        const QString label = m_parts.isEmpty() ? QString() : m_parts.back();
        if (m_parts.size() == 2) {
            const QString separator = QStringLiteral(" / ");
            // The group gives way to the label, down to 45 % of the width.
            const qreal labelRoom =
                width() - metrics.horizontalAdvance(separator) - metrics.horizontalAdvance(label);
            // The group gets its full width if that fits, else the larger of 45 % and what the
            // label leaves. With a width of 200, a separator of 10, a label of 120 and a group of
            // 110, the label leaves 70, so the group is cut to 90 and the label is cut to the
            // remaining 100 or so.
            const qreal groupRoom = qMax<qreal>(0, qMin(metrics.horizontalAdvance(m_parts.front()),
                                                        qMax(width() * 0.45, labelRoom)));
            const QString group = metrics.elidedText(m_parts.front(), Qt::ElideRight, groupRoom);
            painter.setPen(colors.textSecondary);
            painter.drawText(QRectF(0, 0, groupRoom, height()), Qt::AlignLeft | Qt::AlignVCenter,
                             group);
            // Measured from the cut text and not from groupRoom, so the separator follows the
            // group's last letter without a hole.
            left = metrics.horizontalAdvance(group);
            painter.drawText(QRectF(left, 0, width() - left, height()),
                             Qt::AlignLeft | Qt::AlignVCenter, separator);
            left += metrics.horizontalAdvance(separator);
        }
        painter.setPen(colors.textPrimary);
        painter.drawText(QRectF(left, 0, qMax<qreal>(0, width() - left), height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(label, Qt::ElideRight, qMax<qreal>(0, width() - left)));
    }

private:
    QStringList m_parts;
};

// The role's pill: a circle in the accent colour with the role's first letter, then the role.
class RoleAvatar final : public KitPressable
{
public:
    explicit RoleAvatar(QWidget *parent)
        : KitPressable({}, parent)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setLabel(QString label)
    {
        m_label = std::move(label);
        setAccessibleName(m_label);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontOf(smSemibold(theme().textPrimary)));
        // These are the distances paintEvent() uses: 4 before the circle, 28 for it, 8 up to the
        // text and 12 after it. A label 60 wide gives 112. Change both places together, or the
        // label is cut or sits off balance.
        return QSizeF(4 + kAvatarCircle + 8 + metrics.horizontalAdvance(m_label) + 12,
                      qMax<qreal>(kAvatarCircle + 8, metrics.height() + 8))
            .toSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        const QRectF box(rect());
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.surfaceMuted);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QRectF circle(4, (box.height() - kAvatarCircle) / 2, kAvatarCircle, kAvatarCircle);
        painter.setBrush(colors.accent);
        painter.drawEllipse(circle);
        const QFont font = fontOf(smSemibold(colors.textPrimary));
        painter.setFont(font);
        // Each text is matched to the fill under it: the letter to the accent circle, the label to
        // the muted pill.
        painter.setPen(readableOn(colors.onAccent, colors.accent, colors.textContrast));
        painter.drawText(circle, Qt::AlignCenter, m_label.left(1));
        painter.setPen(readableOn(colors.textPrimary, colors.surfaceMuted, colors.textContrast));
        painter.drawText(
            QRectF(circle.right() + 8, 0, box.width() - circle.right() - 8, box.height()),
            Qt::AlignLeft | Qt::AlignVCenter, m_label);
        paintFocusRing(painter, box, box.height() / 2);
    }

private:
    QString m_label;
};

}  // namespace

// The initialisers rely on the order of the members in the class: m_args comes before the toggle
// that copies its callbacks, and m_search before the results that are given it.
CounterTopBar::CounterTopBar(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_toggle(new CounterSidebarToggle({.toggle = m_args.toggleCompact, .setMode = m_args.setMode},
                                        this))
    , m_breadcrumb(new Breadcrumb(this))
    , m_search(new SearchField({.hint = l10n::searchSettingsHint(this)}, this))
    , m_results(new CounterSearchResults(m_search,
                                         [this](const CounterNavEntry &entry) { choose(entry); }))
    , m_avatar(new RoleAvatar(this))
{
    auto *column = new QVBoxLayout(this);
    // The one pixel at the bottom is kept free for the border that paintEvent() draws, also when
    // the road strip is in the column.
    column->setContentsMargins(0, 0, 0, 1);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    column->addLayout(row);
    row->setContentsMargins(kTopBarPadding, 8, kTopBarPadding, 8);
    row->setSpacing(kTopBarGap);
    row->addWidget(m_toggle);
    // The pill keeps the left of the space after the breadcrumb.
    row->addWidget(m_breadcrumb);
    m_search->setMaximumWidth(kSearchMaxWidth);
    m_search->setMinimumWidth(kSearchMinWidth);
    m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The pill takes the room up to its widest, the stretch after it the rest.
    row->addWidget(m_search, 100);
    row->addStretch(1);
    if (m_args.bell) {
        // The bar becomes the bell's parent and so destroys it along with its other children.
        m_args.bell->setParent(this);
        row->addWidget(m_args.bell);
    }
    row->addWidget(m_avatar);
    connect(m_search->editor(), &QLineEdit::textChanged, this, &CounterTopBar::setQuery);
    // The filter lets the bar handle Escape and Enter before the line edit sees them.
    m_search->editor()->installEventFilter(this);
    // The tab is read at the tap, so the avatar follows the latest state.
    m_avatar->setOnTap([this] { NavBottom::showTab(m_state.profileTab); });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(kTopBarHeight);
}

// This body runs before the base class destroys the child widgets, so the search field given to
// the results still exists when they go.
CounterTopBar::~CounterTopBar()
{
    // The results hang on the window, not on the bar.
    delete m_results;
}

void CounterTopBar::setState(State state)
{
    m_state = std::move(state);
    m_toggle->setMode(m_state.mode);
    m_search->setHint(l10n::searchSettingsHint(this));
    // The header knows the avatar only as a KitPressable, as RoleAvatar is local to this file. The
    // constructor creates no other type, which makes the cast valid; the breadcrumb's casts rest
    // on the same rule.
    static_cast<RoleAvatar *>(m_avatar)->setLabel(m_state.roleLabel);
    updateBreadcrumb();
    // Comes after setLabel(), because the role's label changes the avatar's width and with it the
    // room left here.
    fitBreadcrumb();
    if (m_state.ongoingOrders < 1) {
        delete m_roadStrip;
        // The pointer must be cleared with the strip, since the branches below take a non-null
        // pointer for a living strip.
        m_roadStrip = nullptr;
    } else if (!m_roadStrip) {
        m_roadStrip = new VornaRoadStrip(m_state.ongoingOrders, this);
        static_cast<QVBoxLayout *>(layout())->addWidget(m_roadStrip);
    } else {
        m_roadStrip->setOngoingCount(m_state.ongoingOrders);
    }
    // An open list is filled again from the new groups with the same query, so an entry that has
    // just become gated drops out of it.
    if (!m_results->isHidden())
        m_results->setResults(searchResults(m_state.groups, m_query));
}

std::vector<CounterNavEntry>
CounterTopBar::searchResults(const std::vector<CounterNavGroup> &groups, const QString &query)
{
    // "  Pay " becomes "pay" and finds the label "Payments". A match in the group title brings in
    // all entries of that group that are not gated. Results keep the order of the groups, which
    // decides what Enter opens.
    const QString needle = query.trimmed().toLower();
    std::vector<CounterNavEntry> results;
    if (needle.isEmpty())
        return results;
    for (const CounterNavGroup &group : groups) {
        for (const CounterNavEntry &entry : group.entries) {
            if (entry.gated)
                continue;
            if (entry.tile.label.toLower().contains(needle) ||
                entry.groupTitle.toLower().contains(needle))
                results.push_back(entry);
        }
    }
    return results;
}

void CounterTopBar::setQuery(const QString &text)
{
    // The text is kept as typed; searchResults() trims it each time.
    m_query = text;
    if (text.trimmed().isEmpty()) {
        m_results->hide();
        return;
    }
    // The list is filled before it is shown, so it does not appear with the rows of an earlier
    // query.
    m_results->setResults(searchResults(m_state.groups, m_query));
    m_results->show();
    m_results->place();
}

void CounterTopBar::fitBreadcrumb()
{
    // The breadcrumb gives way first: it gets what the pill at its widest leaves.
    int others = 2 * kTopBarPadding + m_toggle->sizeHint().width() + m_avatar->sizeHint().width() +
                 kSearchMaxWidth + 3 * kTopBarGap;
    if (m_args.bell)
        others += m_args.bell->sizeHint().width() + kTopBarGap;
    m_breadcrumb->setMaximumWidth(qMax(0, width() - others));
}

void CounterTopBar::clearSearch()
{
    m_search->editor()->clear();
    // Clearing an editor that is already empty sends no textChanged, so a query set directly
    // through setQuery() would stay without this call.
    setQuery(QString());
}

void CounterTopBar::choose(const CounterNavEntry &entry)
{
    clearSearch();
    m_search->editor()->clearFocus();
    // Without a navigatorContext the choice only clears the search. The context is asked for at
    // this moment and not stored.
    if (m_args.navigatorContext)
        openCounterNavEntry(entry, m_args.navigatorContext());
}

QStringList CounterTopBar::breadcrumb() const
{
    return static_cast<const Breadcrumb *>(m_breadcrumb)->parts();
}

void CounterTopBar::updateBreadcrumb()
{
    const CounterNavEntry *selected = nullptr;
    for (const CounterNavGroup &group : m_state.groups) {
        for (const CounterNavEntry &entry : group.entries) {
            // The first selected entry wins if several are marked.
            if (!selected && entry.selected)
                selected = &entry;
        }
    }
    // With no entry selected, the role's label stands alone.
    const QString label = selected ? selected->tile.label : m_state.roleLabel;
    const QString group = selected ? selected->groupTitle.trimmed() : QString();
    QStringList parts{label};
    // A group named like its entry is left out, so "Orders" does not read "Orders / Orders".
    if (!group.isEmpty() && group != label.trimmed())
        parts.prepend(group);
    static_cast<Breadcrumb *>(m_breadcrumb)->setParts(parts);
}

bool CounterTopBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search->editor() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            clearSearch();
            m_search->editor()->clearFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The search runs again and gives copies of its own, so the entry passed to choose()
            // stays valid while that clears the search and the list.
            const std::vector<CounterNavEntry> found = searchResults(m_state.groups, m_query);
            if (!found.empty())
                choose(found.front());
            // Enter is consumed even when nothing was found.
            return true;
        }
    }
    return KitWidget::eventFilter(watched, event);
}

void CounterTopBar::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    fitBreadcrumb();
}

void CounterTopBar::appearanceChanged()
{
    KitWidget::appearanceChanged();
    // The size hints of the toggle and the avatar depend on the text's size, so the room is worked
    // out again.
    fitBreadcrumb();
}

void CounterTopBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const VornaTheme &colors = theme();
    painter.fillRect(rect(), colors.surface);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.border);
}

}  // namespace vorna
