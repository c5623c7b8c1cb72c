/*
 * Shows a sheet for editing a start and an end day, and closes with the resulting AnalyticsWindow.
 * The methods share m_window: a tap on a date box opens a picker bounded by it, the picked day
 * goes through pickedStart or pickedEnd, which replace it, and readTexts then writes both dates
 * anew. The apply button hands over m_window as it stands when pressed.
 */
#include "custom_range_sheet.h"

#include "core/bloc/owner.h"
#include "core/format/bikram_sambat.h"
#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/picker_sheets.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

// A date box: the date and a calendar icon on an outlined field.
class CustomDateBox final : public KitPressable
{
public:
    // The box takes over the date text through its layout, while the sheet keeps its own pointer
    // to change the words later.
    CustomDateBox(KitText *date, std::function<void()> onTap, QWidget *parent)
        : KitPressable(std::move(onTap), parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(10);
        row->addWidget(date, 1, Qt::AlignVCenter);
        row->addWidget(new KitGlyph({QStringLiteral("calendar_today"), true}, 20,
                                    ColorRole::primaryOnSurface),
                       0, Qt::AlignVCenter);
        date->setAccessiblePart(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &theme = VornaTheme::of(this);
        painter.setPen(QPen(theme.borderStrong, 1));
        painter.setBrush(theme.surface);
        // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the whole
        // outline inside the widget and on full pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, 10, 10);
        paintFocusRing(painter, box, 10);
    }
};

}  // namespace

// The date texts are created before the boxes that receive them; members are initialized in the
// order of their declaration, so m_fromDate and m_toDate must stay declared ahead of m_from and
// m_to.
CustomRangeSheet::CustomRangeSheet(AnalyticsWindow window, QDate today, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_window(window)
    , m_today(today)
    , m_title(new KitText({.style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }}))
    , m_fromLabel(new KitText({.style = [](const VornaTheme &t) { return xsSemibold(t.textSecondary); },
                               .letterSpacing = 0.6}))
    , m_fromDate(new KitText({.style = [](const VornaTheme &t) { return mdMedium(t.textPrimary); }}))
    , m_toLabel(new KitText({.style = [](const VornaTheme &t) { return xsSemibold(t.textSecondary); },
                             .letterSpacing = 0.6}))
    , m_toDate(new KitText({.style = [](const VornaTheme &t) { return mdMedium(t.textPrimary); }}))
    , m_from(new CustomDateBox(m_fromDate, [this] { launch(pickStart()); }, this))
    , m_to(new CustomDateBox(m_toDate, [this] { launch(pickEnd()); }, this))
    , m_apply(new CusButton({.onPressed = [this] { VornaSheet::pop(this, m_window); }}))
{
    QVBoxLayout *form = column();
    form->addWidget(m_title);
    auto *from = new QVBoxLayout;
    from->setSpacing(6);
    from->addWidget(m_fromLabel);
    from->addWidget(m_from);
    form->addLayout(from);
    auto *to = new QVBoxLayout;
    to->setSpacing(6);
    to->addWidget(m_toLabel);
    to->addWidget(m_to);
    form->addLayout(to);
    actions()->addWidget(m_apply);
    readTexts();
}

QCoro::Task<void> CustomRangeSheet::pickStart()
{
    const Owner owner(this);
    // The bounds run from the earliest allowed day to the current end. The span limit is left to
    // withStart, so an early start is on offer and moves the end instead.
    const std::optional<QDate> day = co_await owner.call(showDatePickerSheet(
        this, m_window.start, AnalyticsWindow::earliestStart(m_today), m_window.end));
    pickedStart(day);
}

QCoro::Task<void> CustomRangeSheet::pickEnd()
{
    const Owner owner(this);
    // The end is bounded by the current start and by today, so a window moves later by changing
    // its end first and its start afterwards.
    const std::optional<QDate> day =
        co_await owner.call(showDatePickerSheet(this, m_window.end, m_window.start, m_today));
    pickedEnd(day);
}

void CustomRangeSheet::pickedStart(std::optional<QDate> day)
{
    if (!day)
        return;
    // Both dates are written again after this, since withStart may have moved the end as well.
    m_window = m_window.withStart(*day);
    readTexts();
}

void CustomRangeSheet::pickedEnd(std::optional<QDate> day)
{
    if (!day)
        return;
    m_window = m_window.withEnd(*day);
    readTexts();
}

void CustomRangeSheet::readTexts()
{
    // Without localizations there is nothing to read yet; changeEvent calls again once the sheet
    // has a new parent.
    if (!AppLocalizations::of(this))
        return;
    const bool nepali = isNepali(this);
    m_title->setText(l10n::customDateTitle(this));
    m_fromLabel->setText(l10n::customDateFrom(this).toUpper());
    m_toLabel->setText(l10n::customDateTo(this).toUpper());
    m_fromDate->setText(formatBusinessDateBs(isoDate(m_window.start), nepali));
    m_toDate->setText(formatBusinessDateBs(isoDate(m_window.end), nepali));
    // The accessible name joins the label and the date, so it has to follow the setText calls
    // above. It uses the label as translated, not the upper-case form on screen.
    m_from->setAccessibleName(l10n::customDateFrom(this) + QStringLiteral(": ") + m_fromDate->text());
    m_to->setAccessibleName(l10n::customDateTo(this) + QStringLiteral(": ") + m_toDate->text());
    // The arguments are read back and changed in one field, which keeps the onPressed handler set
    // in the constructor.
    CusButton::Args apply = m_apply->args();
    apply.label = l10n::customDateApply(this);
    m_apply->setArgs(std::move(apply));
}

void CustomRangeSheet::changeEvent(QEvent *event)
{
    // A parent change matters as much as a language change, because the texts are looked up
    // through this widget and its place in the tree may decide what is found.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    VornaSheetBody::changeEvent(event);
}

}  // namespace vorna
