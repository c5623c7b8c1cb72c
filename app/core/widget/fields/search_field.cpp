/*
 * Keeps a line editor and a text controller in step and reports the text to onChanged after a
 * pause. Typing goes from the editor to the controller and then to onEdited(), which restarts the
 * debounce timer. A text set on the controller from outside goes the other way, into the editor,
 * and is not reported. The widget itself paints the pill and the icons and handles the mouse in
 * the areas the editor leaves free.
 */
#include "search_field.h"

#include "core/theme/readable_color.h"

#include "core/theme/kit_metrics.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "text_controller.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace vorna {

namespace {}  // namespace

// A controller passed in is kept as a plain pointer and must stay alive while the field is used;
// one made here is a child and goes with the field.
SearchField::SearchField(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    m_ownsController = m_args.controller == nullptr;
    m_controller = m_ownsController ? new TextController(this) : m_args.controller;
    m_editor = new QLineEdit(this);
    m_editor->setFrame(false);
    setHint(m_args.hint);
    // Copied before the connections are made, so a text already in the controller shows without
    // being reported.
    m_editor->setText(m_controller->text());
    m_editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_editor->setStyleSheet(QStringLiteral("background: transparent;"));
    setFocusProxy(m_editor);
    // textEdited fires for the user's edits but not for setText(), which keeps texts coming from
    // the controller out of the debounce and stops the two from echoing each other.
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_controller->setText(text);
        onEdited(text);
    });
    connect(m_controller, &TextController::textChanged, this,
            [this](const QString &text) { onExternalChange(text); });
    restyle();
}

// A report still waiting is dropped, not delivered early.
SearchField::~SearchField()
{
    cancelTimer();
}

qreal SearchField::heightFor(qreal textScale)
{
    // At a scale of 1.5 a 14 px text grows by 7, giving 48 + 7 * 1.3 = 57.1, which sizeHint()
    // rounds up to 58. A scale below 1 keeps 48.
    const qreal extra = st::searchField.textSize * textScale - st::searchField.textSize;
    return 48 + (extra > 0 ? extra * 1.3 : 0);
}

QSize SearchField::sizeHint() const
{
    return {240, int(std::ceil(heightFor(textScale())))};
}

QSize SearchField::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

bool SearchField::hasClearButton() const
{
    return !m_controller->text().isEmpty();
}

void SearchField::cancelTimer()
{
    // An id of 0 means that no timer is waiting, so calling this twice does no harm.
    if (m_timer)
        Clock::current().cancelTimer(m_timer);
    m_timer = 0;
}

void SearchField::onEdited(const QString &text)
{
    cancelTimer();
    // Spaces alone do not count as empty here: they wait for the timer and are then reported as an
    // empty text after trimming.
    if (text.isEmpty()) {
        if (m_args.onChanged)
            m_args.onChanged(QString());
        return;
    }
    const std::weak_ptr<int> alive = m_alive;
    // The callback holds a weak reference to a token that dies with the field, and checks it
    // before touching any member. The id is reset before onChanged runs, so a handler that calls
    // clear() does not cancel a timer that has already fired.
    m_timer = Clock::current().startTimer(m_args.debounce, [this, alive, text] {
        if (alive.expired())
            return;
        m_timer = 0;
        if (m_args.onChanged)
            m_args.onChanged(text.trimmed());
    });
}

void SearchField::clear()
{
    // The timer goes first, or the old text could be reported after the empty one. The controller
    // then empties the editor through onExternalChange(), which reports nothing, hence the direct
    // call below; it is made even if the field was already empty.
    cancelTimer();
    m_controller->clear();
    if (m_args.onChanged)
        m_args.onChanged(QString());
}

void SearchField::setHint(const QString &hint)
{
    m_args.hint = hint;
    m_editor->setPlaceholderText(hint);
    m_editor->setAccessibleName(hint);
}

void SearchField::onExternalChange(const QString &text)
{
    // While the user types, the texts are already equal; setting the text again would throw the
    // cursor to the end in the middle of an edit. The repaint is needed either way, as the clear
    // cross comes and goes with the text.
    if (m_editor->text() != text)
        m_editor->setText(text);
    update();
}

QRect SearchField::clearRect() const
{
    return {width() - st::searchField.clearWidth, 0, st::searchField.clearWidth, height()};
}

void SearchField::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    const int left = st::searchField.padding + st::searchField.icon + st::searchField.iconGap;
    // The editor stops short of the clear area, so clicks and moves there reach this widget's own
    // mouse handlers.
    m_editor->setGeometry(left, 0, width() - left - st::searchField.clearWidth, height());
}

QColor SearchField::hintColor(const VornaTheme &theme)
{
    return readableOn(theme.textMuted, theme.primaryTint, theme.textContrast);
}

void SearchField::restyle()
{
    const VornaTheme &colors = theme();
    QFont font =
        TextStyle{.family = QString::fromLatin1(kTextFamily), .size = st::searchField.textSize}
            .font(textScale());
    m_editor->setFont(font);
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Text, colors.textPrimary);
    palette.setColor(QPalette::PlaceholderText, hintColor(colors));
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Highlight, colors.primaryStrong);
    m_editor->setPalette(palette);
    updateGeometry();
    update();
}

void SearchField::appearanceChanged()
{
    restyle();
}

void SearchField::changeEvent(QEvent *event)
{
    KitWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::FontChange)
        restyle();
}

bool SearchField::event(QEvent *event)
{
    // The tip belongs to the clear area alone and needs localizations to be found; anywhere else
    // an open tip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (hasClearButton() && clearRect().contains(help->pos()) && AppLocalizations::of(this))
            QToolTip::showText(help->globalPos(), l10n::clearSearch(this), this);
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::Show)
        restyle();
    return KitWidget::event(event);
}

void SearchField::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(hasClearButton() && clearRect().contains(event->position().toPoint())
                  ? Qt::PointingHandCursor
                  : Qt::IBeamCursor);
    KitWidget::mouseMoveEvent(event);
}

void SearchField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && hasClearButton() &&
        clearRect().contains(event->position().toPoint())) {
        // Returns before the focus call below, so clearing does not itself move the focus into the
        // editor.
        clear();
        return;
    }
    m_editor->setFocus();
    KitWidget::mouseReleaseEvent(event);
}

void SearchField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    QPainterPath pill;
    const QRectF box = QRectF(rect());
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, colors.primaryTint);
    // The search icon: a lens with its handle; the clear icon: a cross.
    painter.setPen(QPen(hintColor(colors), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF icon(st::searchField.padding, (height() - st::searchField.icon) / 2.0,
                      st::searchField.icon, st::searchField.icon);
    const qreal lens = st::searchField.icon * 0.62;
    painter.drawEllipse(QRectF(icon.left() + 1, icon.top() + 1, lens, lens));
    // On the diagonal a circle's edge lies at about 0.85 of its box, so starting at 0.92 puts the
    // handle just outside the lens.
    painter.drawLine(QPointF(icon.left() + 1 + lens * 0.92, icon.top() + 1 + lens * 0.92),
                     icon.bottomRight() - QPointF(1, 1));
    if (hasClearButton()) {
        const QPointF centre = QRectF(clearRect()).center();
        const qreal arm = st::searchField.clearIcon * 0.3;
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    }
}

}  // namespace vorna
