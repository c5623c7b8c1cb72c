#include "capped_tab_bar.h"

#include "pill_tab_style.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

// One style serves every tab bar; the application owns it.
QStyle *pillTabStyle()
{
    static QStyle *const style = [] {
        auto *created = new PillTabStyle;
        created->setParent(qApp);
        return created;
    }();
    return style;
}

}  // namespace

bool cappedTabsScroll(const QWidget *context)
{
    return MediaSettings::of(context).scale(1) > 1.1;
}

CappedTabBar::CappedTabBar(QTabBar *tabBar, QWidget *parent)
    : QWidget(parent)
    , m_tabBar(tabBar)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabBar->setStyle(pillTabStyle());
    m_tabBar->setDrawBase(false);
    layout->addWidget(m_tabBar);
    refresh();
}

qreal CappedTabBar::textScale() const
{
    return std::min(MediaSettings::of(this).textScale, maxTextScale);
}

void CappedTabBar::refresh()
{
    const VornaTheme &theme = VornaTheme::of(this);
    m_tabBar->setFont(smSemibold(theme.textSecondary).font(textScale()));
    // Large text: the tabs keep their width, start at the leading edge and scroll.
    const bool scroll = cappedTabsScroll(this) || tabsOverflow();
    m_tabBar->setUsesScrollButtons(scroll);
    m_tabBar->setExpanding(!scroll);
    // The bar scrolls its current tab into view on a resize only: a new font or scroll mode
    // at the same size would leave it where the old tabs put it.
    QResizeEvent same(m_tabBar->size(), m_tabBar->size());
    QCoreApplication::sendEvent(m_tabBar, &same);
    updateGeometry();
}

bool CappedTabBar::tabsOverflow() const
{
    // Tabs wider than the bar scroll at any text size.
    return width() > 0 && m_tabBar->sizeHint().width() > width();
}

void CappedTabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

QSize CappedTabBar::sizeHint() const
{
    return m_tabBar->sizeHint();
}

QSize CappedTabBar::minimumSizeHint() const
{
    return m_tabBar->minimumSizeHint();
}

bool CappedTabBar::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent())
        refresh();
    return QWidget::event(event);
}

void CappedTabBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        refresh();
}

void CappedTabBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

}  // namespace vorna
