#include "layout_check.h"

#include "core/text/wrapped_lines.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWidget>
#include <QtMath>

namespace vorna::render {

namespace {

QString nameOf(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        name += QStringLiteral(" \"%1\"").arg(label->text().left(40));
    else if (const auto *text = qobject_cast<const KitText *>(widget))
        name += QStringLiteral(" \"%1\"").arg(text->text().left(40));
    else if (!widget->objectName().isEmpty())
        name += u' ' + widget->objectName();
    return name;
}

bool holds(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (const QLayout *inner = item->layout(); inner && holds(inner, widget))
            return true;
    }
    return false;
}

// Placed by its parent's layout, or by a layout inside it.
bool managedByLayout(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && holds(parent->layout(), widget);
}

// The lines of a plain-text label as it draws them: in its font, inside its contents and
// margin, word-wrapped or on one line, the block and each line placed by its alignment.
ShapedText shapedLabel(const QLabel *label)
{
    QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    if (label->indent() > 0)
        area.setLeft(area.left() + label->indent());
    QString text = label->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->wordWrap() ? area.width() : 1e6);
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    const Qt::Alignment align = label->alignment();
    qreal top = area.top();
    if (align & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (align & Qt::AlignBottom)
        top += area.height() - height;
    ShapedText shown{.text = text};
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = area.left();
        if (align & Qt::AlignHCenter)
            left += (area.width() - line.naturalTextWidth()) / 2;
        else if (align & Qt::AlignRight)
            left += area.width() - line.naturalTextWidth();
        std::vector<ShapedLine> one = shapedLines(layout, {left, top}, i + 1);
        shown.lines.push_back(one.back());
    }
    return shown;
}

// Ink of a text's glyphs (the marks above Devanagari letters included) beyond the box it is
// drawn in is cut off, unless the text ends its lines with an ellipsis.
void checkShapedInBox(const QString &name, const ShapedText &shown, const QRect &box,
                      QStringList &problems)
{
    QRectF ink;
    for (const ShapedLine &line : shown.lines)
        ink |= line.ink;
    if (ink.isEmpty())
        return;
    constexpr qreal kSlack = 1;
    const bool wide = ink.left() < box.left() - kSlack || ink.right() > box.right() + 1 + kSlack;
    const bool tall = ink.top() < box.top() - kSlack || ink.bottom() > box.bottom() + 1 + kSlack;
    if (wide || tall)
        problems << name + QStringLiteral(": shaped lines (%1, %2 to %3, %4) reach outside its "
                                          "%5x%6 box")
                               .arg(qFloor(ink.left()))
                               .arg(qFloor(ink.top()))
                               .arg(qCeil(ink.right()))
                               .arg(qCeil(ink.bottom()))
                               .arg(box.width())
                               .arg(box.height());
}

// Tokens that read wrong when a line ends inside them.
struct TokenKind
{
    const char *name;
    QRegularExpression pattern;
};

const std::vector<TokenKind> &tokenKinds()
{
    static const std::vector<TokenKind> kinds = {
        {"an order number", QRegularExpression(QStringLiteral(R"([A-Z]{2,}-[0-9]+(?:-[0-9]+)+)"))},
        {"a phone number",
         QRegularExpression(QStringLiteral(R"((?:\+977[\s\x{00A0}-]?)?[0-9०-९]{7,})"))},
        {"an amount with its currency",
         QRegularExpression(
             QStringLiteral(R"((?<![\p{L}\p{M}])(?:Rs|रु)\.?[\s\x{00A0}]*-?[0-9०-९][0-9०-९,.]*)"))},
    };
    return kinds;
}

// The kind of token of text that range [start, end) cuts: one that starts or ends inside it
// without lying whole in it, or that it holds and shown (its drawn text) lacks.
QString cutToken(const QString &text, int start, int end, const QString *shown)
{
    for (const TokenKind &kind : tokenKinds()) {
        for (auto it = kind.pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const int from = int(match.capturedStart());
            const int to = int(match.capturedEnd());
            const bool split = (from < start && start < to) || (from < end && end < to);
            const bool dropped =
                shown && from < end && to > start && !shown->contains(match.captured());
            if (split || dropped)
                return QString::fromLatin1(kind.name);
        }
    }
    return {};
}

// A line that ends inside a word or a token, and a token cut with an ellipsis (a word may be).
void checkLineBreaks(const QString &name, const ShapedText &shown, QStringList &problems)
{
    const QString &text = shown.text;
    for (const ShapedLine &line : shown.lines) {
        if (line.shown.isEmpty())
            continue;
        QString drawn = line.shown;
        drawn.replace(QChar::Nbsp, u' ');
        QString whole = text;
        whole.replace(QChar::Nbsp, u' ');
        if (const QString kind = cutToken(whole, line.start, line.start + line.length, &drawn);
            !kind.isEmpty())
            problems << name + QStringLiteral(": %1 cut with an ellipsis (\"%2\")")
                                   .arg(kind, line.shown);
    }
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (size_t i = 1; i < shown.lines.size(); ++i) {
        const int at = shown.lines[i].start;
        if (at <= 0 || at >= text.size() || text.at(at - 1) == QChar::LineSeparator)
            continue;
        const ShapedLine &before = shown.lines[i - 1];
        const QString ends = text.mid(before.start, before.length).trimmed().right(12) +
                             QStringLiteral(" / ") + text.mid(at, shown.lines[i].length).left(12);
        QString broken = cutToken(text, at, at, nullptr);
        // After a space a line breaks between words, whatever the finder makes of what follows.
        const QChar last = text.at(at - 1);
        breaks.setPosition(at);
        if (broken.isEmpty() && !breaks.isAtBoundary() && !(last.isSpace() && last != QChar::Nbsp))
            broken = QStringLiteral("a word");
        if (!broken.isEmpty())
            problems << name +
                            QStringLiteral(": %1 broken across lines (\"%2\")").arg(broken, ends);
    }
}

void checkShaped(const QString &name, const ShapedText &shown, const QRect &box,
                 QStringList &problems)
{
    checkShapedInBox(name, shown, box, problems);
    checkLineBreaks(name, shown, problems);
}

void checkLabel(const QLabel *label, QStringList &problems)
{
    // Server text must never be read as markup.
    if (label->textFormat() != Qt::PlainText)
        problems << nameOf(label) + QStringLiteral(": not plain text");
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    const QRect area = label->contentsRect();
    const QFontMetrics metrics(label->font());
    checkShaped(nameOf(label), shapedLabel(label), label->rect(), problems);
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            problems << nameOf(label) + QStringLiteral(": wrapped text taller than the label");
    } else {
        const QRect text = metrics.boundingRect(area, int(label->alignment()), label->text());
        if (text.width() > area.width() + 1 || text.height() > area.height() + 1)
            problems << nameOf(label) + QStringLiteral(": text wider or taller than the label");
    }
}

void checkSize(const QWidget *widget, QStringList &problems)
{
    // The minimum of a widget whose height follows its width is taken at its narrowest;
    // at the width it has, only heightForWidth tells what it needs.
    const QSize minimum = widget->minimumSizeHint();
    const bool followsWidth = widget->hasHeightForWidth();
    const int neededHeight = followsWidth ? widget->heightForWidth(widget->width())
                                          : (minimum.isValid() ? minimum.height() : 0);
    const int neededWidth = minimum.isValid() ? minimum.width() : 0;
    if (widget->width() < neededWidth - 1 || widget->height() < neededHeight - 1)
        problems << nameOf(widget) + QStringLiteral(": %1x%2 is below the %3x%4 it needs")
                                         .arg(widget->width())
                                         .arg(widget->height())
                                         .arg(neededWidth)
                                         .arg(neededHeight);
}

void checkSiblings(const QWidget *parent, QStringList &problems)
{
    QList<const QWidget *> placed;
    for (const QObject *object : parent->children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (child && child->isVisible() && managedByLayout(child))
            placed << child;
    }
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            if (placed[i]->geometry().intersects(placed[j]->geometry()))
                problems << nameOf(placed[i]) + QStringLiteral(" overlaps ") + nameOf(placed[j]);
        }
    }
}

// Typed text that reads like the field's hint looks as if nothing were typed.
void checkTypedText(const QWidget *editor, bool typed, QStringList &problems)
{
    constexpr double kTypedAgainstHint = 1.5;
    const QPalette &palette = editor->palette();
    if (typed && contrastRatio(palette.color(QPalette::Text),
                               palette.color(QPalette::PlaceholderText)) < kTypedAgainstHint)
        problems << nameOf(editor) + QStringLiteral(": typed text in the hint's colour");
}

bool isButton(const QWidget *widget)
{
    return qobject_cast<const CusButton *>(widget) || qobject_cast<const KitPressable *>(widget) ||
           qobject_cast<const QAbstractButton *>(widget);
}

QRect inWindow(const QWidget *widget)
{
    return {widget->mapTo(widget->window(), QPoint()), widget->size()};
}

// Whether all of widget shows: inside every widget around it up to its window.
bool wholeInWindow(const QWidget *widget)
{
    const QRect whole = inWindow(widget);
    for (const QWidget *around = widget->parentWidget(); around; around = around->parentWidget()) {
        if (!inWindow(around).contains(whole))
            return false;
        if (around->isWindow())
            break;
    }
    return true;
}

// Whether widget is the viewport of a strip its user scrolls sideways (a row of chips, a
// wide grid): a scroll area with a horizontal bar that does not scroll up and down as well,
// as a page's own scroll area does.
bool scrollsSideways(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    if (!area || area->viewport() != widget ||
        area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return false;
    return area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
           area->verticalScrollBar()->maximum() == 0;
}

// A child placed without a layout (a scroll area's content, a widget given its geometry) is
// cut where it runs past the left or right edge of the parent that clips it, unless that
// parent scrolls sideways: a page wider than its window loses its right edge unseen. A layer
// the mouse goes through (a figure's overflow) only paints around what it lies over.
void checkWithinWidth(const QWidget *widget, QStringList &problems)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent || widget->isWindow() || managedByLayout(widget) || scrollsSideways(parent) ||
        widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return;
    const QRect placed = widget->geometry();
    if (placed.left() >= 0 && placed.right() < parent->width())
        return;
    problems << nameOf(widget) +
                    QStringLiteral(": wider than what clips it, cut with no sideways scroll (%1 "
                                   "wide at %2 in the %3 wide %4)")
                        .arg(placed.width())
                        .arg(placed.left())
                        .arg(parent->width())
                        .arg(nameOf(parent));
}

// A sheet's actions are where its user can press them: every button of its actions footer,
// or of the whole sheet when it has none, lies whole inside the window.
void checkSheetActions(const VornaSheet *sheet, QStringList &problems)
{
    QList<const QWidget *> areas;
    for (const VornaSheetBody *body : sheet->findChildren<const VornaSheetBody *>()) {
        if (body->actionsArea() && body->isVisible())
            areas << body->actionsArea();
    }
    // Without a footer, the sheet's buttons that act are its actions: its pressable rows are
    // a list that scrolls, and a button without an action shows a value.
    const bool wholeSheet = areas.isEmpty();
    if (wholeSheet)
        areas << sheet;
    for (const QWidget *area : areas) {
        for (const QWidget *button : area->findChildren<const QWidget *>()) {
            const auto *cus = qobject_cast<const CusButton *>(button);
            const bool action = wholeSheet ? (cus && cus->hasAction()) ||
                                                 qobject_cast<const QAbstractButton *>(button)
                                           : isButton(button);
            if (!action || !button->isVisible() || wholeInWindow(button))
                continue;
            const QString label = cus ? cus->args().label : button->accessibleName();
            problems << nameOf(button) +
                            QStringLiteral(" \"%1\": a sheet's action lies outside the window")
                                .arg(label);
        }
    }
}

void check(const QWidget *widget, QStringList &problems)
{
    if (!widget->isVisible())
        return;
    if (const QWidget *parent = widget->parentWidget(); parent && managedByLayout(widget)) {
        if (!parent->rect().contains(widget->geometry()))
            problems << nameOf(widget) + QStringLiteral(" reaches outside ") + nameOf(parent);
        checkSize(widget, problems);
    }
    checkWithinWidth(widget, problems);
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        checkLabel(label, problems);
    if (const auto *text = qobject_cast<const KitText *>(widget); text && !text->text().isEmpty())
        checkShaped(nameOf(text), text->shaped(), text->rect(), problems);
    if (const auto *line = qobject_cast<const QLineEdit *>(widget); line && !line->isReadOnly())
        checkTypedText(line, !line->text().isEmpty(), problems);
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget);
        text && !text->isReadOnly())
        checkTypedText(text, !text->toPlainText().isEmpty(), problems);
    if (const auto *button = qobject_cast<const CusButton *>(widget);
        button && !button->labelFits())
        problems << nameOf(button) +
                        QStringLiteral(" \"%1\": label cut short").arg(button->args().label);
    // An icon drawn with a text face shows letters or a box where the icon belongs.
    if (const auto *card = qobject_cast<const VornaStateCard *>(widget);
        card && !vornaIconResolves(card->shownIcon()))
        problems << nameOf(card) + QStringLiteral(": icon \"%1\" is not drawn from an icon font")
                                       .arg(card->shownIcon().name);
    if (const auto *sheet = qobject_cast<const VornaSheet *>(widget); sheet && !sheet->isClosed())
        checkSheetActions(sheet, problems);
    checkSiblings(widget, problems);
    for (const QObject *object : widget->children()) {
        if (const auto *child = qobject_cast<const QWidget *>(object))
            check(child, problems);
    }
}

}  // namespace

QStringList layoutProblems(const QWidget *root)
{
    QStringList problems;
    if (root)
        check(root, problems);
    return problems;
}

}  // namespace vorna::render
