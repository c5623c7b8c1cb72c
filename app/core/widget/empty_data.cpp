/*
 * Puts a state card between two equal stretches inside a frameless scroll area, so the card sits
 * in the middle when there is room and scrolls when there is not.
 */
#include "empty_data.h"

#include "vorna_state_card.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

EmptyData::EmptyData(Args args, bool reducedMotion, QWidget *parent)
    : KitWidget(parent)
{
    setReducedMotion(reducedMotion);
    VornaStateCard::Args card{.margin = QMargins(16, 0, 16, 0),
                              .kind = VornaStateKind::empty,
                              .title = args.title,
                              .body = args.subtitle};
    // Without a button text the callback is dropped too, so the card gets no action without a
    // label.
    if (!args.buttonText.isEmpty()) {
        card.actionLabel = args.buttonText;
        card.onAction = std::move(args.onButtonTap);
    }
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The column then grows to the height of the viewport, which gives the two stretches room to
    // share around the card.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget;
    column->setAutoFillBackground(false);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addStretch(1);
    m_card = new VornaStateCard(std::move(card), reducedMotion, column);
    columnLayout->addWidget(m_card);
    columnLayout->addStretch(1);
    scroll->setWidget(column);
    scroll->viewport()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

}  // namespace vorna
