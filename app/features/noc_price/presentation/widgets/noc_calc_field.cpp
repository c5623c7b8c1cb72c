/*
 * Builds a labelled numeric input and the round-cornered plus or minus button that can stand
 * beside it. The editor is a frameless, transparent line, and the field around it paints the box,
 * so the editor's focus changes have to be passed on as repaints. User typing goes through edited,
 * which cuts the text with kept before the caller's callback runs; fill skips that path. Colours,
 * font and height are set in the constructor and again on each show or appearance change.
 */
#include "noc_calc_field.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "features/noc_price/api/noc_cards.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kNocFieldRadius = 10;
constexpr qreal kNocFieldOutline = 1.5;
constexpr int kNocFieldPad = 10;
constexpr qreal kNocStepRadius = 10;
constexpr qreal kNocStepIcon = 18;

}  // namespace

// Matches from the start and returns the longest prefix that fits, so a bad character drops all
// that follows it. With decimals "12.345" gives "12.34", "12." stays as it is so that typing can
// go on, and "12a3" gives "12". Without decimals "12.5" gives "12". Text with no fitting start
// gives an empty string.
QString NocCalcField::kept(const QString &text, bool decimals)
{
    // Nine whole digits at most, so that no figure grows past what a double shows exactly.
    static const QRegularExpression withDecimals(QStringLiteral("^\\d{0,9}(?:\\.\\d{0,2})?"));
    static const QRegularExpression wholeOnly(QStringLiteral("^\\d{0,9}"));
    return (decimals ? withDecimals : wholeOnly).match(text).captured(0);
}

// The label is made from m_args, not from the moved-from args, which relies on m_args being
// declared first in the class.
NocCalcField::NocCalcField(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_label(makeNocSectionLabel(m_args.label))
    , m_editor(new QLineEdit)
    , m_line(new QHBoxLayout)
{
    // The label gives up its own accessible name because readTextKeys puts the same text on the
    // editor.
    m_label->setAccessibleName(QString());
    if (auto *label = qobject_cast<KitWidget *>(m_label))
        label->setAccessiblePart(true);
    m_editor->setFrame(false);
    m_editor->setReadOnly(m_args.readOnly);
    m_editor->setInputMethodHints(m_args.decimals ? Qt::ImhFormattedNumbersOnly
                                                  : Qt::ImhDigitsOnly);
    m_editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The outline belongs to this widget, not to the editor, so without the filter a focus change
    // would not redraw it.
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textEdited, this, &NocCalcField::edited);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    column->addWidget(m_label);
    m_line->setContentsMargins(kNocFieldPad, 4, 4, 4);
    m_line->setSpacing(Spacing::s4);
    // The stretch gives the editor all spare width and keeps widgets added later through line() at
    // the end.
    m_line->addWidget(m_editor, 1);
    column->addLayout(m_line);
    appearanceChanged();
}

void NocCalcField::readTextKeys()
{
    m_editor->setAccessibleName(m_args.label.read(this).value_or(QString()));
}

void NocCalcField::showEvent(QShowEvent *event)
{
    // The theme in force where the field is placed, which the constructor could not see.
    appearanceChanged();
    KitWidget::showEvent(event);
}

void NocCalcField::appearanceChanged()
{
    const VornaTheme &colors = theme();
    // Has to be the same colour paintEvent fills the box with, since both text colours are picked
    // for contrast against it.
    const QColor ground = m_args.shaded ? colors.surfaceMuted : colors.surface;
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, readableOn(colors.textPrimary, ground, colors.textContrast));
    palette.setColor(QPalette::PlaceholderText,
                     readableOn(colors.textMuted, ground, colors.textContrast));
    m_editor->setPalette(palette);
    m_editor->setFont(fontOf(mdSemibold(colors.textPrimary)));
    m_editor->setMinimumHeight(qRound(36 * textScale()));
    update();
}

void NocCalcField::fill(const QString &text)
{
    m_editor->setText(text);
}

// Runs on textEdited, which setText does not emit, so the correction below cannot call this method
// again.
void NocCalcField::edited(const QString &text)
{
    const QString keep = kept(text, m_args.decimals);
    if (keep != text) {
        // Read before setText, which moves the cursor to the end. Typing 9 after the third digit
        // of "123456789" gives "1239456789"; it is cut to "123945678" and the cursor stays at 4.
        const int cursor = std::min(m_editor->cursorPosition(), int(keep.size()));
        m_editor->setText(keep);
        m_editor->setCursorPosition(cursor);
    }
    if (m_onEdited)
        m_onEdited();
}

bool NocCalcField::eventFilter(QObject *watched, QEvent *event)
{
    // update only schedules a paint, and the event still goes on to the editor.
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return KitWidget::eventFilter(watched, event);
}

// The line's rectangle, inner margins included, drawn in by half the outline so that the stroke is
// not clipped: 200 by 44 becomes 198.5 by 42.5.
QRectF NocCalcField::box() const
{
    const QRect line = m_line->geometry();
    return QRectF(line).adjusted(kNocFieldOutline / 2, kNocFieldOutline / 2,
                                 -kNocFieldOutline / 2, -kNocFieldOutline / 2);
}

void NocCalcField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const bool focused = m_editor->hasFocus();
    painter.setBrush(m_args.shaded ? colors.surfaceMuted : colors.surface);
    // Focus is tested first, so a shaded field, which otherwise has no outline, still shows the
    // accent edge while focused.
    if (focused)
        painter.setPen(QPen(PageInk::onCard(colors).accentEdge, kNocFieldOutline));
    else if (m_args.shaded)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(PageInk::onCard(colors).borderEdge, kNocFieldOutline));
    painter.drawRoundedRect(box(), kNocFieldRadius, kNocFieldRadius);
}

NocStepButton::NocStepButton(bool plus, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_plus(plus)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void NocStepButton::readTextKeys()
{
    // Read again once placed under the localizations.
    if (!AppLocalizations::of(this))
        return;
    // The button shows only an icon, so this name serves both the tooltip and screen readers.
    const QString name = m_plus ? l10n::increaseQuantity(this) : l10n::decreaseQuantity(this);
    setToolTip(name);
    setAccessibleName(name);
}

void NocStepButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QColor ground = m_plus ? colors.primary : colors.surfaceMuted;
    // Half a pixel on each side keeps the one pixel border inside the widget, so a 36 pixel button
    // draws a 35 pixel box.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_plus ? Qt::NoPen : QPen(PageInk::onCard(colors).borderEdge, 1));
    painter.setBrush(ground);
    painter.drawRoundedRect(box, kNocStepRadius, kNocStepRadius);
    const QColor icon = m_plus ? readableOn(VornaColors::white, ground, colors.markContrast)
                               : readableOn(colors.textPrimary, ground, colors.markContrast);
    paintVornaIcon(painter, box, VornaIcon{m_plus ? QStringLiteral("add") : QStringLiteral("remove")},
                   kNocStepIcon, icon);
    paintFocusRing(painter, box, kNocStepRadius);
}

}  // namespace vorna
