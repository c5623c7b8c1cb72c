/*
 * Shows a state card centred between two stretches, with the column that holds it either placed
 * directly in the layout or wrapped in a scroll area of its own. place() makes that choice from
 * the ancestors the widget has at the moment, so it runs in the constructor and again on every
 * show, after the widget may have been put elsewhere.
 */
#include "empty_data.h"

#include "core/widget/feedback/vorna_state_card.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

bool hasUnboundedHeight(const QWidget *widget)
{
    // The content of a scroll area descends from its viewport, so the walk looks for an ancestor
    // that is the viewport of its own parent.
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
            area && area->viewport() == w) {
            return true;
        }
    }
    return false;
}

EmptyData::EmptyData(Args args, std::optional<bool> reducedMotion, QWidget *parent)
    : KitWidget(parent)
{
    if (reducedMotion)
        setReducedMotion(*reducedMotion);
    VornaStateCard::Args card{.margin = QMargins(16, 0, 16, 0),
                              .kind = VornaStateKind::empty,
                              .title = args.title,
                              .body = args.subtitle,
                              .icon = args.icon};
    // Without a label neither the label nor the callback reaches the card, so onButtonTap alone
    // has no effect.
    if (!args.buttonText.isEmpty()) {
        card.actionLabel = args.buttonText;
        card.onAction = std::move(args.onButtonTap);
    }
    m_column = new QWidget(this);
    auto *columnLayout = new QVBoxLayout(m_column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addStretch(1);
    m_card = new VornaStateCard(std::move(card), reducedMotion, m_column);
    columnLayout->addWidget(m_card);
    columnLayout->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_column);
    place();
}

void EmptyData::place()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (hasUnboundedHeight(this)) {
        // In a scrolling column: the card at its natural height, 16 px below the top.
        if (m_scroll) {
            // The scroll area owns the widget set on it, so the column is taken back first;
            // deleting the scroll area would otherwise delete the column and the card too.
            m_column->setParent(this);
            layout->removeWidget(m_scroll);
            delete m_scroll;
            m_scroll = nullptr;
            layout->addWidget(m_column);
        }
        layout->setContentsMargins(0, 16, 0, 0);
        return;
    }
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_scroll)
        return;
    // Bounded: the card centred in the height given, scrolling when it needs more.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->removeWidget(m_column);
    scroll->setWidget(m_column);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns on background filling for its widget, so this has to come
    // after that call.
    m_column->setAutoFillBackground(false);
    layout->addWidget(scroll);
    m_scroll = scroll;
}

void EmptyData::showEvent(QShowEvent *event)
{
    place();
    KitWidget::showEvent(event);
}

}  // namespace vorna
