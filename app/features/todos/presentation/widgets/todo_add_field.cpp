/*
 * Paints a rounded box with an empty circle and lays a frameless line edit beside it. The line
 * edit takes the typing, while the widget draws the frame around it and sizes itself from the
 * line's font. Enter leads to submit(), which passes the trimmed text to the callback given at
 * construction. Theme and language changes restyle the line through appearanceChanged() and
 * readTextKeys().
 */
#include "todo_add_field.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_ink.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr int kTodoAddHeight = 50;
constexpr int kTodoAddMaxLength = 200;
constexpr int kTodoAddCircle = 20;
constexpr qreal kTodoAddRadius = 14;

}  // namespace

TodoAddField::TodoAddField(std::function<void(const QString &)> onSubmit, QWidget *parent)
    : KitWidget(parent)
    , m_onSubmit(std::move(onSubmit))
    , m_line(new QLineEdit(this))
{
    m_line->setFrame(false);
    m_line->setMaxLength(kTodoAddMaxLength);
    m_line->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_line->setObjectName(QStringLiteral("todoAddField"));
    connect(m_line, &QLineEdit::returnPressed, this, &TodoAddField::submit);
    // The line edit holds the focus, so its focus changes reach this widget only through the
    // filter; without it the outline would keep its old colour and width.
    m_line->installEventFilter(this);
    // Calling setFocus() on the box puts the cursor in the line edit.
    setFocusProxy(m_line);
    appearanceChanged();
}

QSize TodoAddField::sizeHint() const
{
    // 50 is the least height; a larger font raises it to the line's own height plus the padding.
    return {240, qMax(kTodoAddHeight, int(m_line->sizeHint().height() + Spacing::s16))};
}

void TodoAddField::submit()
{
    const QString text = m_line->text().trimmed();
    if (text.isEmpty())
        return;
    // Clearing comes before the callback, so text the callback may put into the field is not wiped
    // afterwards. The trimmed copy is unaffected by the clear.
    m_line->clear();
    if (m_onSubmit)
        m_onSubmit(text);
}

void TodoAddField::readTextKeys()
{
    // The look is refreshed even when there are no localizations yet; only the texts below need
    // them.
    appearanceChanged();
    if (!AppLocalizations::of(this))
        return;
    m_line->setPlaceholderText(l10n::todosAddPlaceholder(this));
    m_line->setAccessibleName(l10n::todosAddPlaceholder(this));
}

void TodoAddField::appearanceChanged()
{
    const VornaTheme &colors = theme();
    const TextStyle style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}(colors);
    m_line->setFont(fontOf(style));
    QPalette palette = m_line->palette();
    palette.setColor(QPalette::Text, colors.textPrimary);
    palette.setColor(QPalette::PlaceholderText, colors.textSecondary);
    // The transparent base lets the surface painted in paintEvent() show behind the text.
    palette.setColor(QPalette::Base, Qt::transparent);
    m_line->setPalette(palette);
    // sizeHint() depends on the line's font, so the parent layout has to ask for it again.
    updateGeometry();
    update();
}

bool TodoAddField::eventFilter(QObject *watched, QEvent *event)
{
    // The box's outline shows where typing goes.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return KitWidget::eventFilter(watched, event);
}

void TodoAddField::resizeEvent(QResizeEvent *event)
{
    // This repeats the circle's margin and width from paintEvent(); change both together, or the
    // text runs over the circle.
    const int left = Spacing::s14 + kTodoAddCircle + Spacing::s10;
    const int lineHeight = m_line->sizeHint().height();
    m_line->setGeometry(left, (height() - lineHeight) / 2, width() - left - Spacing::s14,
                        lineHeight);
    KitWidget::resizeEvent(event);
}

void TodoAddField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    QPainterPath box;
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside the
    // widget.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTodoAddRadius,
                       kTodoAddRadius);
    painter.fillPath(box, colors.surface);
    painter.setPen(QPen(m_line->hasFocus() ? KitInk::focusRing(colors) : colors.border,
                        m_line->hasFocus() ? 2 : 1));
    painter.drawPath(box);
    painter.setPen(QPen(KitInk::controlEdge(colors), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(
        QRectF(Spacing::s14, (height() - kTodoAddCircle) / 2.0, kTodoAddCircle, kTodoAddCircle));
}

}  // namespace vorna
