#include "fit_words.h"

#include "core/bloc/appearance_change.h"
#include "core/theme/vorna_theme.h"

#include <QEvent>

#include <algorithm>

namespace vorna {

namespace {

std::function<TextStyle(const VornaTheme &)> argsStyle(const KitText::Args &args)
{
    return args.style ? args.style
                      : [](const VornaTheme &theme) { return smRegular(theme.textPrimary); };
}

// Whether text shows whole at its widget's size: no line of it cut with an ellipsis.
bool showsWhole(const KitText &text)
{
    const ShapedText shaped = text.shaped();
    return std::ranges::all_of(shaped.lines, [](const ShapedLine &line) { return line.shown.isEmpty(); });
}

}  // namespace

void fitWordsToWidth(KitText &text, const KitText::Args &args, int width, qreal least)
{
    // Held by value: the text keeps the scaled style after args are gone.
    const std::function<TextStyle(const VornaTheme &)> styleOf = argsStyle(args);
    const auto drawAt = [&](qreal factor) {
        KitText::Args scaled = args;
        scaled.text = text.text();
        scaled.style = [styleOf, factor](const VornaTheme &theme) {
            TextStyle style = styleOf(theme);
            style.size *= factor;
            return style;
        };
        text.setArgs(std::move(scaled));
    };
    const qreal full = styleOf(VornaTheme{}).size;
    if (text.style().size != full)
        drawAt(1);
    // Fonts come in whole pixel sizes: smaller by steps until the word fits, and the text
    // in its lines where it has a most.
    const auto tooBig = [&] {
        return text.wholeWidth() > width || (args.maxLines > 0 && !showsWhole(text));
    };
    for (qreal factor = 1; tooBig() && factor > least;) {
        factor = std::max(least, factor * std::min(0.95, qreal(width) / text.wholeWidth()));
        drawAt(factor);
    }
}

namespace {

class WordsFitting final : public QObject
{
public:
    WordsFitting(KitText *text, KitText::Args args, qreal least)
        : QObject(text)
        , m_args(std::move(args))
        , m_least(least)
    {
        text->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A new width or a new look (another text scale) fits the words again: the new size
        // of the text's own type changes its height alone.
        auto *text = static_cast<KitText *>(watched);
        const bool restyled = event->type() == appearanceChangeEvent() && m_width >= 0;
        if (!m_fitting && (restyled || (event->type() == QEvent::Resize && text->width() != m_width))) {
            m_width = text->width();
            m_fitting = true;
            fitWordsToWidth(*text, m_args, m_width, m_least);
            m_fitting = false;
        }
        return false;
    }

private:
    KitText::Args m_args;
    qreal m_least;
    int m_width = -1;
    bool m_fitting = false;
};

}  // namespace

void keepWordsFitting(KitText *text, KitText::Args args, qreal least)
{
    new WordsFitting(text, std::move(args), least);
}

bool wordsFitAt(const KitText &text, const KitText::Args &args, int width, qreal factor)
{
    TextStyle style = argsStyle(args)(VornaTheme{});
    style.size *= factor;
    return text.wholeWidth(style) <= width;
}

}  // namespace vorna
