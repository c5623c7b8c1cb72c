/*
 * Paints a rounded box and its leading "@" itself and lays a frameless QLineEdit and a small flame
 * on top. What the user types goes from the line edit to the callback, while text, checking and
 * error come in through the setters. Font and text colours are set by restyle(), at construction
 * and after each appearance change; the border is worked out at every paint from the focus and the
 * error flag.
 */
#include "username_field.h"

#include "core/illustration/igniting_flame.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kUsernameFieldHeight = 46;
constexpr int kUsernameFieldPadding = 12;
constexpr qreal kUsernameFieldRadius = 10;
constexpr qreal kUsernameFlame = 14;

TextStyle fieldStyle(const VornaTheme &theme)
{
    return mdRegular(theme.textPrimary);
}

}  // namespace

UsernameField::UsernameField(std::function<void(const QString &)> onChanged, QWidget *parent)
    : KitWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_flame(new IgnitingFlame(kUsernameFlame, std::nullopt, this))
{
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setInputMethodHints(Qt::ImhNoPredictiveText);
    // textEdited fires for the user's edits alone, so text put in through setText() does not come
    // back through the callback.
    connect(m_edit, &QLineEdit::textEdited, this,
            [onChanged = std::move(onChanged)](const QString &text) {
                if (onChanged)
                    onChanged(text);
            });
    setFocusProxy(m_edit);
    // Focus events go to the child, not to this widget; without the filter the border would keep
    // its old look when focus moves.
    m_edit->installEventFilter(this);
    m_flame->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    restyle();
}

void UsernameField::setText(const QString &text)
{
    m_edit->setText(text);
}

QString UsernameField::text() const
{
    return m_edit->text();
}

void UsernameField::setChecking(bool checking)
{
    m_flame->setVisible(checking);
}

void UsernameField::setError(bool error)
{
    m_error = error;
    update();
}

int UsernameField::prefixWidth() const
{
    return QFontMetrics(fontOf(fieldStyle(theme()))).horizontalAdvance(u'@') + 4;
}

QSize UsernameField::sizeHint() const
{
    const int text = QFontMetrics(fontOf(fieldStyle(theme()))).height();
    // A text height of 20 needs 20 + 24 = 44 and gets 46; a larger font of 30 needs 54 and makes
    // the box grow.
    return {200, std::max(kUsernameFieldHeight, text + 2 * kUsernameFieldPadding)};
}

void UsernameField::restyle()
{
    const VornaTheme &colors = theme();
    const TextStyle style = fieldStyle(colors);
    m_edit->setFont(fontOf(style));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, style.color);
    m_edit->setPalette(palette);
    // The wanted height follows the font, so it is fixed again after each change of style.
    setFixedHeight(sizeHint().height());
}

void UsernameField::appearanceChanged()
{
    restyle();
    KitWidget::appearanceChanged();
}

bool UsernameField::eventFilter(QObject *watched, QEvent *event)
{
    // The border shows the focus.
    if (watched == m_edit &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return KitWidget::eventFilter(watched, event);
}

void UsernameField::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // The flame's place, 14 + 8 = 22, is kept even while it is hidden, so the text does not jump
    // when a check starts. At width 200 with a prefix of 18, the edit starts at 30 and is 136
    // wide, and the flame starts at 166.
    const int flame = int(kUsernameFlame) + 8;
    const int left = kUsernameFieldPadding + prefixWidth();
    m_edit->setGeometry(left, 1, width() - left - kUsernameFieldPadding - flame, height() - 2);
    m_flame->setGeometry(width() - kUsernameFieldPadding - flame, (height() - flame) / 2, flame,
                         flame);
}

void UsernameField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const bool focused = m_edit->hasFocus();
    // An error wins over focus, so a focused field with an error keeps the error colour.
    const QColor border =
        m_error   ? readableOn(colors.danger, colors.surface, colors.markContrast)
        : focused ? readableOn(colors.primaryOnSurface, colors.surface, colors.markContrast)
                  : colors.borderStrong;
    painter.setPen(QPen(border, focused || m_error ? 2 : 1));
    painter.setBrush(colors.surface);
    // The inset of 1 keeps the outer half of the 2 wide pen inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kUsernameFieldRadius,
                            kUsernameFieldRadius);
    const TextStyle style = fieldStyle(colors);
    painter.setFont(fontOf(style));
    painter.setPen(colors.textSecondary);
    painter.drawText(QRect(kUsernameFieldPadding, 0, prefixWidth(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("@"));
}

}  // namespace vorna
