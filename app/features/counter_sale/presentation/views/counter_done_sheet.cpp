/*
 * Fills a sheet body from top to bottom with a success title, an amount and lines, in the order
 * the caller adds them. Each text is made by add, which also records it in m_texts, so lines()
 * returns the title and the amount along with the plain lines. DoneMark draws the check mark
 * beside the title and resizes itself when the appearance changes.
 */
#include "counter_done_sheet.h"

#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <QHBoxLayout>
#include <QtMath>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {
namespace {

TextStyle doneTitleStyle(const VornaTheme &theme)
{
    return lgSemibold(theme.textPrimary);
}

// The success mark beside the title, in the theme's success green, as tall as the title's
// first line at the text scale in force.
class DoneMark final : public KitWidget
{
public:
    explicit DoneMark(QWidget *parent) : KitWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The base constructor cannot reach this class's appearanceChanged, so the first size is
        // set here.
        fitToTitle();
    }

protected:
    void appearanceChanged() override
    {
        KitWidget::appearanceChanged();
        fitToTitle();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintVornaIcon(painter, rect(), VornaIcon{QStringLiteral("check_circle")}, width(),
                       successColor(this));
    }

private:
    void fitToTitle()
    {
        // Rounded up to whole pixels: a line height of 25.2 gives a square of 26.
        const int side = qCeil(doneTitleStyle(theme()).lineHeight(textScale()));
        setFixedSize(side, side);
    }
};

}  // namespace

CounterDoneSheet::CounterDoneSheet(QWidget *parent)
    : VornaSheetBody(
          {.spacing = Spacing::s8, .actionsGap = 2 * Spacing::s8, .actionsSpacing = Spacing::s8},
          parent)
{
}

void CounterDoneSheet::addTitle(const QString &title)
{
    auto *heading = new QWidget(this);
    auto *row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, Spacing::s4);
    row->setSpacing(Spacing::s12);
    // Top alignment keeps the mark beside the first line when the title wraps.
    row->addWidget(new DoneMark(heading), 0, Qt::AlignTop);
    row->addWidget(add(title, doneTitleStyle, heading), 1);
    column()->addWidget(heading);
}

QStringList CounterDoneSheet::lines() const
{
    QStringList texts;
    for (const KitText *text : m_texts)
        texts << text->text();
    return texts;
}

void CounterDoneSheet::addAmount(const QString &text)
{
    add(text,
        [](const VornaTheme &theme) { return withTabularNums(xl_1Semibold(theme.textPrimary)); });
    // The figure stands apart from the lines under it.
    column()->addSpacing(Spacing::s4);
}

void CounterDoneSheet::addLine(const QString &text, Style style)
{
    if (!style)
        style = [](const VornaTheme &theme) { return mdRegular(theme.textPrimary); };
    add(text, std::move(style));
}

KitText *CounterDoneSheet::add(const QString &text, Style style, QWidget *into)
{
    auto *line = new KitText({.text = text, .style = std::move(style)}, into);
    m_texts << line;
    // A text made for another parent is placed by the caller, as addTitle does in its own row; the
    // rest go straight into the column.
    if (!into)
        column()->addWidget(line);
    return line;
}

}  // namespace vorna
