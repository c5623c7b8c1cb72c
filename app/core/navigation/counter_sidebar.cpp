#include "counter_sidebar.h"

#include "counter_sidebar_fold.h"
#include "counter_sidebar_row.h"
#include "counter_sidebar_section.h"
#include "fade_in.h"
#include "vorna_bottom_nav_bar.h"

#include "core/illustration/vorna_mark.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/patch/app_version_label.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kSidebarPadding = 12;
constexpr qreal kSidebarMark = 32;
constexpr int kBodyFadeMs = 200;

// A thin line in the border colour.
class SidebarDivider final : public QWidget
{
public:
    explicit SidebarDivider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(9);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(12, 4, width() - 24, 1), VornaTheme::of(this).divider);
    }
};

// The product's name on one line, fading out where the room ends.
class ProductName final : public KitWidget
{
public:
    explicit ProductName(QWidget *parent)
        : KitWidget(parent)
    {
        setAccessibleName(kName);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontOf(lgSemibold(theme().primaryOnSurface)));
        return QSizeF(metrics.horizontalAdvance(kName), metrics.height()).toSize();
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor ink = theme().primaryOnSurface;
        const QFont font = fontOf(lgSemibold(ink));
        const qreal needed = QFontMetricsF(font).horizontalAdvance(kName);
        QPen pen(ink);
        if (needed > width()) {
            QLinearGradient fade(qMax(0, width() - kNameFade), 0, width(), 0);
            fade.setColorAt(0, ink);
            fade.setColorAt(1, withOpacity(ink, 0));
            pen.setBrush(fade);
        }
        painter.setPen(pen);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, qMax(needed, qreal(width())), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, kName);
    }

private:
    static constexpr int kNameFade = 24;
    const QString kName = QStringLiteral("Vorna");
};

// The role label in capitals on a tinted pill.
class RolePill final : public KitWidget
{
public:
    RolePill(QString label, QWidget *parent)
        : KitWidget(parent)
        , m_label(std::move(label).toUpper())
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(m_label);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontOf(xs_1Semibold(theme().textPrimary)));
        return QSizeF(metrics.horizontalAdvance(m_label) + 16, metrics.height() + 6).toSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accentTint);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setFont(fontOf(xs_1Semibold(colors.onAccentTint)));
        painter.setPen(colors.onAccentTint);
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
};

}  // namespace

CounterSidebar::CounterSidebar(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 1, 0);
    m_column->setSpacing(0);
}

void CounterSidebar::setEntries(std::vector<CounterNavGroup> groups, QString roleLabel,
                                bool compact, QStringList collapsed)
{
    // Which rows show: the same rows again keep the body, its scroll and its focus, and
    // only their selection and the open groups change.
    QStringList signature{roleLabel, compact ? QStringLiteral("rail") : QStringLiteral("full")};
    for (const CounterNavGroup &group : groups) {
        signature << group.id << group.title;
        for (const CounterNavEntry &entry : group.entries) {
            signature << entry.tile.id << entry.tile.label
                      << QString::number(entry.tabIndex.value_or(-1));
        }
    }
    const QString joined = signature.join(QChar(0x1f));
    m_groups = std::move(groups);
    m_roleLabel = std::move(roleLabel);
    m_compact = compact;
    m_collapsed = std::move(collapsed);
    if (joined == m_signature && m_body)
        return updateInPlace();
    m_signature = joined;
    rebuild();
}

void CounterSidebar::updateInPlace()
{
    std::size_t next = 0;
    for (const CounterNavGroup &group : m_groups) {
        const bool expanded = m_compact || !m_collapsed.contains(group.id);
        if (CounterSidebarSection *header = section(group.id))
            header->setExpanded(expanded);
        for (const auto &[id, fold] : m_folds) {
            if (id == group.id)
                fold->setOpen(expanded);
        }
        for (const CounterNavEntry &entry : group.entries) {
            if (next >= m_rows.size())
                return;
            m_rows[next++].row->setSelected(entry.selected);
        }
    }
}

CounterSidebarRow *CounterSidebar::row(const QString &tileId) const
{
    for (const Row &shown : m_rows) {
        if (shown.tileId == tileId)
            return shown.row;
    }
    return nullptr;
}

CounterSidebarSection *CounterSidebar::section(const QString &groupId) const
{
    for (const auto &[id, section] : m_sections) {
        if (id == groupId)
            return section;
    }
    return nullptr;
}

void CounterSidebar::rebuild()
{
    // Keep the keyboard inside the sidebar across the rebuild a row's tap causes.
    const bool hadFocus = m_body && m_body->isAncestorOf(QApplication::focusWidget());
    const bool switched = m_body && m_bodyCompact != m_compact;
    m_bodyCompact = m_compact;
    // A row's own tap may have led here: the old body goes once the event is done.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_rows.clear();
    m_sections.clear();
    m_folds.clear();
    m_body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);

    auto *scroll = new QScrollArea(m_body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto *list = new QVBoxLayout(content);
    // The rail's rows are centred in what its border leaves, which their largest size fills
    // but for a few pixels: a side margin would cut them.
    const int side = m_compact ? 0 : 8;
    list->setContentsMargins(side, kSidebarPadding, side, kSidebarPadding);
    list->setSpacing(2);
    if (m_compact)
        addRailBody(list);
    else
        addFullBody(list);
    list->addStretch(1);
    scroll->setWidget(content);
    bodyColumn->addWidget(scroll, 1);

    auto *footer = new QWidget(m_body);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(4, 10, 4, 10);
    auto *version = new AppVersionLabel(
        {.navigatorContext = m_args.navigatorContext ? m_args.navigatorContext() : nullptr,
         .compact = m_compact},
        footer);
    // A build that does not know its version shows none.
    version->setVisible(!version->text().isEmpty());
    footerRow->addStretch(1);
    footerRow->addWidget(version);
    footerRow->addStretch(1);
    bodyColumn->addWidget(new SidebarDivider(m_body));
    bodyColumn->addWidget(footer);
    m_column->addWidget(m_body);
    if (hadFocus && !m_rows.empty())
        m_rows.front().row->setFocus(Qt::OtherFocusReason);
    // A switch between the rail and the full body fades the new one in.
    if (switched)
        fadeIn(m_body, kBodyFadeMs);
}

void CounterSidebar::addFullBody(QVBoxLayout *list)
{
    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 4, 8, 12);
    header->setSpacing(8);
    header->addWidget(new ProductName(nullptr), 1);
    header->addWidget(new RolePill(m_roleLabel, nullptr), 0, Qt::AlignVCenter);
    list->addLayout(header);
    for (const CounterNavGroup &group : m_groups) {
        const bool expanded = !m_collapsed.contains(group.id);
        auto *section = new CounterSidebarSection(
            group.title, expanded, [this, id = group.id] { m_args.toggleGroup(id); });
        list->addWidget(section);
        m_sections.emplace_back(group.id, section);
        auto *fold = new CounterSidebarFold(expanded);
        for (const CounterNavEntry &entry : group.entries)
            fold->addRow(addRow(nullptr, entry, false));
        list->addWidget(fold);
        m_folds.emplace_back(group.id, fold);
        list->addSpacing(8);
    }
}

void CounterSidebar::addRailBody(QVBoxLayout *list)
{
    auto *mark = new VornaMark(kSidebarMark, VornaTheme::of(this).primaryOnSurface);
    mark->setToolTip(m_roleLabel);
    list->addWidget(mark, 0, Qt::AlignHCenter);
    list->addSpacing(8);
    bool first = true;
    for (const CounterNavGroup &group : m_groups) {
        if (!first)
            list->addWidget(new SidebarDivider(nullptr));
        first = false;
        for (const CounterNavEntry &entry : group.entries)
            addRow(list, entry, true);
    }
}

CounterSidebarRow *CounterSidebar::addRow(QVBoxLayout *list, const CounterNavEntry &entry,
                                          bool rail)
{
    auto *row = new CounterSidebarRow({.icon = entry.tile.icon,
                                       .label = entry.tile.label,
                                       .selected = entry.selected,
                                       .rail = rail},
                                      [this, entry] {
                                          if (m_args.navigatorContext)
                                              openCounterNavEntry(entry, m_args.navigatorContext());
                                      });
    if (list)
        list->addWidget(row, 0, rail ? Qt::AlignHCenter : Qt::Alignment());
    m_rows.push_back({entry.tile.id, row});
    if (entry.tabIndex == 1)
        VornaBottomNavBar::navTab1Key() = row;
    return row;
}

void CounterSidebar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const VornaTheme &colors = VornaTheme::of(this);
    painter.fillRect(rect(), colors.surface);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), colors.border);
}

}  // namespace vorna
