#include "cus_text_form.h"

#include "core/text/wrapped_lines.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_widget.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QRegularExpressionValidator>

namespace vorna {
namespace {

// A hint that only repeats the label above the field says nothing more: the field shows the
// label alone.
void showHint(const CusTextForm::Args &args, QLineEdit *line, QPlainTextEdit *multi)
{
    const QString placeholder = args.hint == args.label ? QString() : args.hint;
    if (line)
        line->setPlaceholderText(placeholder);
    else
        multi->setPlaceholderText(placeholder);
}

}  // namespace

CusTextForm::CusTextForm(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (isSingleLine()) {
        m_line = new QLineEdit(this);
        m_line->setFrame(false);
        if (m_args.keyboardType == KeyboardType::number ||
            m_args.keyboardType == KeyboardType::phone)
            m_line->setInputMethodHints(Qt::ImhDigitsOnly);
        else if (m_args.keyboardType == KeyboardType::url)
            m_line->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
        if (m_args.maxLength)
            m_line->setMaxLength(*m_args.maxLength);
        if (m_args.digitsOnly) {
            m_line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), m_line));
        }
        if (m_args.obscured)
            m_line->setEchoMode(QLineEdit::Password);
        m_line->setAlignment(m_args.alignment | Qt::AlignVCenter);
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString &text) {
            if (m_args.onChanged)
                m_args.onChanged(text);
        });
    } else {
        m_multi = new QPlainTextEdit(this);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (m_args.grows)
                updateGeometry();
            if (m_args.onChanged)
                m_args.onChanged(m_multi->toPlainText());
        });
    }
    editor()->setEnabled(m_args.enabled);
    editor()->installEventFilter(this);
    showHint(m_args, m_line, m_multi);
    nameEditor();
    restyleEditor();
}

void CusTextForm::setLabel(const QString &label)
{
    if (label == m_args.label)
        return;
    m_args.label = label;
    showHint(m_args, m_line, m_multi);
    nameEditor();
    updateGeometry();
    layoutEditor();
    update();
}

void CusTextForm::setPrefixIcon(const QString &prefix)
{
    if (prefix == m_args.prefixIcon)
        return;
    m_args.prefixIcon = prefix;
    layoutEditor();
    update();
}

void CusTextForm::setHint(const QString &hint)
{
    m_args.hint = hint;
    showHint(m_args, m_line, m_multi);
    nameEditor();
}


void CusTextForm::nameEditor()
{
    const QString &name = !m_args.label.isEmpty()  ? m_args.label
                          : !m_args.hint.isEmpty() ? m_args.hint
                                                   : m_args.accessibleName;
    editor()->setAccessibleName(name);
}

bool CusTextForm::isSingleLine() const
{
    return m_args.keyboardType != KeyboardType::multiline && m_args.maxLines.value_or(1) == 1;
}

QWidget *CusTextForm::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

QString CusTextForm::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void CusTextForm::setText(const QString &text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

bool CusTextForm::validate()
{
    m_error = m_args.validator ? m_args.validator(text()).value_or(QString()) : QString();
    updateGeometry();
    layoutEditor();
    update();
    return m_error.isEmpty();
}

QColor CusTextForm::accentColor() const
{
    return m_args.color ? resolveColor(*m_args.color, theme()) : theme().accent;
}

CusTextForm::Colors CusTextForm::colors(const VornaTheme &theme, const QColor &accent,
                                        const QColor &text, bool enabled, bool error,
                                        std::optional<QColor> ground)
{
    // On the surfaces, or on the ground given.
    const auto onGround = [&](const QColor &color, double ratio) {
        return ground ? readableOn(color, *ground, ratio) : KitInk::onSurfaces(theme, color, ratio);
    };
    QColor fill = withOpacity(theme.primaryTint, 0.3);
    if (!enabled)
        fill = withOpacity(theme.primaryTint, 0.15);
    else if (error)
        fill = withOpacity(theme.dangerTint, 0.5);
    // Text stands on the fill laid over the card (or the page, nearly the same). On a
    // mid-tone ground, where no text colour reaches the ratio there, the fill gives way.
    QColor field = composeOver(fill, ground.value_or(theme.surface));
    const QColor ink = readableOn(text, field, theme.textContrast);
    if (contrastRatio(ink, field) < theme.textContrast) {
        field = readableOn(field, ink, theme.textContrast);
        fill = field;
    }
    const QColor readableAccent =
        readableOn(onGround(accent, theme.textContrast), field, theme.textContrast);
    Colors colors{
        .fill = fill,
        .outline = onGround(accent, theme.markContrast),
        .label = error ? readableOn(theme.danger, field, theme.textContrast) : readableAccent,
        .text = readableOn(text, field, theme.textContrast),
        .hint = readableOn(theme.textMuted, field, theme.textContrast),
        .error = onGround(theme.danger, theme.textContrast),
    };
    if (error)
        colors.outline = onGround(theme.danger, theme.markContrast);
    if (!enabled)
        colors.outline = withOpacity(colors.outline, 0.5);
    return colors;
}

CusTextForm::Colors CusTextForm::colors() const
{
    const std::optional<QColor> ground =
        m_args.ground ? std::optional(resolveColor(*m_args.ground, theme())) : std::nullopt;
    return colors(theme(), accentColor(), textColor(), m_args.enabled,
                  !m_error.isEmpty() || m_markedInvalid, ground);
}

QColor CusTextForm::fillColor() const
{
    return colors().fill;
}

int CusTextForm::labelHeight(int width) const
{
    if (m_args.label.isEmpty())
        return 0;
    const TextStyle style = xsRegular(QColor());
    const int room = qMax(1, width - prefixWidth() - st::textForm.padding);
    const int lines = wordWrappedLineCount(m_args.label, fontOf(style), room);
    return qCeil(lines * style.lineHeight(textScale())) + 2;
}

QRect CusTextForm::labelRect() const
{
    const int left = prefixWidth();
    return QRect(left, 4, width() - left - st::textForm.padding, labelHeight());
}

int CusTextForm::errorHeight() const
{
    if (m_error.isEmpty())
        return 0;
    return qCeil(mdRegular(QColor()).lineHeight(textScale())) + 4;
}

QRect CusTextForm::frameRect() const
{
    return QRect(0, 0, width(), height() - errorHeight());
}

int CusTextForm::prefixWidth() const
{
    if (m_args.prefixIcon.isEmpty())
        return st::textForm.padding;
    const QFontMetrics metrics(fontOf(mdRegular(QColor())));
    return qMax(st::textForm.slot, metrics.horizontalAdvance(m_args.prefixIcon) + 16);
}

QRect CusTextForm::suffixRect() const
{
    if (m_args.suffix.isEmpty())
        return {};
    const QRect frame = frameRect();
    return QRect(frame.right() - st::textForm.slot + 1,
                 frame.top() + (frame.height() - st::textForm.slot) / 2, st::textForm.slot,
                 st::textForm.slot);
}

int CusTextForm::heightOfFrame(int label) const
{
    const int lineHeight = qCeil(mdRegular(QColor()).lineHeight(textScale()));
    int lines = isSingleLine() ? 1 : m_args.maxLines.value_or(3);
    if (m_multi && m_args.grows) {
        const int typed = qCeil(m_multi->document()->documentLayout()->documentSize().height());
        lines = qBound(1, typed, lines);
    }
    const int frame = label + lines * lineHeight + 2 * st::textForm.padding;
    return isSingleLine() ? qMax(56, frame) : frame;
}

bool CusTextForm::hasHeightForWidth() const
{
    return !m_args.label.isEmpty();
}

int CusTextForm::heightForWidth(int width) const
{
    return heightOfFrame(labelHeight(width)) + errorHeight();
}

QSize CusTextForm::sizeHint() const
{
    // Before a layout gives it a width, the label on one line.
    return {240, heightForWidth(hintWidth(*this, QWIDGETSIZE_MAX))};
}

QSize CusTextForm::minimumSizeHint() const
{
    // The editor's own 40 px between the prefix's room and the suffix's, or the padding
    // where there is none.
    const int right = m_args.suffix.isEmpty() ? st::textForm.padding : st::textForm.slot;
    return {prefixWidth() + 40 + right, sizeHint().height()};
}

void CusTextForm::setMarkedInvalid(bool invalid)
{
    if (invalid == m_markedInvalid)
        return;
    m_markedInvalid = invalid;
    update();
}

void CusTextForm::setTextColor(std::optional<ColorRole> color)
{
    if (color == m_args.textColor)
        return;
    m_args.textColor = color;
    restyleEditor();
    update();
}

QColor CusTextForm::textColor() const
{
    return m_args.textColor ? resolveColor(*m_args.textColor, theme()) : VornaColors::white;
}

void CusTextForm::restyleEditor()
{
    const Colors colors = this->colors();
    const QColor textColor = colors.text;
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Text, textColor);
    // The hint reads lighter than typed text.
    palette.setColor(QPalette::PlaceholderText, colors.hint);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Highlight, withOpacity(accentColor(), 0.4));
    palette.setColor(QPalette::HighlightedText, textColor);
    editor()->setPalette(palette);
    editor()->setFont(fontOf(mdRegular(textColor)));
    editor()->setAutoFillBackground(false);
    if (m_multi)
        m_multi->viewport()->setAutoFillBackground(false);
}

void CusTextForm::layoutEditor()
{
    const QRect frame = frameRect();
    const int left = prefixWidth();
    const int right = m_args.suffix.isEmpty() ? st::textForm.padding : st::textForm.slot;
    const int top = labelHeight() + (m_multi ? st::textForm.padding / 2 : 0);
    QRect area = frame.adjusted(left, top, -right, 0);
    if (m_line) {
        const int editorHeight =
            qMax(m_line->sizeHint().height(), qCeil(mdRegular(QColor()).lineHeight(textScale())));
        area.setTop(top + (frame.height() - top - editorHeight) / 2 + (labelHeight() ? -2 : 0));
        area.setHeight(editorHeight);
    } else {
        area.setBottom(frame.bottom() - st::textForm.padding / 2);
    }
    editor()->setGeometry(area);
}

void CusTextForm::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    refitHeight(*this, *event);
    restyleEditor();
    layoutEditor();
}

void CusTextForm::appearanceChanged()
{
    restyleEditor();
    layoutEditor();
    KitWidget::appearanceChanged();
}

bool CusTextForm::hasFocusInside() const
{
    return editor()->hasFocus();
}

bool CusTextForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return KitWidget::eventFilter(watched, event);
}

void CusTextForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_args.onSuffixTap && suffixRect().contains(event->position().toPoint()))
        m_args.onSuffixTap();
    else
        editor()->setFocus();
}

void CusTextForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Colors colors = this->colors();
    const bool focused = hasFocusInside();
    const bool error = !m_error.isEmpty();
    const QColor outline = colors.outline;
    const qreal width = focused && m_args.enabled ? 2 : 1.5;
    const QRectF frame = QRectF(frameRect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QPainterPath shape;
    shape.addRoundedRect(frame, st::textForm.radius, st::textForm.radius);
    painter.fillPath(shape, fillColor());
    painter.setPen(QPen(outline, width));
    painter.drawPath(shape);

    const QColor textColor = colors.text;
    if (!m_args.label.isEmpty()) {
        const TextStyle style = xsRegular(colors.label);
        painter.setFont(fontOf(style));
        painter.setPen(style.color);
        painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         m_args.label);
    }
    painter.setFont(fontOf(mdRegular(textColor)));
    painter.setPen(textColor);
    const QRect fr = frameRect();
    if (!m_args.prefixIcon.isEmpty())
        painter.drawText(QRect(0, fr.top() + (fr.height() - st::textForm.slot) / 2, prefixWidth(),
                               st::textForm.slot),
                         Qt::AlignCenter, m_args.prefixIcon);
    if (!m_args.suffix.isEmpty())
        painter.drawText(suffixRect(), Qt::AlignCenter, m_args.suffix);
    if (error) {
        const TextStyle style = mdRegular(colors.error);
        painter.setFont(fontOf(style));
        painter.setPen(style.color);
        const QRect box(st::textForm.padding, fr.bottom() + 2,
                        this->width() - 2 * st::textForm.padding, errorHeight() - 2);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_error, Qt::ElideRight, box.width()));
    }
}

}  // namespace vorna
