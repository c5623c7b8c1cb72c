#include "counter_sidebar_fold.h"

#include "core/bloc/media_settings.h"

#include <QVBoxLayout>

namespace vorna {

CounterSidebarFold::CounterSidebarFold(bool open, QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
    , m_open(open)
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    setVisible(open);
    m_fold.setDuration(kFoldMs);
    m_fold.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_fold, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &height) { setMaximumHeight(height.toInt()); });
    connect(&m_fold, &QVariantAnimation::finished, this, [this] {
        setVisible(m_open);
        setMaximumHeight(QWIDGETSIZE_MAX);
    });
}

void CounterSidebarFold::addRow(QWidget *row)
{
    m_rows->addWidget(row);
}

void CounterSidebarFold::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_fold.stop();
    const int full = m_rows->sizeHint().height();
    if (MediaSettings::of(this).disableAnimations || !parentWidget()->isVisible()) {
        setVisible(open);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const int from = isVisible() ? height() : 0;
    setMaximumHeight(from);
    show();
    m_fold.setStartValue(from);
    m_fold.setEndValue(open ? full : 0);
    m_fold.start();
}

}  // namespace vorna
