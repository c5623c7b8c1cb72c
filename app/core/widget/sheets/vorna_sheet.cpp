/*
 * Shows a modal panel that slides up over a window, and lets a coroutine wait for its result. open
 * creates the sheet as a child covering the whole window, lets the builder make the body and
 * passes it to setBody, which starts the entry. The panel's place is worked out afresh from
 * m_progress, m_dragOffset and the body's wanted height, and layoutFrame moves the frame there.
 * The ways of closing meet in closeSheet, which stores the result, signals closed() and then
 * animates out; VornaSheetClosing turns that signal into the resumption of the waiting coroutine.
 */
#include "vorna_sheet.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "keyboard_safe_sheet.h"

#include <QApplication>
#include <QEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vorna {

namespace {
// The modal barrier: black at 54 %, in light and dark alike.
constexpr qreal kSheetBarrierOpacity = 0.54;
// A drag down past this share of the panel's height closes the sheet.
constexpr qreal kSheetDragCloseShare = 1.0 / 3.0;
}  // namespace

VornaSheet *VornaSheet::open(QWidget *context, const VornaSheetBuilder &builder,
                             VornaSheetOptions options)
{
    if (!context)
        return nullptr;
    QWidget *window = context->window();
    auto *sheet = new VornaSheet(window, context, std::move(options));
    // The builder runs before the frame exists, so content() and frame() are still null inside it.
    sheet->setBody(builder ? builder(*sheet) : nullptr);
    return sheet;
}

VornaSheet *VornaSheet::open(QWidget *context, QWidget *content)
{
    return open(context, [content](VornaSheet &) { return content; });
}

VornaSheet::VornaSheet(QWidget *window, QWidget *context, VornaSheetOptions options)
    : KitWidget(window)
    , m_context(context)
    , m_options(std::move(options))
{
    // Theme and media settings, now and after a change, are those of the context.
    ProviderScope::of(this).continueLookupAt(context);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("sheet"));
    // The sheet is in no layout, so it watches the window's resizes to keep covering it.
    window->installEventFilter(this);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        layoutFrame();
        update();
    });
    // The entry animation ends here as well; m_closed tells the exit apart from it.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        if (m_closed)
            finishClosing();
    });
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this, [this] {
        const QInputMethod *input = QGuiApplication::inputMethod();
        if (m_frame)
            m_frame->setKeyboardInset(
                input->isVisible() ? qRound(input->keyboardRectangle().height()) : 0);
        layoutFrame();
    });
}

void VornaSheet::setBody(QWidget *body)
{
    m_frame = new KeyboardSafeSheet(body, !m_options.isScrollControlled, this);
    // Read before the sheet takes the focus below, so that closeSheet can give it back.
    m_previousFocus = QApplication::focusWidget();
    setGeometry(parentWidget()->rect());
    // Progress is still 0 here, so the panel is placed just below the window's lower edge before
    // the sheet is first shown.
    layoutFrame();
    show();
    raise();
    if (QWidget *toast = currentToast())
        toast->raise();  // the toast stays above every route
    setFocus(Qt::PopupFocusReason);
    if (reducedMotion()) {
        m_progress = 1;
        layoutFrame();
    } else {
        animateTo(1, kEnterMs);
    }
}

VornaSheet::~VornaSheet()
{
    // A sheet destroyed without closeSheet, for instance along with its window, still signals
    // closed(), so a waiting coroutine goes on with an empty result. The members are still alive
    // at this point, so listeners can read result().
    if (!m_closed) {
        m_closed = true;
        Q_EMIT closed();
    }
}

QWidget *VornaSheet::content() const
{
    return m_frame ? m_frame->body() : nullptr;
}

VornaSheet *VornaSheet::enclosing(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *sheet = qobject_cast<VornaSheet *>(const_cast<QWidget *>(w)))
            return sheet;
    }
    return nullptr;
}

bool VornaSheet::pop(const QWidget *context, std::any result)
{
    VornaSheet *sheet = enclosing(context);
    if (!sheet)
        return false;
    sheet->closeSheet(std::move(result));
    return true;
}

void VornaSheet::closeSheet(std::any result)
{
    if (m_closed)
        return;
    // The flag is set first, so a second call, even from a slot of closed(), does nothing. The
    // result is stored before the signal because listeners read it there.
    m_closed = true;
    m_result = std::move(result);
    // The page below takes input again at once; the panel only moves out.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    else if (hasFocus() || isAncestorOf(QApplication::focusWidget()))
        QApplication::focusWidget()->clearFocus();
    // A slot of closed() may delete the sheet.
    const QPointer<VornaSheet> alive(this);
    Q_EMIT closed();
    if (!alive)
        return;
    const int height = shownPanelRect().height();
    // Turns the drag into progress, so the exit starts where the panel was let go. A panel 400
    // high dragged down by 160 goes from progress 1 to 0.6, which gives the same offset of 160.
    if (m_dragOffset > 0 && height > 0) {
        m_progress = qMax(0.0, m_progress - qreal(m_dragOffset) / height);
        m_dragOffset = 0;
    }
    if (reducedMotion() || m_progress <= 0)
        finishClosing();
    else
        animateTo(0, kExitMs);
}

void VornaSheet::finishClosing()
{
    m_animation.stop();
    hide();
    // Deletion waits for the event loop, because this can run inside the animation's signal or one
    // of the sheet's own input handlers.
    deleteLater();
}

void VornaSheet::animateTo(qreal target, int durationMs)
{
    m_animation.stop();
    m_animation.setStartValue(m_progress);
    m_animation.setEndValue(target);
    // The time shrinks with the distance left: leaving from progress 0.6 takes 120 of the 200 ms.
    m_animation.setDuration(qMax(1, qRound(durationMs * std::abs(target - m_progress))));
    m_animation.start();
}

int VornaSheet::handleBand() const
{
    return m_options.showDragHandle.value_or(false) ? st::sheet.handleBand : 0;
}

// Where the panel rests when fully open, without slide or drag. In a window 800 high, without a
// handle, a capped body that wants 600 gets 450; a keyboard of 300 makes the frame 750, so the
// panel starts at y = 50.
QRect VornaSheet::shownPanelRect() const
{
    const int panelWidth = qMin(width(), st::sheet.maxPanelWidth);
    int frameHeight = 0;
    if (m_frame) {
        // Setting an unchanged height does nothing, so the layout request that follows a change
        // doesn't set off another.
        m_frame->setScreenHeight(height());
        frameHeight = m_frame->heightForWidth(panelWidth);
    }
    const int panelHeight = qMin(height(), handleBand() + frameHeight);
    return QRect((width() - panelWidth) / 2, height() - panelHeight, panelWidth, panelHeight);
}

QRect VornaSheet::panelRect() const
{
    const QRect shown = shownPanelRect();
    // Slide and drag add up: at progress 0.25 a panel 400 high sits 300 pixels lower, plus the
    // drag.
    const int offset = qRound((1 - m_progress) * shown.height()) + m_dragOffset;
    return shown.translated(0, offset);
}

void VornaSheet::layoutFrame()
{
    if (!m_frame)
        return;
    m_frame->setGeometry(panelRect().adjusted(0, handleBand(), 0, 0));
}

void VornaSheet::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutFrame();
}

bool VornaSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return KitWidget::eventFilter(watched, event);
}

bool VornaSheet::event(QEvent *event)
{
    // A size change in the body arrives here through the frame, whose updateGeometry posts this
    // request to its parent.
    if (event->type() == QEvent::LayoutRequest)
        layoutFrame();
    return KitWidget::event(event);
}

void VornaSheet::mousePressEvent(QMouseEvent *event)
{
    if (m_closed || event->button() != Qt::LeftButton)
        return;
    m_pressAt = event->position().toPoint();
    // Decided at the press and kept until release, so a gesture begun on the scrim never drags the
    // panel.
    m_pressOnScrim = !panelRect().contains(*m_pressAt);
}

void VornaSheet::mouseMoveEvent(QMouseEvent *event)
{
    if (m_closed || !m_pressAt || m_pressOnScrim)
        return;
    // Upward movement counts as 0, so the panel can't be pulled above its resting place.
    m_dragOffset = qMax(0, event->position().toPoint().y() - m_pressAt->y());
    layoutFrame();
    update();
}

void VornaSheet::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_closed || !m_pressAt)
        return;
    const bool onScrim = m_pressOnScrim;
    m_pressAt.reset();
    if (onScrim) {
        // Both press and release must be on the scrim; a press there that ends on the panel leaves
        // the sheet open.
        if (!panelRect().contains(event->position().toPoint()))
            closeSheet();
        return;
    }
    // A panel 450 high closes after a drag of 160 and jumps back after one of 140.
    if (m_dragOffset > shownPanelRect().height() * kSheetDragCloseShare) {
        closeSheet();
        return;
    }
    m_dragOffset = 0;
    layoutFrame();
    update();
}

void VornaSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !m_closed) {
        closeSheet();
        return;
    }
    KitWidget::keyPressEvent(event);
}

// Tab stays inside the sheet while it is open.
bool VornaSheet::focusNextPrevChild(bool next)
{
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    }
    // Returning true tells Qt the key was handled, so the focus stays even when nothing in the
    // sheet can take it.
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype target = 0;
    // When the focus is on none of these widgets, Tab starts at the first and Shift+Tab at the
    // last. Adding size - 1 steps back without going negative: of four, from 0 it gives 3 % 4 = 3.
    if (at < 0)
        target = next ? 0 : chain.size() - 1;
    else
        target = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void VornaSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // The scrim fades with the slide: at half progress its opacity is 0.27.
    painter.fillRect(rect(), withOpacity(VornaColors::black, kSheetBarrierOpacity * m_progress));
    const QRectF panel = panelRect();
    const QColor background = m_options.backgroundColor
                                  ? resolveColor(*m_options.backgroundColor, colors)
                                  : colors.surface;
    if (background.alpha() > 0) {
        const qreal radius = m_options.shape.value_or(VornaSheetShape{}).topRadius;
        QPainterPath shape;
        // The shape reaches one radius below the panel, which pushes the lower rounded corners out
        // of the widget, so that the two upper ones are what shows.
        shape.addRoundedRect(panel.adjusted(0, 0, 0, radius), radius, radius);
        painter.fillPath(shape, background);
    }
    if (handleBand() > 0) {
        const QRectF handle(panel.center().x() - 20, panel.top() + st::sheet.handleTop, 40, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.divider);
        painter.drawRoundedRect(handle, 2, 2);
    }
}

VornaSheetClosing::VornaSheetClosing(VornaSheet *sheet)
    : m_sheet(sheet)
{}

// Moving is for the time before the wait: await_suspend connects a lambda that holds this object's
// address.
VornaSheetClosing::VornaSheetClosing(VornaSheetClosing &&other) noexcept
    : m_sheet(std::move(other.m_sheet))
    , m_connection(std::move(other.m_connection))
    , m_result(std::move(other.m_result))
{}

VornaSheetClosing::~VornaSheetClosing()
{
    // Keeps the lambda from running on a destroyed object if the waiting coroutine goes away
    // before the sheet closes.
    QObject::disconnect(m_connection);
}

bool VornaSheetClosing::await_ready()
{
    // A sheet that is already closed won't signal again, so its result is taken at once; a null or
    // deleted sheet leaves it empty.
    if (m_sheet && !m_sheet->isClosed())
        return false;
    if (m_sheet)
        m_result = m_sheet->result();
    return true;
}

void VornaSheetClosing::await_suspend(std::coroutine_handle<> handle)
{
    VornaSheet *sheet = m_sheet;
    m_connection = QObject::connect(sheet, &VornaSheet::closed, sheet, [this, sheet, handle] {
        QObject::disconnect(m_connection);
        // Copied during the signal, since the sheet may be gone by the time the caller resumes.
        m_result = sheet->result();
        // The caller goes on from the event loop, after the closing tap has been handled.
        QMetaObject::invokeMethod(
            qApp, [handle] { handle.resume(); }, Qt::QueuedConnection);
    });
}

}  // namespace vorna
