#include "label_value_row.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "frame_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace vorna {

using frame::plainLabel;
using frame::styleLabel;

LabelValueRow::LabelValueRow(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_label(plainLabel(this, m_args.label))
    , m_value(plainLabel(this, m_args.value))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_layout->addWidget(m_label, 1, Qt::AlignTop);
    m_layout->addWidget(m_value, 0, Qt::AlignTop);
    refresh();
}

void LabelValueRow::refresh()
{
    const MediaSettings media = MediaSettings::of(this);
    styleLabel(m_label, m_args.labelStyle, media.textScale);
    styleLabel(m_value, m_args.valueStyle, media.textScale);
    m_stacked = useStackedLayout(this);
    m_layout->setDirection(m_stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setSpacing(m_stacked ? 2 : 8);
    const Qt::Alignment align = m_stacked ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignTop;
    m_layout->setAlignment(m_label, align);
    m_layout->setAlignment(m_value, align);
    m_layout->setStretchFactor(m_label, m_stacked ? 0 : 1);
    m_value->setAlignment(m_stacked ? Qt::AlignLeft : Qt::AlignRight);
}

void LabelValueRow::setStyles(TextStyle labelStyle, TextStyle valueStyle)
{
    m_args.labelStyle = std::move(labelStyle);
    m_args.valueStyle = std::move(valueStyle);
    refresh();
}

bool LabelValueRow::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent())
        refresh();
    return QWidget::event(event);
}

void LabelValueRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        refresh();
}

void LabelValueRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

}  // namespace vorna
