#pragma once

#include "core/text/wrapped_lines.h"
#include "height_follows_width.h"
#include "kit_widget.h"
#include "l10n/text_key.h"

#include <QFont>

#include <functional>

class QTextLayout;

namespace vorna {

// Wrapped plain text (a line feed starts a new line; lines break between words, a word wider
// than the text ends in an ellipsis) in a named style at the theme in force: the colour follows
// every repaint, lines sit at the style's line height and grow with the text scale.
class KitText final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString text{};
        // The text by its key, read where the widget stands and on every language change;
        // it replaces text once the widget lies under localizations.
        TextKey key{};
        // A function of the theme in force, as a named look (core/text/text_look.h) or a
        // lambda; default: smRegular textPrimary.
        std::function<TextStyle(const VornaTheme &)> style{};
        Qt::Alignment alignment = Qt::AlignLeft;
        qreal letterSpacing = 0;  // extra logical pixels between letters
        // At most this many lines, the last ending in an ellipsis; 0: as many as it needs.
        int maxLines = 0;
        // Struck through, as a finished item reads.
        bool strikeOut = false;
        // A word wider than the text broken anywhere inside it (an address to copy, a link),
        // instead of ending in an ellipsis; lines otherwise break between words.
        bool breakWords = false;
    };

    explicit KitText(Args args, QWidget *parent = nullptr);

    const QString &text() const { return m_args.text; }
    // New text, key, style or spacing.
    void setArgs(Args args);
    // A text that is not read by key (a name, a figure); it replaces the key.
    void setText(const QString &text);
    TextStyle style() const;
    // The width of the text's widest word (the widest run it may not break inside): the
    // least width at which it wraps only between words.
    int wholeWidth() const;
    // The same in another style (the text drawn larger or smaller).
    int wholeWidth(const TextStyle &style) const;
    // The lines as drawn at the widget's size.
    ShapedText shaped() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void readTextKeys() override;

private:
    QFont font() const;
    QFont font(const TextStyle &style) const;
    qreal lineHeight() const;
    int lineCount(int width) const;
    QString laidOutText() const;
    void layOut(QTextLayout &layout) const;
    int shownLineCount(const QTextLayout &layout) const;
    // Whether line index ends in an ellipsis: the last that shows of more, or a word wider
    // than the text.
    bool elides(const QTextLayout &layout, int index) const;
    void layOutElided(const QTextLayout &layout, int index, QTextLayout &elided) const;

    // What the text is set out in: its heights are kept per width for it.
    struct Shown
    {
        QFont font;
        QString text;
        qreal pitch = 0;
        int maxLines = 0;
        bool breakWords = false;

        bool operator==(const Shown &) const = default;
    };

    Args m_args;
    mutable MeasuredByWidth<Shown> m_measured;
};

}  // namespace vorna
