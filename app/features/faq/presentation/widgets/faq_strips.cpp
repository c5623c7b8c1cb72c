/*
 * Lays out a horizontal strip of children whose height follows the window, and draws the tutorial
 * cards that go into it. FaqStrip measures in fit when a child is added, when it is shown and when
 * its window is resized, which it learns through an event filter on that window. A card whose
 * appearance changes looks for the strip above it and queues another fit, since its text may need
 * more room.
 */
#include "faq_strips.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kFaqPlayIcon = 20;

}  // namespace

FaqStrip::FaqStrip(qreal heightShare, int minimumHeight, QWidget *parent)
    : QScrollArea(parent)
    , m_heightShare(heightShare)
    , m_minimumHeight(minimumHeight)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(Spacing::s8);
    // Kept last in the row, so it takes the spare width and a few children stay together at the
    // start.
    m_row->addStretch(1);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    setFixedHeight(m_minimumHeight);
}

void FaqStrip::add(QWidget *child, qreal childWidthShare)
{
    // Goes in before the stretch: with two children and the stretch the count is 3, so the next
    // child is inserted at 2.
    m_row->insertWidget(m_row->count() - 1, child, 0, Qt::AlignVCenter);
    m_items.push_back(child);
    m_widthShares.push_back(childWidthShare);
    fit();
}

void FaqStrip::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // The strip can be shown again under another window, so the filter moves there and leaves the
    // old one.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    fit();
}

bool FaqStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        fit();
    return QScrollArea::eventFilter(watched, event);
}

// The row takes the largest of the minimum, the share of the window's height and the tallest child
// plus Spacing::s8. With a minimum of 112 and a share of 0.14, a window 1000 high gives 140. A
// card that needs 150 raises the row to 150 plus the spacing, and the cards are then made 150
// high. A child without a width share keeps its own size.
void FaqStrip::fit()
{
    const QWidget *frame = window();
    const int windowHeight = frame ? frame->height() : 0;
    const int windowWidth = frame ? frame->width() : 0;
    const int bar = horizontalScrollBar()->isVisible() ? horizontalScrollBar()->sizeHint().height() : 0;
    int rowHeight = qMax(m_minimumHeight, qRound(windowHeight * m_heightShare));
    // Never lower than a child needs at its width (a larger text).
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QWidget *item = m_items[i];
        int needed = item->sizeHint().height();
        if (m_widthShares[i] > 0) {
            const int width = qMax(1, qRound(windowWidth * m_widthShares[i]));
            item->setFixedWidth(width);
            // Wrapped text grows taller as the card gets narrower, so the height is worked out for
            // the width just set.
            if (item->layout() && item->layout()->hasHeightForWidth())
                needed = item->layout()->totalHeightForWidth(width);
        }
        needed += Spacing::s8;
        rowHeight = qMax(rowHeight, needed);
    }
    // A second pass, because the final height is known only once every child has been measured.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_widthShares[i] > 0)
            m_items[i]->setFixedHeight(rowHeight - Spacing::s8);
    }
    setFixedHeight(rowHeight + bar);
}

FaqTutorialCard::FaqTutorialCard(QString text, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    setAccessibleName(text);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
    column->setSpacing(Spacing::s8);
    auto *play = new KitGlyph(VornaIcon{QStringLiteral("play_circle")}, kFaqPlayIcon,
                              ColorRole::accent);
    // Lets a tap through to the card, which is what handles it.
    play->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *label = new KitText({.text = text,
                               .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary},
                               .maxLines = 2});
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(play);
    column->addWidget(label);
    column->addStretch(1);
}

void FaqTutorialCard::appearanceChanged()
{
    KitPressable::appearanceChanged();
    // The strip takes the card's new height once its text has its new size.
    for (QWidget *above = parentWidget(); above; above = above->parentWidget()) {
        if (auto *strip = qobject_cast<FaqStrip *>(above)) {
            // Queued, so the fit runs after the current change is done. With the strip as context,
            // the call is dropped if the strip is gone by then.
            QMetaObject::invokeMethod(strip, [strip] { strip->fit(); }, Qt::QueuedConnection);
            return;
        }
    }
}

void FaqTutorialCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // Inset by half the pen's width, so the border's outer edge meets the widget's edge and is not
    // cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), VornaCard::radius,
                            VornaCard::radius);
    paintFocusRing(painter, rect(), VornaCard::radius);
}

}  // namespace vorna
