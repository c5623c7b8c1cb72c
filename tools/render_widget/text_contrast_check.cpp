#include "text_contrast_check.h"

#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <cstdlib>

namespace vorna::render {

namespace {

// The colour most pixels of rect show that are not the text's own: the ground a text stands
// on, whether its glyphs are thin or bold and large.
QColor groundOf(const QImage &picture, const QRect &rect, const QColor &ink)
{
    constexpr int kInkDistance = 24;
    const auto nearInk = [&ink](QRgb pixel) {
        return std::abs(qRed(pixel) - ink.red()) + std::abs(qGreen(pixel) - ink.green()) +
                   std::abs(qBlue(pixel) - ink.blue()) <=
               kInkDistance;
    };
    QHash<QRgb, int> counts;
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!nearInk(line[x]))
                ++counts[line[x] | 0xFF000000u];
        }
    }
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    }
    return best < 0 ? ink : QColor::fromRgb(most);
}

// Large text: 24 px and over, or bold from 18.66 px, at the widget's text scale.
bool isLarge(const TextStyle &style, qreal textScale)
{
    const qreal pixels = style.size * textScale;
    return pixels >= 24 || (style.weight >= 700 && pixels >= 18.66);
}

// Whether a widget painted after text (a later sibling of it or of a widget around it, up to
// root) lies over part of it: a bubble, a sheet or its scrim. What it covers is not judged.
bool covered(const QWidget *text, const QRect &box, const QWidget *root)
{
    for (const QWidget *path = text; path && path != root; path = path->parentWidget()) {
        const QWidget *parent = path->parentWidget();
        if (!parent)
            break;
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(path) + 1; i < siblings.size(); ++i) {
            const auto *later = qobject_cast<const QWidget *>(siblings[i]);
            if (later && later->isVisibleTo(root) && !later->isWindow() &&
                QRect(later->mapTo(root, QPoint()), later->size()).intersects(box))
                return true;
        }
    }
    return false;
}

}  // namespace

QStringList textContrastProblems(const QWidget *root, const QImage &picture)
{
    QStringList problems;
    if (!root)
        return problems;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (const KitText *text : root->findChildren<const KitText *>()) {
        if (!text->isVisibleTo(root) || text->text().trimmed().isEmpty())
            continue;
        // The part of the text its parents let show, scrolled-away texts being none.
        const QRect shown = text->visibleRegion().boundingRect();
        if (shown.isEmpty())
            continue;
        const QRect box = shown.translated(text->mapTo(root, QPoint()));
        if (covered(text, box, root))
            continue;
        const TextStyle style = text->style();
        const QColor ground = groundOf(pixels, box, style.color);
        const QColor ink = composeOver(style.color, ground);
        // Large text needs what the theme asks of marks.
        const VornaTheme &theme = VornaTheme::of(text);
        const double needed =
            isLarge(style, text->textScale()) ? theme.markContrast : theme.textContrast;
        // Colours of 8 bits and blends rounded to them fall short of an exact ratio by a few
        // hundredths; what a person sees does not.
        constexpr double kMeasureSlack = 0.05;
        const double reached = contrastRatio(ink, ground);
        if (reached < needed - kMeasureSlack)
            problems << QStringLiteral("KitText \"%1\": %2 on %3 is %4 < %5")
                            .arg(text->text().left(40), ink.name(), ground.name())
                            .arg(reached, 0, 'f', 2)
                            .arg(needed);
    }
    return problems;
}

}  // namespace vorna::render
