#include "vorna_sheet_body.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

int layoutHeightForWidth(const QWidget *widget, int width)
{
    const QLayout *layout = widget->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                       : layout->totalSizeHint().height();
}

}  // namespace

VornaSheetBody::VornaSheetBody(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(args)
    , m_scroll(new QScrollArea(this))
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
{
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column->setContentsMargins(m_args.margins);
    m_column->setSpacing(m_args.spacing);
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false);  // setWidget turned it on; the sheet paints
    // The scroll area does not pass on that its content wants another height; the sheet
    // must hear it to size its panel again.
    m_content->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
}

QVBoxLayout *VornaSheetBody::actions()
{
    if (m_actions)
        return m_actions;
    QMargins column = m_args.margins;
    column.setBottom(0);
    m_column->setContentsMargins(column);
    m_actionsArea = new QWidget(this);
    m_actionsArea->setObjectName(QStringLiteral("sheetActions"));
    m_actions = new QVBoxLayout(m_actionsArea);
    m_actions->setContentsMargins(m_args.margins.left(), m_args.actionsGap, m_args.margins.right(),
                                  m_args.margins.bottom());
    m_actions->setSpacing(m_args.actionsSpacing);
    static_cast<QVBoxLayout *>(layout())->addWidget(m_actionsArea);
    return m_actions;
}

int VornaSheetBody::heightForWidth(int width) const
{
    const int column = layoutHeightForWidth(m_content, width);
    return m_actionsArea ? column + layoutHeightForWidth(m_actionsArea, width) : column;
}

bool VornaSheetBody::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return KitWidget::eventFilter(watched, event);
}

void VornaSheetBody::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Given all it wants the column shows no scroll bar: a bar shown on the way there would
    // narrow the column, whose wrapped texts would then need it for good.
    m_scroll->setVerticalScrollBarPolicy(
        height() >= heightForWidth(width()) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

QSize VornaSheetBody::sizeHint() const
{
    const int w = width() > 0 ? width() : 420;
    return {w, heightForWidth(w)};
}

}  // namespace vorna
