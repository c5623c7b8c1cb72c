/*
 * Lets the user choose a depot by searching a given list or by asking for the current location.
 * Typing rebuilds m_filtered from the full list, and showRows turns it into row widgets; a tap
 * closes the sheet and then reports the choice. The location lookup is a coroutine whose state
 * lives in m_running and m_failure, and showLocating brings the row, the loader and the note in
 * line with them. The function at the end opens the picker in a sheet and waits until it closes.
 */
#include "noc_location_picker_sheet.h"

#include "noc_location_row.h"

#include "core/theme/kit_metrics.h"
#include "core/bloc/owner.h"
#include "core/illustration/igniting_flame.h"
#include "core/text/text_look.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"
#include "l10n/app_localizations.h"
#include "core/widget/kit/follow_language.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kNocPickerHeightShare = 0.8;
constexpr qreal kNocLocatingFlame = 24;

// The last case breaks out to the final return, so a value outside the enum also gets the
// no-coordinates text.
QString failureNote(NocLocateFailure failure, const QWidget *context)
{
    switch (failure) {
    case NocLocateFailure::denied:
        return l10n::nocLocateDenied(context);
    case NocLocateFailure::deniedForever:
        return l10n::locationPermissionDisabled(context);
    case NocLocateFailure::serviceOff:
        return l10n::locationServicesTurnedOff(context);
    case NocLocateFailure::unavailable:
        return l10n::nocLocateUnavailable(context);
    case NocLocateFailure::noCoordinates:
        break;
    }
    return l10n::nocLocateNoCoordinates(context);
}

// Falls back to "en" while the widget has no localizations above it.
QString languageCode(const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    return localizations ? localizations->localeName() : QStringLiteral("en");
}

// The indent is a margin of a wrapping widget, so showRows can add and delete the divider like any
// row.
QWidget *indentedDivider()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(Spacing::s16, 0, 0, 0);
    row->addWidget(new KitDivider);
    return box;
}

}  // namespace

// m_filtered starts as a copy of the whole list, taken from m_args, which has to be declared
// before it.
NocLocationPickerSheet::NocLocationPickerSheet(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_filtered(m_args.locations)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText({.key = &l10n::chooseYourLocation,
                                   .style = TextLook{TextStyleName::lgSemibold,
                                                     ColorRole::textPrimary}}));
    m_search = new SearchField({.onChanged = [this](const QString &text) { filter(text); },
                                .debounce = std::chrono::milliseconds(0)});
    followLanguage(m_search, [search = m_search] { search->setHint(l10n::searchLocations(search)); });
    column->addWidget(m_search);

    // Below the search everything scrolls, so that a long note at a large text size never
    // squeezes the rows of a short window.
    auto *scrolled = new QWidget;
    auto *below = new QVBoxLayout(scrolled);
    below->setContentsMargins(0, 0, 0, 0);
    below->setSpacing(Spacing::s12);
    auto *current = new NocLocationRow({.leading = VornaIcon{QStringLiteral("my_location")},
                                        .title = &l10n::useMyCurrentLocation},
                                       [this] { launch(useCurrentLocation()); });
    m_current = current;
    below->addWidget(current);
    auto *locatingBox = new QWidget;
    auto *locating = new QHBoxLayout(locatingBox);
    locating->setContentsMargins(Spacing::s12, 0, 0, 0);
    locating->addWidget(new IgnitingFlame(kNocLocatingFlame));
    locating->addWidget(new KitText({.key = &l10n::nocLocating,
                                     .style = TextLook{TextStyleName::mdMedium,
                                                       ColorRole::textSecondary}}),
                        1);
    m_loader = locatingBox;
    m_loader->hide();
    below->addWidget(m_loader);
    m_note = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    m_note->hide();
    below->addWidget(m_note);
    below->addWidget(new KitDivider);
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    below->addLayout(m_rows);
    // The stretch keeps the content at the top and has to be last here: it is item 5 counting from
    // 0, and the no-match text is inserted at count - 1 = 5, just before it.
    below->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(scrolled);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the background fill on; otherwise the sheet's own
    // ground would be covered.
    scrolled->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    m_noMatch = new KitText({.key = &l10n::supportPickerNoMatch,
                             .style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                             .alignment = Qt::AlignHCenter});
    // Where the rows would be, above the column's end.
    below->insertWidget(below->count() - 1, m_noMatch);
    m_noMatch->hide();
    showRows();
}

// A window 800 high gives 640. heightForWidth returns the same height, so the sheet does not
// shrink as the search leaves fewer rows.
QSize NocLocationPickerSheet::sizeHint() const
{
    const QWidget *frame = window();
    const int height = frame ? qRound(frame->height() * kNocPickerHeightShare) : 600;
    return {KitWidget::sizeHint().width(), height};
}

// Worked out from m_failure at each call, so the text is in the current language.
QString NocLocationPickerSheet::failureText() const
{
    return m_failure ? failureNote(*m_failure, this) : QString();
}

// The layout also holds dividers, which the cast skips: three locations make five items and three
// rows.
QList<NocLocationRow *> NocLocationPickerSheet::rows() const
{
    QList<NocLocationRow *> found;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto *row = qobject_cast<NocLocationRow *>(m_rows->itemAt(i)->widget()))
            found.append(row);
    }
    return found;
}

// isHidden tells whether the text itself was hidden, so the answer holds even before the sheet is
// on screen.
bool NocLocationPickerSheet::showsNoMatch() const
{
    return !m_noMatch->isHidden();
}

// Filters the full list each time, so deleting letters brings rows back and the given order is
// kept. The name is compared without regard to case, "DEP" finding "Main Depot", while nameNe is
// compared with the text as typed and skipped when unset.
void NocLocationPickerSheet::filter(const QString &text)
{
    m_filtered.clear();
    const QString lower = text.toLower();
    for (const NocLocationModel &location : m_args.locations) {
        if (text.isEmpty() || location.name.toLower().contains(lower) ||
            (location.nameNe && location.nameNe->contains(text)))
            m_filtered.push_back(location);
    }
    showRows();
}

void NocLocationPickerSheet::showRows()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // The layout item does not own its widget, so each has to be deleted by itself.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (std::size_t i = 0; i < m_filtered.size(); ++i) {
        // Copied because the lambdas below outlive this pass, and filter clears the vector they
        // would otherwise point into.
        const NocLocationModel location = m_filtered[i];
        if (i > 0)
            m_rows->addWidget(indentedDivider());
        // The title is a function of the row's context, so the name can be read again in another
        // language. Without a selectedId no row is marked.
        m_rows->addWidget(new NocLocationRow(
            {.title = [location](const QWidget *context) {
                 return location.displayName(languageCode(context));
             },
             .selected = m_args.selectedId == location.id},
            [this, location] { pick(location); }));
    }
    m_noMatch->setVisible(m_filtered.empty());
}

// The callback is copied before the pop, so calling it does not depend on this sheet's members
// once the sheet is closing.
void NocLocationPickerSheet::pick(const NocLocationModel &location)
{
    const auto onSelect = m_args.onSelect;
    VornaSheet::pop(this);
    if (onSelect)
        onSelect(location);
}

void NocLocationPickerSheet::readTextKeys()
{
    // Read again once placed under the localizations.
    if (!AppLocalizations::of(this))
        return;
    // Rows present refresh their own titles, so only an empty list is built again.
    if (m_rows->count() == 0)
        showRows();
    // The note was set as plain text and has to be set again in the new language.
    if (m_failure)
        showLocating();
}

// The current-location row and the loader share one place, and exactly one of them is set visible.
// The note shows only while a failure is stored.
void NocLocationPickerSheet::showLocating()
{
    m_current->setVisible(!m_running);
    m_loader->setVisible(m_running);
    const QString note = failureText();
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    m_note->setAccessibleName(note);
    // Sent after the text and accessible name are set, so that a screen reader announces the new
    // note.
    if (!note.isEmpty() && QAccessible::isActive()) {
        QAccessibleEvent event(m_note, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}

// A second call during a lookup, or one without a callback, returns at once and changes nothing.
QCoro::Task<void> NocLocationPickerSheet::useCurrentLocation()
{
    if (m_running || !m_args.onUseCurrentLocation)
        co_return;
    const Owner owner(this);
    m_running = true;
    // Clears the note of an earlier attempt while the new one runs.
    m_failure.reset();
    showLocating();
    QCoro::Task<NocLocateResult> looking = m_args.onUseCurrentLocation();
    const NocLocateResult result = co_await owner.call(std::move(looking));
    // Success closes the sheet without calling onSelect. m_running stays set, so another tap
    // during closing starts no new lookup.
    if (result.location) {
        VornaSheet::pop(this);
        co_return;
    }
    // Reset before showLocating, which then brings the row back for another try beside the note.
    m_running = false;
    m_failure = result.failure;
    showLocating();
}

QCoro::Task<void> showNocLocationPickerSheet(QWidget *context, NocLocationPickerSheet::Args args)
{
    VornaSheetOptions options{.isScrollControlled = true,
                              .shape = VornaSheetShape{.topRadius = 20},
                              .showDragHandle = true};
    VornaSheetClosing closing(VornaSheet::open(
        context, [args = std::move(args)](VornaSheet &) { return new NocLocationPickerSheet(args); },
        options));
    co_await std::move(closing);
}

}  // namespace vorna
