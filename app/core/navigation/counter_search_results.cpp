/*
 * Shows the search results of the top bar as a popup that is a child of the anchor's window, so it
 * can lie over the rest of the content. setResults() replaces the whole content, either a
 * scrolling list of painted rows or the "nothing found" panel, and then calls place() to size the
 * popup and put it under the anchor. A tapped row hands its entry to the choose callback. An event
 * filter on the window and the anchor keeps the popup in place while it is shown. It starts
 * hidden, and showing it is left to its owner.
 */
#include "counter_search_results.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kResultsGap = 6;
constexpr qreal kResultPadding = 14;
constexpr qreal kResultsEmptyIcon = 28;

// One result: the entry's label, its group in capitals on the right.
class SearchResultRow final : public KitPressable
{
public:
    // The group is put in capitals once here, so measuring, eliding and painting all use the same
    // text.
    SearchResultRow(QString label, QString group, std::function<void()> onTap, QWidget *parent)
        : KitPressable(std::move(onTap), parent)
        , m_label(std::move(label))
        , m_group(std::move(group).toUpper())
    {
        setAccessibleName(m_label);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // The row is 44 pixels high or the text height plus 20, whichever is more: a text height
        // of 20 gives 44, one of 30 gives 50. place() adds up these heights. The width of 200 is
        // nominal, as the row expands.
        const QFontMetricsF metrics(fontOf(smMedium(theme().textPrimary)));
        return {200, qCeil(qMax<qreal>(44, metrics.height() + 20))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const VornaTheme &colors = theme();
        if (underMouse())
            painter.fillRect(rect(), colors.surfaceSubtle);
        const QFont groupFont = fontOf(xs_1Semibold(colors.textMuted));
        // The group takes at most 40% of the row, so a long one cannot push the label out. In a
        // row 400 wide it gets up to 160 and starts at 226; the label then runs from 14 to 212,
        // which leaves a gap of 14 between them.
        const qreal groupWidth =
            qMin(width() * 0.4, QFontMetricsF(groupFont).horizontalAdvance(m_group));
        const QRectF group(width() - kResultPadding - groupWidth, 0, groupWidth, height());
        painter.setFont(groupFont);
        painter.setPen(readableOn(colors.textMuted, colors.surface, colors.textContrast));
        painter.drawText(group, Qt::AlignRight | Qt::AlignVCenter,
                         QFontMetricsF(groupFont).elidedText(m_group, Qt::ElideRight, groupWidth));
        const QFont labelFont = fontOf(smMedium(colors.textPrimary));
        const QRectF label(kResultPadding, 0, group.left() - 2 * kResultPadding, height());
        painter.setFont(labelFont);
        painter.setPen(colors.textPrimary);
        painter.drawText(
            label, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(labelFont).elidedText(m_label, Qt::ElideRight, label.width()));
        painter.fillRect(QRectF(0, height() - 1, width(), 1), colors.divider);
        // Painted last, so that neither the hover fill nor the divider covers the ring.
        paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
    }
    void enterEvent(QEnterEvent *event) override
    {
        // The hover fill depends on underMouse() at paint time, so entering and leaving each have
        // to ask for a repaint.
        update();
        KitPressable::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        KitPressable::leaveEvent(event);
    }

private:
    QString m_label;
    QString m_group;
};

// The search icon over "No results found".
class NoSearchResults final : public KitWidget
{
public:
    explicit NoSearchResults(QWidget *parent)
        : KitWidget(parent)
        , m_text(new KitText({.text = l10n::noSettingsSearchResults(parent),
                              .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                              .alignment = Qt::AlignHCenter},
                             this))
    {
        auto *column = new QVBoxLayout(this);
        // The top margin of 16 + 28 + 8 = 52 keeps free the space where paintEvent() draws the
        // icon, which is not a widget the layout knows of.
        column->setContentsMargins(16, 16 + int(kResultsEmptyIcon) + 8, 16, 16);
        column->addWidget(m_text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintVornaIcon(
            painter,
            QRectF((width() - kResultsEmptyIcon) / 2, 16, kResultsEmptyIcon, kResultsEmptyIcon),
            {QStringLiteral("search")}, kResultsEmptyIcon,
            readableOn(theme().textMuted, theme().surface, theme().markContrast));
    }

private:
    KitText *m_text;
};

}  // namespace

CounterSearchResults::CounterSearchResults(QWidget *anchor,
                                           std::function<void(const CounterNavEntry &)> choose)
    : QWidget(anchor->window())
    , m_anchor(anchor)
    , m_choose(std::move(choose))
{
    auto *column = new QVBoxLayout(this);
    // One pixel on each side keeps the content off the border that paintEvent() draws.
    column->setContentsMargins(1, 1, 1, 1);
    window()->installEventFilter(this);
    m_anchor->installEventFilter(this);
    hide();
}

void CounterSearchResults::setResults(std::vector<CounterNavEntry> results)
{
    m_results = std::move(results);
    // The row pointers belong to the old content, so they are dropped before it is deleted and
    // row() cannot return a dead one.
    m_rows.clear();
    if (m_content) {
        // Deletion waits for the event loop, so a row whose tap leads here outlives its own
        // handler. Hiding the old content at once takes it out of the layout until then.
        m_content->hide();
        m_content->deleteLater();
    }
    if (m_results.empty()) {
        m_content = new NoSearchResults(this);
    } else {
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *list = new QWidget(scroll);
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (const CounterNavEntry &entry : m_results) {
            // The callback holds its own copy of the entry, because m_results may be replaced
            // while the row still exists.
            auto *row = new SearchResultRow(
                entry.tile.label, entry.groupTitle, [this, entry] { m_choose(entry); }, list);
            rows->addWidget(row);
            m_rows.push_back(row);
        }
        scroll->setWidget(list);
        m_content = scroll;
    }
    layout()->addWidget(m_content);
    place();
}

// Returns null for an index out of range, and so for every index while the empty panel is shown.
KitPressable *CounterSearchResults::row(int index) const
{
    return index >= 0 && index < int(m_rows.size()) ? m_rows[std::size_t(index)] : nullptr;
}

void CounterSearchResults::place()
{
    // An anchor that has no width yet gives a popup 360 wide.
    const int width = m_anchor->width() > 0 ? m_anchor->width() : kMaxHeight;
    int height = 0;
    if (m_rows.empty() && m_content) {
        height = m_content->sizeHint().height() + 2;
    } else {
        // The rows are summed because the scroll area's own size hint need not match them. Three
        // rows of 44 give 132 + 2 = 134, the 2 being the top and bottom margins; nine give 398,
        // which is cut to 360 and scrolls.
        for (const KitPressable *row : m_rows)
            height += row->sizeHint().height();
        height += 2;
    }
    const QPoint below =
        m_anchor->mapTo(parentWidget(), QPoint(0, m_anchor->height() + kResultsGap));
    setGeometry(below.x(), below.y(), width, qMin(height, kMaxHeight));
    raise();
}

bool CounterSearchResults::eventFilter(QObject *watched, QEvent *event)
{
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    // A hidden popup is not moved, so place() or setResults() has to run before it is shown again.
    // The event is only observed and passes on.
    if ((watched == parentWidget() || watched == m_anchor) && moved && !isHidden())
        place();
    return QWidget::eventFilter(watched, event);
}

void CounterSearchResults::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = VornaTheme::of(this);
    painter.setPen(colors.border);
    painter.setBrush(colors.surface);
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the straight
    // edges sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace vorna
