/*
 * Builds the form for a stock movement and turns what was typed into a draft for the caller to
 * handle. Brand, direction and time live in members, and each has a show method that redraws its
 * controls after a change; counts, price and remark stay in their fields until save reads them.
 * Pickers and the delete question open as further sheets, and their answers come back through
 * coroutines. The editing and readOnly flags decide which controls respond: an edit still allows
 * counts and remark to change, but not brand, direction, date or price.
 */
#include "stock_entry_sheet.h"

#include "features/ordering/api/brand_cubit.h"
#include "features/ordering/api/brand_picker_bottom_sheet.h"
#include "features/stock/domain/stock_entry_figures.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/button_pair.h"
#include "core/frame/flow_row.h"
#include "core/frame/section_label.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/picker_sheets.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QTimeZone>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The earliest day the date picker offers.
const QDate kFirstStockDay(2020, 1, 1);

CusTextForm *countField(const QString &label, bool enabled)
{
    return new CusTextForm({.enabled = enabled,
                            .label = label,
                            .hint = QStringLiteral("0"),
                            .keyboardType = KeyboardType::number,
                            .textColor = ColorRole::textPrimary,
                            .alignment = Qt::AlignHCenter});
}

// Zero becomes blank, so the field shows its "0" hint: 12 gives "12", 0 gives an empty text. Save
// turns a missing value back into 0.
QString countText(qint64 count)
{
    return count > 0 ? QString::number(count) : QString();
}

// Nepal is 5 hours 45 minutes ahead of UTC, so its day can differ from the device's: at 18:30 UTC
// it is already 00:15 of the next day there.
QDate todayInNepal()
{
    return Clock::current().now().toTimeZone(QTimeZone("Asia/Kathmandu")).date();
}

}  // namespace

// The buttons without arguments get their labels and handlers from the show calls at the end.
// Those calls read the brand, direction and time, so an entry has to be copied in before them.
StockEntrySheet::StockEntrySheet(Args args, QWidget *parent)
    : VornaSheetBody({.spacing = Spacing::s12}, parent)
    , m_args(std::move(args))
    , m_brand(m_args.initialBrand)
    , m_occurredAt(Clock::current().now())
    , m_title(new KitText({.key = m_args.readOnly  ? TextKey(&l10n::stockViewEntryTitle)
                                  : m_args.editing ? TextKey(&l10n::stockEditEntryTitle)
                                                   : TextKey(&l10n::adminContentNewEntryHeader),
                           .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}))
    , m_sent(new CusButton({}))
    , m_received(new CusButton({}))
    , m_full(countField(l10n::stockFullLbl(parent), !m_args.readOnly))
    , m_half(countField(l10n::stockHalfLbl(parent), !m_args.readOnly))
    , m_empty(countField(l10n::stockEmptyLbl(parent), !m_args.readOnly))
    , m_price(new CusTextForm({.enabled = !m_args.editing,
                               .label = l10n::stockTotalPriceLbl(parent),
                               .hint = l10n::stockTotalPricePh(parent),
                               .keyboardType = KeyboardType::number,
                               .prefixIcon = l10n::rs(parent),
                               .textColor = ColorRole::textPrimary}))
    , m_dateBox(new CusButton({}))
    , m_remark(new CusTextForm({.enabled = !m_args.readOnly,
                                .label = l10n::stockRemarkLbl(parent),
                                .hint = l10n::stockRemarkPh(parent),
                                .textColor = ColorRole::textPrimary}))
    // Parented at once: a view of an entry never places them.
    , m_error(new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::danger}}, this))
    , m_save(
          new CusButton({.labelKey = &l10n::stockSaveBtn, .onPressed = [this] { save(); }}, this))
{
    if (m_args.entry) {
        const StockMovementModel &entry = *m_args.entry;
        // Anything other than "in" is treated as "out", so the direction holds one of the two
        // values that the segments and save compare against.
        m_direction =
            entry.direction == QLatin1String("in") ? entry.direction : QStringLiteral("out");
        m_occurredAt = entry.occurredAt;
        m_full->setText(countText(entry.qtyFull));
        m_half->setText(countText(entry.qtyHalf));
        m_empty->setText(countText(entry.qtyEmpty));
        // Goes by presence, not size, so a stored price of 0 is written as "0", unlike a count of
        // 0.
        if (entry.totalPrice)
            m_price->setText(QString::number(*entry.totalPrice));
        m_remark->setText(entry.note);
    }
    QVBoxLayout *column = this->column();
    column->addWidget(m_title);
    if (m_args.readOnly)
        column->addWidget(
            new KitText({.key = &l10n::stockReadOnlyNote,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column->addWidget(new SectionLabel(&l10n::stockBrandLbl));
    if (usesChips()) {
        m_chipRow = new FlowRow(Spacing::s8);
        for (const CylinderBrandModel &option : m_args.brandOptions) {
            // Chips start unselected; showBrand sets them once the whole row exists. The handler
            // holds its own copy of the option.
            auto *chip = new CusFilterChip(option.name, false,
                                           [this, option](bool) { chooseBrand(option); });
            m_chips.append(chip);
            m_chipRow->add(chip);
        }
        // "Other" must stay last, because showBrand recognises it by its position.
        auto *other = new CusFilterChip(l10n::addressOther(parent), false,
                                        [this](bool) { launch(pickBrand()); });
        m_chips.append(other);
        m_chipRow->add(other);
        column->addWidget(m_chipRow);
        // Names a chosen brand that has no chip of its own.
        m_selectedLine =
            new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
        column->addWidget(m_selectedLine);
    } else {
        m_brandBox = new CusButton({});
        column->addWidget(m_brandBox);
    }
    column->addWidget(new SectionLabel(&l10n::stockDirectionLbl));
    auto *segments = new QHBoxLayout;
    segments->setSpacing(Spacing::s8);
    segments->addWidget(m_sent, 1);
    segments->addWidget(m_received, 1);
    column->addLayout(segments);
    // Side by side, or one above the other when the text is scaled up a lot.
    auto *counts = useStackedLayout(parent) ? static_cast<QBoxLayout *>(new QVBoxLayout)
                                            : static_cast<QBoxLayout *>(new QHBoxLayout);
    counts->setSpacing(Spacing::s8);
    // Equal stretch gives the three fields equal shares, and the minimum width keeps a field
    // usable when space is tight.
    for (CusTextForm *field : {m_full, m_half, m_empty}) {
        field->setMinimumWidth(Spacing::s24 * 2);
        counts->addWidget(field, 1);
    }
    column->addLayout(counts);
    column->addWidget(m_price);
    column->addWidget(new SectionLabel(&l10n::nocColDate));
    column->addWidget(m_dateBox);
    column->addWidget(m_remark);
    if (!m_args.readOnly) {
        // Hidden until showError has a text, so the empty line takes no room above the buttons.
        m_error->hide();
        actions()->addWidget(m_error);
        if (m_args.editing) {
            m_delete = new CusButton({.labelKey = &l10n::stockDeleteBtn,
                                      .variant = CusButtonVariant::secondary,
                                      .onPressed = [this] { launch(confirmDelete()); },
                                      .textColor = ColorRole::danger});
            // Side by side while both labels fit, else Delete over Save.
            actions()->addWidget(new ButtonPair(m_delete, m_save));
        } else {
            actions()->addWidget(m_save);
        }
    } else {
        // Both are children of the sheet without a place in a layout, so if left visible they
        // would be drawn over its content.
        m_error->hide();
        m_save->hide();
    }
    // From here on, the same three methods that run after each change also draw the first state.
    showBrand();
    showDirection();
    showDate();
}

QCoro::Task<std::optional<StockEntryResult>> StockEntrySheet::show(QWidget *context, Args args)
{
    // Started but not awaited, so the sheet opens at once while the brands load. pickBrand checks
    // later whether they have arrived.
    if (auto *brands = ProviderScope::find<BrandCubit>(context))
        launch(brands->loadBrands());
    return showVornaSheet<StockEntryResult>(
        context,
        [args = std::move(args)](VornaSheet &sheet) { return new StockEntrySheet(args, &sheet); },
        {.isScrollControlled = true, .showDragHandle = true, .useRootNavigator = true});
}

// isVisibleTo asks whether the line would show along with the sheet, so the answer holds even
// while the sheet itself is not on screen.
QString StockEntrySheet::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

// Chips need a new entry and at least one option; otherwise the brand is a single box, and
// m_chipRow and m_selectedLine stay null.
bool StockEntrySheet::usesChips() const
{
    return !m_args.editing && !m_args.readOnly && !m_args.brandOptions.empty();
}

// True when a brand is chosen but its id is not among the options: with options A and B, choosing
// C gives true. With no brand or no options it is false.
bool StockEntrySheet::brandOffList() const
{
    if (!m_brand || m_args.brandOptions.empty())
        return false;
    return std::none_of(
        m_args.brandOptions.begin(), m_args.brandOptions.end(),
        [this](const CylinderBrandModel &option) { return option.id == m_brand->id; });
}

// Chips and the brand picker both end here. Redrawing resets every chip from m_brand, so the
// previous choice loses its mark.
void StockEntrySheet::chooseBrand(const CylinderBrandModel &brand)
{
    m_brand = brand;
    showError({});
    showBrand();
}

// Ignored for an existing entry, also when called directly and not through a segment. A price
// already typed is kept when switching to "out", but save leaves it out.
void StockEntrySheet::setDirection(const QString &direction)
{
    if (m_args.editing || m_args.readOnly)
        return;
    m_direction = direction;
    showDirection();
}

// Replaces the whole moment, including the time of day that a new entry took from the clock on
// opening.
void StockEntrySheet::pickDay(const QDate &day)
{
    m_occurredAt = pickedStockDay(day);
    showDate();
}

void StockEntrySheet::showBrand()
{
    // With chips there is no brand box, so this branch has to return before m_brandBox is used.
    if (m_chipRow) {
        const bool offList = brandOffList();
        for (int index = 0; index < m_chips.size(); ++index) {
            // There is one chip more than there are options: with three options, index 3 is
            // "Other". It must not be used to index brandOptions.
            const bool other = index == m_chips.size() - 1;
            const bool selected =
                other ? offList : (m_brand && m_brand->id == m_args.brandOptions[index].id);
            m_chips[index]->setValue(selected);
        }
        m_selectedLine->setVisible(offList);
        if (offList)
            m_selectedLine->setText(l10n::stockSelectedBrandPrefix(this) + QStringLiteral(": ") +
                                    m_brand->name);
        return;
    }
    // A locked box keeps its label but loses both the arrow and the handler.
    const bool locked = m_args.editing || m_args.readOnly;
    m_brandBox->setArgs({.label = m_brand ? m_brand->name : l10n::stockBrandLbl(this),
                         .glyph = locked ? VornaIcon{} : VornaIcon{QStringLiteral("expand_more")},
                         .variant = CusButtonVariant::secondary,
                         .outlined = true,
                         .onPressed = locked
                                          ? std::function<void()>()
                                          : std::function<void()>([this] { launch(pickBrand()); }),
                         .textColor = m_brand ? ColorRole::textPrimary : ColorRole::textSecondary});
}

void StockEntrySheet::showDirection()
{
    const bool locked = m_args.editing || m_args.readOnly;
    // Captures value by copy, because the handler outlives the temporary string passed in below.
    const auto segment = [this, locked](CusButton *button, TextKey label, const QString &value) {
        button->setArgs(
            {.labelKey = label,
             .variant = CusButtonVariant::toggle,
             .onPressed = locked ? std::function<void()>()
                                 : std::function<void()>([this, value] { setDirection(value); }),
             .checked = m_direction == value});
    };
    segment(m_sent, &l10n::stockSentLbl, QStringLiteral("out"));
    segment(m_received, &l10n::stockReceivedLbl, QStringLiteral("in"));
    // Only a received movement carries a price, so the field disappears for "out".
    m_price->setVisible(m_direction == QLatin1String("in"));
}

// A moment of 18:30 UTC on 1 May is shown as 2 May, the day it falls on in Nepal.
void StockEntrySheet::showDate()
{
    // The calendar day in Nepal: a day picked there is its midnight there.
    const QString day = formatInKathmandu(m_occurredAt, QStringLiteral("yyyy-MM-dd"));
    const bool locked = m_args.editing || m_args.readOnly;
    m_dateBox->setArgs({.label = day,
                        .glyph = locked ? VornaIcon{} : VornaIcon{QStringLiteral("calendar_today")},
                        .variant = CusButtonVariant::secondary,
                        .outlined = true,
                        .onPressed = locked ? std::function<void()>()
                                            : std::function<void()>([this] { launch(pickDate()); }),
                        .textColor = ColorRole::textPrimary});
}

// An empty text hides the line, which is how chooseBrand clears an earlier error.
void StockEntrySheet::showError(const QString &error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

// Checks brand, then each count, then that there is something to record, then the price. The first
// failure shows its message and leaves the sheet open with the input intact.
void StockEntrySheet::save()
{
    if (m_args.readOnly)
        return;
    if (!m_brand)
        return showError(l10n::stockErrNoBrand(this));
    // Pairs each field with its label so that the error can name the count at fault. The order
    // full, half, empty is the one the draft relies on below.
    const std::pair<CusTextForm *, QString> fields[] = {{m_full, l10n::stockFullLbl(this)},
                                                        {m_half, l10n::stockHalfLbl(this)},
                                                        {m_empty, l10n::stockEmptyLbl(this)}};
    qint64 counts[3] = {0, 0, 0};
    for (int index = 0; index < 3; ++index) {
        const TypedStockCount typed = readTypedStockCount(fields[index].first->text());
        if (!typed.valid)
            return showError(l10n::stockErrBadQty(this, fields[index].second));
        // A valid reading without a value counts as 0.
        counts[index] = typed.value.value_or(0);
    }
    // One count above zero is enough: 0, 2, 0 passes, while 0, 0, 0 is refused.
    if (counts[0] <= 0 && counts[1] <= 0 && counts[2] <= 0)
        return showError(l10n::stockErrNoQty(this));
    std::optional<qint64> price;
    const bool received = m_direction == QLatin1String("in");
    // The price is locked while editing, so the stored amount is carried over instead of being
    // read back from the field.
    if (received && m_args.editing) {
        price = m_args.entry ? m_args.entry->totalPrice : std::nullopt;
    } else if (received) {
        const TypedStockCount typed = readTypedStockCount(m_price->text(), true);
        if (!typed.valid)
            return showError(l10n::stockErrBadPrice(this));
        // May stay without a value, in which case the draft carries no price and not a price of 0.
        price = typed.value;
    }
    // Not awaited, so closing does not wait for the vibration to finish.
    launch(VornaHaptics::confirmSequence());
    // The counterparty follows from the direction: "in" gives "company", "out" gives "customer".
    const StockEntryDraft draft{.brand = *m_brand,
                                .direction = m_direction,
                                .counterparty = received ? QStringLiteral("company")
                                                         : QStringLiteral("customer"),
                                .qtyFull = counts[0],
                                .qtyHalf = counts[1],
                                .qtyEmpty = counts[2],
                                .totalPrice = price,
                                .note = m_remark->text().trimmed(),
                                .occurredAt = m_occurredAt};
    VornaSheet::pop(this, StockEntryResult(draft));
}

// Does nothing unless a brand cubit is in reach and has finished loading, so the picker does not
// open without a catalogue.
QCoro::Task<void> StockEntrySheet::pickBrand()
{
    const Owner owner(this);
    auto *brands = ProviderScope::find<BrandCubit>(this);
    if (!brands || !brands->state().is<BrandLoaded>())
        co_return;
    std::vector<CylinderBrandModel> catalogue = brands->brands();
    QCoro::Task<std::optional<CylinderBrandModel>> asked =
        BrandPickerBottomSheet::show(this, std::move(catalogue));
    const std::optional<CylinderBrandModel> picked = co_await owner.call(std::move(asked));
    if (picked)
        chooseBrand(*picked);
    else
        showBrand();
}

QCoro::Task<void> StockEntrySheet::pickDate()
{
    const Owner owner(this);
    const QDate today = todayInNepal();
    // Uses the Nepal day, as the date box does, so the calendar opens on the day the user sees.
    const QDate shown = m_occurredAt.toTimeZone(QTimeZone("Asia/Kathmandu")).date();
    // The start day is capped at today, the end of the range: an entry dated 5 May opens on 3 May
    // if that is today.
    QCoro::Task<std::optional<QDate>> asked =
        showDatePickerSheet(this, std::min(shown, today), kFirstStockDay, today);
    const std::optional<QDate> day = co_await owner.call(std::move(asked));
    // Without an answer the moment stays untouched, time of day included.
    if (day)
        pickDay(*day);
}

// Two sheets are involved: the question closes first with its answer, and then this sheet closes
// with the deletion as its result. The caller does the actual deleting.
QCoro::Task<void> StockEntrySheet::confirmDelete()
{
    const Owner owner(this);
    const DailogueYesNoBottomSheet::Args confirm{.yesText = l10n::stockDeleteConfirmYes(this),
                                                 .noText = l10n::cancel(this),
                                                 .title = l10n::stockDeleteConfirmTitle(this),
                                                 .message = l10n::stockDeleteConfirmBody(this),
                                                 .danger = true,
                                                 .icon = VornaIcon{QStringLiteral("delete")}};
    const VornaSheetBuilder builder = [confirm](VornaSheet &sheet) {
        // The captured arguments are const, and onYes needs the sheet that exists only once the
        // builder runs, so a copy is completed here.
        DailogueYesNoBottomSheet::Args args = confirm;
        args.onYes = [&sheet] { sheet.closeSheet(true); };
        return new DailogueYesNoBottomSheet(args, &sheet);
    };
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                                    .useRootNavigator = true};
    QCoro::Task<std::optional<bool>> asked = showVornaSheet<bool>(this, builder, options);
    const std::optional<bool> yes = co_await owner.call(std::move(asked));
    // Both a missing answer and false leave the entry sheet open with everything typed so far.
    if (yes && *yes)
        VornaSheet::pop(this, StockEntryResult(StockEntryDeleted{}));
}

}  // namespace vorna
