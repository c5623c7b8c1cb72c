/*
 * Wraps a QLineEdit or a QPlainTextEdit in a form field whose fill, outline, label, prefix, suffix
 * and error line it paints itself. The constructor picks one editor for the widget's whole life,
 * and the methods reach it through editor() or by testing m_line. colors() derives a readable
 * palette from theme, state and ground; restyleEditor() hands the editor its share and paintEvent
 * uses the rest. The geometry helpers build on one another, from label and error heights to the
 * frame, and layoutEditor() fits the transparent editor inside it. A change that affects height
 * must call updateGeometry() as well as layoutEditor().
 */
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
#include <QCache>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QRegularExpressionValidator>

#include <array>

namespace vorna {
namespace {

// A hint that only repeats the label above the field says nothing more: the field shows the
// label alone.
void showHint(const CusTextForm::Args &args, QLineEdit *line, QPlainTextEdit *multi)
{
    // Exactly one of line and multi is non-null, so the else branch needs no test.
    const QString placeholder = args.hint == args.label ? QString() : args.hint;
    if (line)
        line->setPlaceholderText(placeholder);
    else
        multi->setPlaceholderText(placeholder);
}

// The outline of a rounded rectangle inside box, stroked with a pen of width on its edge's
// centre line, drawn once in the smallest box that holds its four corners (in device
// pixels), with the pixels of each straight run across the run from the outside in (top,
// bottom, left, right).
struct SmallOutline
{
    QImage image;
    int corner = 0;
    std::array<QList<QColor>, 4> runs;
};

// The image is two corners plus one logical pixel across: corner 14 at ratio 2 gives (28 + 1) * 2
// = 58 device pixels, with small.corner at 28. That middle pixel lies on the straight part of each
// side, which is where the runs are sampled.
SmallOutline drawSmallOutline(int corner, int ratio, qreal radius, qreal width,
                              const QColor &outline)
{
    SmallOutline small;
    const int side = (2 * corner + 1) * ratio;
    small.corner = corner * ratio;
    small.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    small.image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image's pixels are read back.
        QPainter drawing(&small.image);
        drawing.setRenderHint(QPainter::Antialiasing);
        drawing.scale(ratio, ratio);
        const qreal half = width / 2;
        drawing.setPen(QPen(outline, width));
        drawing.drawRoundedRect(QRectF(0, 0, 2 * corner + 1, 2 * corner + 1)
                                    .adjusted(half, half, -half, -half),
                                radius, radius);
    }
    const int middle = small.corner;
    const std::array<QPoint, 4> starts{QPoint(middle, 0), QPoint(middle, side - 1),
                                       QPoint(0, middle), QPoint(side - 1, middle)};
    const std::array<QPoint, 4> steps{QPoint(0, 1), QPoint(0, -1), QPoint(1, 0), QPoint(-1, 0)};
    for (std::size_t run = 0; run < 4; ++run) {
        // Each start shares a row or column with the middle, so the walk must reach it even if no
        // transparent pixel comes first. A 1.5 px pen at ratio 1 yields two colours, one fully
        // covered and one about half covered, and the third pixel ends the run.
        for (QPoint at = starts[run]; at != QPoint(middle, middle); at += steps[run]) {
            const QRgb pixel = small.image.pixel(at);
            if (qAlpha(pixel) == 0)
                break;
            // The image holds premultiplied pixels while QColor expects plain ones; without the
            // conversion, half-covered edge pixels would come out too dark.
            small.runs[run].append(QColor::fromRgba(qUnpremultiply(pixel)));
        }
    }
    return small;
}

// The outline of the frame put together from the small one: its four corners copied, its
// straight runs filled a line of pixels at a time. The rasterizer's work grows with a path's
// length: this is a fraction of stroking the whole frame. The small outline is drawn once
// per look and kept; a fractional pixel ratio strokes the frame itself.
void paintOutline(QPainter &painter, const QRect &box, qreal radius, qreal width,
                  const QColor &outline)
{
    // The corner square must hold the whole arc with its stroke. Radius 12 and width 1.5 give 14,
    // so a box of 29 px or less in either direction has no straight run left to fill and is
    // stroked directly.
    const int corner = qCeil(radius + width);
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int ratio = qRound(deviceRatio);
    if (box.width() <= 2 * corner + 1 || box.height() <= 2 * corner + 1 || ratio < 1 ||
        !qFuzzyCompare(deviceRatio, qreal(ratio))) {
        const qreal half = width / 2;
        painter.setPen(QPen(outline, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(box).adjusted(half, half, -half, -half), radius, radius);
        return;
    }
    // Shared by all fields and holds up to 32 outlines. The cache owns what is inserted and drops
    // the least recently used; an entry costs 1, so the one just inserted survives and the pointer
    // stays valid through this call. The key leaves out corner because radius and width determine
    // it.
    static QCache<QString, SmallOutline> outlines(32);
    const QString key = QStringLiteral("%1:%2:%3:%4")
                            .arg(radius)
                            .arg(width)
                            .arg(outline.rgba(), 0, 16)
                            .arg(ratio);
    SmallOutline *small = outlines.object(key);
    if (!small) {
        small = new SmallOutline(drawSmallOutline(corner, ratio, radius, width, outline));
        outlines.insert(key, small);
    }
    painter.save();
    // After scaling by 1/ratio one unit is one device pixel, and the box is multiplied by ratio to
    // match: 240 px at ratio 2 becomes 480. Antialiasing is off so that the one-pixel fills stay
    // crisp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (ratio != 1)
        painter.scale(1.0 / ratio, 1.0 / ratio);
    const int c = small->corner;
    const int side = small->image.width();
    const int x = box.left() * ratio;
    const int y = box.top() * ratio;
    const int w = box.width() * ratio;
    const int h = box.height() * ratio;
    painter.drawImage(QPoint(x, y), small->image, QRect(0, 0, c, c));
    painter.drawImage(QPoint(x + w - c, y), small->image, QRect(side - c, 0, c, c));
    painter.drawImage(QPoint(x, y + h - c), small->image, QRect(0, side - c, c, c));
    painter.drawImage(QPoint(x + w - c, y + h - c), small->image, QRect(side - c, side - c, c, c));
    // The order of the runs must match starts in drawSmallOutline. Index 0 is the outermost pixel,
    // so the bottom and right runs count back from the far edge.
    const QList<QColor> &top = small->runs[0];
    const QList<QColor> &bottom = small->runs[1];
    const QList<QColor> &left = small->runs[2];
    const QList<QColor> &right = small->runs[3];
    for (int row = 0; row < top.size(); ++row)
        painter.fillRect(x + c, y + row, w - 2 * c, 1, top[row]);
    for (int row = 0; row < bottom.size(); ++row)
        painter.fillRect(x + c, y + h - 1 - row, w - 2 * c, 1, bottom[row]);
    for (int column = 0; column < left.size(); ++column)
        painter.fillRect(x + column, y + c, 1, h - 2 * c, left[column]);
    for (int column = 0; column < right.size(); ++column)
        painter.fillRect(x + w - 1 - column, y + c, 1, h - 2 * c, right[column]);
    painter.restore();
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
        // These hints only steer an on-screen keyboard; refusing other characters as they are
        // typed is the job of the digitsOnly validator.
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
        // textEdited reports the user's edits only, so setText() does not reach onChanged here.
        // The multi-line editor's textChanged fires for both.
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString &text) {
            if (m_args.onChanged)
                m_args.onChanged(text);
        });
    } else {
        m_multi = new QPlainTextEdit(this);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            // A growing field takes its height from the number of typed lines, so the layout has
            // to ask again after each change.
            if (m_args.grows)
                updateGeometry();
            if (m_args.onChanged)
                m_args.onChanged(m_multi->toPlainText());
        });
    }
    // From here on an editor exists, which editor(), showHint() and nameEditor() all rely on. The
    // event filter lets the form notice the editor's focus changes.
    editor()->setEnabled(m_args.enabled);
    editor()->installEventFilter(this);
    showHint(m_args, m_line, m_multi);
    nameEditor();
    // A field made before it is placed takes its look from the theme it finds when it is
    // first sized (see resizeEvent), not from none.
    if (parent)
        restyleEditor();
}

// The label reaches further than its own text: it can suppress an equal hint, it names the editor
// for assistive tools, and its wrapped height moves the editor and changes the field's height.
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


// The first non-empty text wins: label, then hint, then accessibleName. The hint counts even where
// showHint() hides it.
void CusTextForm::nameEditor()
{
    const QString &name = !m_args.label.isEmpty()  ? m_args.label
                          : !m_args.hint.isEmpty() ? m_args.hint
                                                   : m_args.accessibleName;
    editor()->setAccessibleName(name);
}

// Decides which editor the constructor makes and is asked again when heights are computed, so
// keyboardType and maxLines must not change afterwards. With maxLines unset, every keyboard type
// but multiline gives a single line.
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

// No result and an empty message both mean valid, and a form without a validator is always valid.
// The stored message adds the error line to the height; layoutEditor() fits the editor to the
// current size at once, before any resize by the layout above.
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

// Works out what the editor and the paint code show, measuring each colour against what lies
// behind it: label, text and hint against the field, outline and error message against the ground
// outside.
CusTextForm::Colors CusTextForm::colors(const VornaTheme &theme, const QColor &accent,
                                        const QColor &text, bool enabled, bool error,
                                        std::optional<QColor> ground)
{
    // On the surfaces, or on the ground given.
    const auto onGround = [&](const QColor &color, double ratio) {
        return ground ? readableOn(color, *ground, ratio) : KitInk::onSurfaces(theme, color, ratio);
    };
    // Disabled is tested before error, so a disabled field with an error keeps the pale fill,
    // though its outline and label still take the danger colour.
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
        // Replacing fill with the adjusted field keeps the painted colour equal to the one the
        // remaining contrasts are measured against.
        field = readableOn(field, ink, theme.textContrast);
        fill = field;
    }
    // Adjusted for the ground first and for the field last, as the label is painted on the field.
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
    // Done last, so that accent and danger outlines fade alike.
    if (!enabled)
        colors.outline = withOpacity(colors.outline, 0.5);
    return colors;
}

// A field marked invalid gets the error colours without a message; errorHeight() and the message
// in paintEvent look at m_error alone.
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

// The room for wrapping is the same width that labelRect() gives the painted label, so the two
// must change together. Two lines of 16 px give 32 + 2 = 34. The lower bound of 1 keeps the room
// positive in a very narrow widget.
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

// Always one line, since paintEvent elides a longer message instead of wrapping it; the height
// therefore does not depend on the width.
int CusTextForm::errorHeight() const
{
    if (m_error.isEmpty())
        return 0;
    return qCeil(mdRegular(QColor()).lineHeight(textScale())) + 4;
}

// The label lies inside the frame, but the error line lies below it, so the frame is what remains
// above that line.
QRect CusTextForm::frameRect() const
{
    return QRect(0, 0, width(), height() - errorHeight());
}

int CusTextForm::prefixWidth() const
{
    if (m_args.prefixIcon.isEmpty())
        return st::textForm.padding;
    const QFontMetrics metrics(fontOf(mdRegular(QColor())));
    // The extra 16 px leave 8 on each side of the centred prefix: one 50 px wide asks for 66, and
    // gets the slot width if that is larger.
    return qMax(st::textForm.slot, metrics.horizontalAdvance(m_args.prefixIcon) + 16);
}

QRect CusTextForm::suffixRect() const
{
    if (m_args.suffix.isEmpty())
        return {};
    const QRect frame = frameRect();
    // QRect::right() is the last pixel inside, hence the + 1: in a frame 240 wide it is 239, and a
    // slot of 40 starts at 200 and ends flush with the edge.
    return QRect(frame.right() - st::textForm.slot + 1,
                 frame.top() + (frame.height() - st::textForm.slot) / 2, st::textForm.slot,
                 st::textForm.slot);
}

int CusTextForm::heightOfFrame(int label) const
{
    const int lineHeight = qCeil(mdRegular(QColor()).lineHeight(textScale()));
    int lines = isSingleLine() ? 1 : m_args.maxLines.value_or(3);
    if (m_multi && m_args.grows) {
        // For a QPlainTextEdit the document layout reports its height in lines, not pixels. With
        // maxLines at 5, two typed lines give 2 and nine give 5, while an empty field keeps 1.
        const int typed = qCeil(m_multi->document()->documentLayout()->documentSize().height());
        lines = qBound(1, typed, lines);
    }
    const int frame = label + lines * lineHeight + 2 * st::textForm.padding;
    return isSingleLine() ? qMax(56, frame) : frame;
}

// The label is the only part that wraps into the height, so without one the width makes no
// difference.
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

// Changes colours only, so a repaint is enough and the layout is left alone.
void CusTextForm::setMarkedInvalid(bool invalid)
{
    if (invalid == m_markedInvalid)
        return;
    m_markedInvalid = invalid;
    update();
}

// The editor draws the typed text and this widget draws prefix and suffix, so both need
// refreshing. An empty optional returns to the default in textColor().
void CusTextForm::setTextColor(std::optional<ColorRole> color)
{
    if (color == m_args.textColor)
        return;
    m_args.textColor = color;
    restyleEditor();
    update();
}

// This is the wanted colour, not the final one: colors() adjusts it with readableOn against the
// field, so white need not stay white on a light field.
QColor CusTextForm::textColor() const
{
    return m_args.textColor ? resolveColor(*m_args.textColor, theme()) : VornaColors::white;
}

void CusTextForm::restyleEditor()
{
    // The this-> is needed because the local variable hides the method of the same name.
    const Colors colors = this->colors();
    EditorLook look{.text = colors.text,
                    .hint = colors.hint,
                    .highlight = withOpacity(accentColor(), 0.4),
                    .font = fontOf(mdRegular(colors.text))};
    // resizeEvent comes through here each time, and this test spares the editor a new palette and
    // font when nothing has changed.
    if (look == m_editorLook)
        return;
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Text, look.text);
    // The hint reads lighter than typed text.
    palette.setColor(QPalette::PlaceholderText, look.hint);
    // A transparent base lets the fill painted by the form show through. The multi-line editor
    // draws on its viewport, a widget of its own, which is why that is switched off separately
    // below.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Highlight, look.highlight);
    palette.setColor(QPalette::HighlightedText, look.text);
    editor()->setPalette(palette);
    editor()->setFont(look.font);
    m_editorLook = std::move(look);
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
        // Centres the line in the space under the label and lifts it 2 px when there is one: frame
        // 60, label 18 and editor 24 give 18 + 9 - 2 = 25. The top is set before the height
        // because setTop() keeps the bottom edge and so would alter a height already set.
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

// A new text scale changes the label and line heights, so the editor is placed again as well as
// restyled.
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

// The outline belongs to this widget, so a focus change in the editor would not repaint it
// otherwise. The event is only observed and goes on to the base class.
bool CusTextForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return KitWidget::eventFilter(watched, event);
}

void CusTextForm::mouseReleaseEvent(QMouseEvent *event)
{
    // Without a callback a tap on the suffix focuses the editor like any other spot. Without a
    // suffix the rectangle is null and contains no point.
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
    // The fill ends on the centre line of the stroke, so none of it shows outside the outline.
    // paintOutline() does its own inset and therefore gets the full frame.
    const QRectF frame = QRectF(frameRect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QPainterPath shape;
    shape.addRoundedRect(frame, st::textForm.radius, st::textForm.radius);
    painter.fillPath(shape, colors.fill);
    paintOutline(painter, frameRect(), st::textForm.radius, width, outline);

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
        // The font must be set before the text is elided, because painter.fontMetrics() measures
        // with the painter's current font.
        painter.setFont(fontOf(style));
        painter.setPen(style.color);
        const QRect box(st::textForm.padding, fr.bottom() + 2,
                        this->width() - 2 * st::textForm.padding, errorHeight() - 2);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_error, Qt::ElideRight, box.width()));
    }
}

}  // namespace vorna
