#include "counter_sidebar_mode_menu.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kMenuCheck = 18;
constexpr qreal kMenuRowPadding = 12;
constexpr int kMenuCardGap = 4;

// A mode of the menu: a check mark on the mode in force, then its name.
class ModeMenuRow final : public KitPressable
{
public:
    ModeMenuRow(QString label, bool checked, std::function<void()> onTap, QWidget *parent)
        : KitPressable(std::move(onTap), parent)
        , m_label(std::move(label))
        , m_checked(checked)
    {
        setAccessibleName(m_label);
    }
    std::optional<bool> accessibleChecked() const override { return m_checked; }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontOf(smMedium(theme().textPrimary)));
        return QSizeF(kMenuRowPadding * 3 + kMenuCheck + metrics.horizontalAdvance(m_label),
                      qMax<qreal>(40, metrics.height() + 16))
            .toSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        const QRectF check(kMenuRowPadding, (height() - kMenuCheck) / 2, kMenuCheck, kMenuCheck);
        if (m_checked)
            paintVornaIcon(
                painter, check, {QStringLiteral("check")}, kMenuCheck,
                readableOn(colors.primaryOnSurface, colors.surface, colors.markContrast));
        painter.setFont(fontOf(smMedium(colors.textPrimary)));
        painter.setPen(colors.textPrimary);
        painter.drawText(QRectF(check.right() + kMenuRowPadding, 0, width(), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_label);
        paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
    }

private:
    QString m_label;
    bool m_checked;
};

// The menu's card: the surface with a border and rounded corners.
class ModeMenuCard final : public QWidget
{
public:
    explicit ModeMenuCard(QWidget *parent)
        : QWidget(parent)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = VornaTheme::of(this);
        painter.setPen(colors.border);
        painter.setBrush(colors.surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

QString modeLabel(CounterSidebarMode mode, const QWidget *context)
{
    switch (mode) {
    case CounterSidebarMode::full:
        return l10n::sidebarFull(context);
    case CounterSidebarMode::icons:
        return l10n::sidebarIconsOnly(context);
    case CounterSidebarMode::hidden:
        break;
    }
    return l10n::hideSidebar(context);
}

}  // namespace

CounterSidebarModeMenu::CounterSidebarModeMenu(QWidget *anchor, CounterSidebarMode mode,
                                               std::function<void(CounterSidebarMode)> pick)
    : QWidget(anchor->window())
    , m_anchor(anchor)
    , m_card(new ModeMenuCard(this))
{
    auto *rows = new QVBoxLayout(m_card);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(0);
    for (const CounterSidebarMode each :
         {CounterSidebarMode::full, CounterSidebarMode::icons, CounterSidebarMode::hidden}) {
        auto *row = new ModeMenuRow(
            modeLabel(each, anchor), each == mode,
            [this, pick, each] {
                // Closed first: picking a mode rebuilds the bar.
                hide();
                deleteLater();
                pick(each);
            },
            m_card);
        rows->addWidget(row);
        m_rows.emplace_back(each, row);
    }
    window()->installEventFilter(this);
    place();
    show();
    raise();
    m_rows.front().second->setFocus(Qt::PopupFocusReason);
}

KitPressable *CounterSidebarModeMenu::row(CounterSidebarMode mode) const
{
    for (const auto &[each, row] : m_rows) {
        if (each == mode)
            return row;
    }
    return nullptr;
}

void CounterSidebarModeMenu::place()
{
    setGeometry(parentWidget()->rect());
    m_card->adjustSize();
    const QPoint below =
        m_anchor->mapTo(parentWidget(), QPoint(0, m_anchor->height() + kMenuCardGap));
    m_card->move(qBound(0, below.x(), qMax(0, width() - m_card->width())), below.y());
}

bool CounterSidebarModeMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void CounterSidebarModeMenu::mousePressEvent(QMouseEvent *)
{
    // A click on the layer outside the card.
    hide();
    deleteLater();
}

void CounterSidebarModeMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        deleteLater();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vorna
