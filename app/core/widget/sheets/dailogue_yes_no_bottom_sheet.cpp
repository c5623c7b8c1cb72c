/*
 * Builds a yes-or-no question from its arguments and reports the answer through callbacks. The
 * constructor creates the widgets with the texts given to it, then applyLook() fills in the button
 * labels, colours and text scale, and runs again on showing, reparenting and changes of language
 * or appearance. The badge keeps no look of its own: it asks the sheet for icon and colours
 * whenever it paints. Yes only calls its callback, while no closes the sheet unless a callback
 * takes its place.
 */
#include "dailogue_yes_no_bottom_sheet.h"

#include "core/bloc/appearance_change.h"
#include "core/theme/kit_metrics.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "vorna_sheet.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The drag handle and the icon circle above the title, painted by the sheet.
class YesNoBadge final : public QWidget
{
public:
    explicit YesNoBadge(const DailogueYesNoBottomSheet *sheet)
        : m_sheet(sheet)
    {
        // The handle is 4 high, then come a gap of 18 and the circle; paintEvent() uses the same
        // sums, so both must change together.
        setFixedHeight(4 + 18 + st::yesNoSheet.circle);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal centre = width() / 2.0;
        painter.setBrush(VornaTheme::of(this).divider);
        // In a badge 360 wide the handle spans 160 to 200.
        painter.drawRoundedRect(QRectF(centre - 20, 0, 40, 4), 2, 2);
        const QRectF circle(centre - st::yesNoSheet.circle / 2.0, 4 + 18, st::yesNoSheet.circle,
                            st::yesNoSheet.circle);
        painter.setBrush(m_sheet->circleColor());
        painter.drawEllipse(circle);
        paintVornaIcon(painter, circle, m_sheet->icon(), st::yesNoSheet.icon, m_sheet->iconColor());
    }

private:
    const DailogueYesNoBottomSheet *m_sheet;
};

}  // namespace

DailogueYesNoBottomSheet::DailogueYesNoBottomSheet(Args args, QWidget *parent)
    : VornaSheetBody({.margins = {Spacing::s20, 14, Spacing::s20, 28},
                      .spacing = 0,
                      .actionsGap = 18,
                      .actionsSpacing = Spacing::s10},
                     parent)
    , m_args(std::move(args))
{
    QVBoxLayout *layout = column();
    m_badge = new YesNoBadge(this);
    layout->addWidget(m_badge);
    layout->addSpacing(12);
    m_title = new KitText({.text = m_args.title,
                           .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                           .alignment = Qt::AlignHCenter});
    layout->addWidget(m_title);
    // Without a message neither the gap nor the text is made, and m_message stays null, which
    // applyLook() tests for.
    if (!m_args.message.isEmpty()) {
        layout->addSpacing(6);
        m_message = new KitText({.text = m_args.message,
                                 .style =
                                     [](const VornaTheme &t) {
                                         TextStyle style = smRegular(t.textTertiary);
                                         style.size = 13.5;
                                         style.height = 1.45;
                                         return style;
                                     },
                                 .alignment = Qt::AlignHCenter});
        layout->addWidget(m_message);
    }
    // The callback is looked up when the button is pressed; with none set, pressing yes does
    // nothing and the sheet stays open.
    m_yes = new CusButton({.onPressed = [this] {
        if (m_args.onYes)
            m_args.onYes();
    }});
    actions()->addWidget(m_yes);
    m_no = new CusButton({.onPressed = [this] { answerNo(); }});
    actions()->addWidget(m_no);
    // Comes last, as it writes to the title and both buttons without testing them for null.
    applyLook();
}

void DailogueYesNoBottomSheet::answerNo()
{
    // A given callback replaces the closing, so it has to close the sheet itself if it should go
    // away.
    if (m_args.onNo)
        m_args.onNo();
    else
        VornaSheet::pop(this);
}

VornaIcon DailogueYesNoBottomSheet::icon() const
{
    // An icon given by the caller wins even with danger set, but the circle and icon colours still
    // follow danger.
    if (m_args.icon)
        return *m_args.icon;
    return m_args.danger ? VornaIcon{QStringLiteral("warning_amber")}
                         : VornaIcon{QStringLiteral("help_outline")};
}

QColor DailogueYesNoBottomSheet::circleColor() const
{
    return m_args.danger ? theme().dangerTint : theme().primaryTint;
}

QColor DailogueYesNoBottomSheet::iconColor() const
{
    return m_args.danger ? theme().danger : theme().primaryOnSurface;
}

// Colours, fonts and default texts come from what is provided where the sheet is shown,
// so they are read again once it is mounted.
void DailogueYesNoBottomSheet::applyLook()
{
    m_title->setTextScale(textScale());
    if (m_message)
        m_message->setTextScale(textScale());
    // Before the sheet is placed there are no localizations to look up, so a missing label stays
    // empty until a later call. A text given by the caller is used in either case.
    const bool mounted = AppLocalizations::of(this) != nullptr;
    const QString yesText =
        !m_args.yesText.isEmpty() || !mounted ? m_args.yesText : l10n::yes(this);
    const QString noText = !m_args.noText.isEmpty() || !mounted ? m_args.noText : l10n::no(this);

    // Works on a copy of the button's present arguments, so the onPressed set in the constructor
    // survives when they are written back.
    CusButton::Args yes = m_yes->args();
    yes.label = yesText;
    yes.tooltip = yesText;
    yes.color = m_args.danger ? ColorRole::dangerSolid : ColorRole::primary;
    yes.textColor = m_args.danger ? ColorRole::white : ColorRole::accent;
    m_yes->setArgs(std::move(yes));
    m_yes->setTextScale(textScale());

    // The no button looks the same with or without danger, leaving the warning colour to yes.
    CusButton::Args no = m_no->args();
    no.label = noText;
    no.tooltip = noText;
    no.outlined = true;
    no.color = ColorRole::textSecondary;
    no.borderColor = ColorRole::borderStrong;
    no.textColor = ColorRole::textSecondary;
    m_no->setArgs(std::move(no));
    m_no->setTextScale(textScale());
    updateGeometry();
}

bool DailogueYesNoBottomSheet::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent())
        applyLook();
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::LanguageChange:
        // Localizations may come within reach at either showing or reparenting, so both read the
        // texts again.
        applyLook();
        break;
    default:
        break;
    }
    return KitWidget::event(event);
}

void DailogueYesNoBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Only the top corners should look round. The shape reaches one radius below the widget, and
    // the clip cuts that part off: with a radius of 20 and a height of 300 it is 320 high, and its
    // lower curves begin at 300, just out of view.
    shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, st::yesNoSheet.radius),
                         st::yesNoSheet.radius, st::yesNoSheet.radius);
    painter.setClipRect(rect());
    painter.fillPath(shape, theme().surface);
}

}  // namespace vorna
