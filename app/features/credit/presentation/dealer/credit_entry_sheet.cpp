/*
 * Collects one ledger entry: direction, cylinder type, quantities by brand, day, amount and
 * remark. The sheet opens at once while loadBrands() reads the dealer's brands, and showBrands()
 * then adds a quantity field for each. Choices live in members; their handlers change a member and
 * call showChoices(), which sets the controls again and ends in showSuggestion(). save() checks
 * the amount and closes the sheet with a CreditEntryAnswer, so storing the entry is left to
 * whoever called show().
 */
#include "credit_entry_sheet.h"

#include "features/credit/domain/credit_sheet_rules.h"
#include "features/stock/api/stock_repository.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/button_pair.h"
#include "core/frame/flow_row.h"
#include "core/frame/section_label.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/api_exception.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/picker_sheets.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

struct CylinderTypeChoice
{
    const char *type;
    QString (*label)(const QWidget *);
};

// The strings are what save() writes as each cylinder's type, and showChoices() compares them with
// m_type, so they are values and not display texts. The loops over the chips count to 3 and must
// change along with this table.
const CylinderTypeChoice kEntryTypes[] = {
    {"full", &l10n::stockFullLbl},
    {"half", &l10n::stockHalfLbl},
    {"empty", &l10n::stockEmptyLbl},
};

constexpr int kEntryFlameSize = 48;

}  // namespace

// The direction, date and suggestion buttons are built empty here and get their labels and
// handlers from showChoices() and showSuggestion(). The entry's time starts as the moment the
// sheet is made.
CreditEntrySheet::CreditEntrySheet(QString dealerId, std::optional<qint64> rate, QWidget *parent)
    : VornaSheetBody({.spacing = Spacing::s12}, parent)
    , m_dealerId(std::move(dealerId))
    , m_rate(rate)
    , m_occurredAt(Clock::current().now())
    , m_send(new CusButton({}))
    , m_received(new CusButton({}))
    , m_flame(new IgnitingFlame(kEntryFlameSize))
    , m_brandsLabel(new SectionLabel(&l10n::ledgerQtyPerBrandLbl))
    , m_brandLines(new QVBoxLayout)
    , m_date(new CusButton({}))
    , m_amount(new CusTextForm({.hint = QStringLiteral("0"),
                                .keyboardType = KeyboardType::number,
                                .textColor = ColorRole::textPrimary}))
    , m_suggestion(new CusButton({}))
    , m_remark(new CusTextForm({.textColor = ColorRole::textPrimary}))
    , m_error(new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::danger}}))
    , m_save(new CusButton({.labelKey = &l10n::stockSaveBtn, .onPressed = [this] { save(); }}))
{
    QVBoxLayout *column = this->column();
    column->addWidget(
        new KitText({.key = &l10n::addEntryBtn,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column->addWidget(new SectionLabel(&l10n::stockDirectionLbl));
    // Side by side where both labels fit, else one over the other.
    column->addWidget(new ButtonPair({m_send, m_received}, Spacing::s8));

    column->addWidget(new SectionLabel(&l10n::ledgerTypeLbl));
    auto *types = new FlowRow(Spacing::s8);
    for (int index = 0; index < 3; ++index) {
        const QString type = QString::fromLatin1(kEntryTypes[index].type);
        // The chip's own flag is ignored: a tap stores the type and showChoices() sets all three
        // chips from it. Tapping the chosen chip again therefore leaves it chosen.
        m_types[index] = new CusFilterChip(QString(), false, [this, type](bool) {
            m_type = type;
            showChoices();
        });
        followLanguage(m_types[index], [chip = m_types[index], label = kEntryTypes[index].label] {
            chip->setLabel(label(chip));
        });
        types->add(m_types[index]);
    }
    column->addWidget(types);

    column->addWidget(m_flame, 0, Qt::AlignHCenter);
    column->addWidget(m_brandsLabel);
    m_brandLines->setSpacing(Spacing::s8);
    column->addLayout(m_brandLines);
    // Stays hidden until showBrands() has at least one field to put under it.
    m_brandsLabel->hide();

    column->addWidget(new SectionLabel(&l10n::nocColDate));
    column->addWidget(m_date);
    column->addWidget(new SectionLabel(&l10n::entryAmountLabel));
    column->addWidget(m_amount);
    column->addWidget(m_suggestion, 0, Qt::AlignLeft);
    column->addWidget(new SectionLabel(&l10n::stockRemarkLbl));
    column->addWidget(m_remark);
    followLanguage(m_amount, [amount = m_amount] {
        amount->setAccessibleName(l10n::entryAmountLabel(amount));
    });
    followLanguage(m_remark, [remark = m_remark] {
        remark->setHint(l10n::stockRemarkPh(remark));
        remark->setAccessibleName(l10n::stockRemarkLbl(remark));
    });
    m_error->hide();
    actions()->addWidget(m_error);
    actions()->addWidget(m_save);
    // Comes after the widgets are built and placed, since it writes to the buttons, the chips and
    // the suggestion. The brands are asked for last and fill in later.
    showChoices();
    launch(loadBrands());
}

QCoro::Task<std::optional<CreditEntryAnswer>>
CreditEntrySheet::show(QWidget *context, QString dealerId, std::optional<qint64> rate)
{
    // Captures the id and the rate by value, so the builder does not depend on this call's
    // parameters still being there when it runs.
    const VornaSheetBuilder body = [dealerId, rate](VornaSheet &sheet) {
        return new CreditEntrySheet(dealerId, rate, &sheet);
    };
    return showVornaSheet<CreditEntryAnswer>(
        context, body,
        {.backgroundColor = ColorRole::transparent, .isScrollControlled = true});
}

QStringList CreditEntrySheet::brandIds() const
{
    return QStringList(m_brandIds.begin(), m_brandIds.end());
}

// The dealer's brands as the stock ledger holds them; without them the entry takes an amount
// alone.
QCoro::Task<void> CreditEntrySheet::loadBrands()
{
    const Owner owner(this);
    const StockRepository stock = StockRepository().ownedBy(owner);
    // Only the balances of this page are used, to learn which brands there are.
    QCoro::Task<StockLedgerPageModel> reading = asApiFailure(stock.ledger(m_dealerId, {}, 1, 1));
    Outcome<StockLedgerPageModel> ledger = co_await owner.attempt(std::move(reading));
    // Loading ends and the flame goes whether or not the read worked. A failure shows no message;
    // it merely leaves the brand fields out.
    m_loading = false;
    m_flame->hide();
    if (ledger)
        showBrands(ledger->balances);
}

void CreditEntrySheet::showBrands(const std::vector<StockBrandBalanceModel> &balances)
{
    for (const StockBrandBalanceModel &balance : balances) {
        // A brand that comes twice gets one field, the first. The second check also keeps an id
        // from entering m_brandIds twice, which would count its quantity twice in the total.
        if (balance.isOther() || m_quantities.contains(balance.brandId))
            continue;
        auto *line = new QHBoxLayout;
        line->setSpacing(Spacing::s12);
        line->addWidget(
            new KitText({.text = balance.brandName,
                         .style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}}),
            1);
        auto *field = new CusTextForm({.hint = QStringLiteral("0"),
                                       .keyboardType = KeyboardType::number,
                                       .onChanged = [this](const QString &) { showSuggestion(); },
                                       .textColor = ColorRole::textPrimary,
                                       .alignment = Qt::AlignHCenter,
                                       .accessibleName = balance.brandName});
        field->setFixedWidth(Spacing::s24 * 4);
        line->addWidget(field, 0, Qt::AlignVCenter);
        m_brandLines->addLayout(line);
        // The two are filled together: m_quantities finds a brand's field, and m_brandIds keeps
        // the order of the lines. totalQuantity() and save() look up each id without a null check,
        // so an id must not be added without its field.
        m_quantities.insert(balance.brandId, field);
        m_brandIds.push_back(balance.brandId);
    }
    m_brandsLabel->setVisible(!m_brandIds.empty());
    showSuggestion();
}

// Replaces the whole instant, so the time of day from the sheet's opening is given up once a day
// is picked.
void CreditEntrySheet::pickDay(const QDate &day)
{
    m_occurredAt = creditEntryInstant(day);
    showChoices();
}

QCoro::Task<void> CreditEntrySheet::pickDate()
{
    const Owner owner(this);
    // Worked out anew each time the picker opens, so a sheet left open past midnight still gets
    // its range from the current time.
    const CreditEntryDays days = creditEntryDays(Clock::current().now());
    // The picker needs the calendar day in Nepal, which can differ from the UTC day: 20:00 UTC on
    // the 1st is 01:45 on the 2nd there. Going through ISO text gives a QDate without a zone.
    const QDate shown = QDate::fromString(
        formatInKathmandu(m_occurredAt, QStringLiteral("yyyy-MM-dd")), Qt::ISODate);
    QCoro::Task<std::optional<QDate>> asking =
        showDatePickerSheet(this, shown, days.first, days.last);
    const std::optional<QDate> day = co_await owner.call(std::move(asking));
    // Closing the picker without a day keeps the earlier instant.
    if (day)
        pickDay(*day);
}

// Brings the controls in line with m_direction, m_type and m_occurredAt. It is run again after
// each change to them, because the buttons keep no choice of their own.
void CreditEntrySheet::showChoices()
{
    const auto segment = [this](CusButton *button, TextKey label, const QString &value) {
        button->setArgs({.labelKey = label,
                         .variant = CusButtonVariant::toggle,
                         .onPressed =
                             [this, value] {
                                 m_direction = value;
                                 showChoices();
                             },
                         .checked = m_direction == value});
    };
    segment(m_send, &l10n::entryDirectionSend, QStringLiteral("send"));
    segment(m_received, &l10n::entryDirectionReceived, QStringLiteral("received"));
    for (int index = 0; index < 3; ++index)
        m_types[index]->setValue(m_type == QLatin1String(kEntryTypes[index].type));
    m_date->setArgs({.label = formatInKathmandu(m_occurredAt, QStringLiteral("dd/MM/yyyy")),
                     .glyph = {QStringLiteral("calendar_today")},
                     .variant = CusButtonVariant::secondary,
                     .outlined = true,
                     .onPressed = [this] { launch(pickDate()); },
                     .textColor = ColorRole::textPrimary});
    showSuggestion();
}

qint64 CreditEntrySheet::totalQuantity() const
{
    qint64 total = 0;
    for (const QString &brandId : m_brandIds) {
        // Only quantities above 0 count, so fields that parse to 3, 0 and 2 give 5.
        const qint64 quantity = creditEntryQuantity(m_quantities.value(brandId)->text());
        if (quantity > 0)
            total += quantity;
    }
    return total;
}

std::optional<qint64> CreditEntrySheet::suggestedAmount() const
{
    // Computed from the current inputs on every call and not stored, so it cannot lag behind a
    // change of type, direction or quantity.
    return creditEntrySuggestedAmount(m_rate, m_direction, m_type, totalQuantity());
}

void CreditEntrySheet::showSuggestion()
{
    // Runs after each edit of a quantity and each change of choice. No suggestion hides the
    // button; the amount already typed is left alone either way.
    const std::optional<qint64> suggestion = suggestedAmount();
    m_suggestion->setVisible(suggestion.has_value());
    if (!suggestion)
        return;
    // Label and handler capture the same number, so a press enters what the button shows. The
    // label is formatted for reading, but the field gets plain digits, which save() can parse.
    const qint64 amount = *suggestion;
    m_suggestion->setArgs({.labelKey = [amount](const QWidget *context) -> QString {
                               return l10n::ledgerUseSuggested(context) + QStringLiteral(" (") +
                                      npr(context, double(amount)) + u')';
                           },
                           .variant = CusButtonVariant::link,
                           .onPressed = [this, amount] { m_amount->setText(QString::number(amount)); }});
}

CusButton *CreditEntrySheet::suggestionButton() const
{
    // Null while there is nothing to suggest, going by the button's own hidden flag.
    return m_suggestion->isHidden() ? nullptr : m_suggestion;
}

QString CreditEntrySheet::errorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void CreditEntrySheet::save()
{
    // A blank field, a fraction, grouped digits or a number too large for 64 bits clears the flag.
    // These and amounts below 1 get the same message, and the sheet stays open.
    bool whole = false;
    const qint64 amount = m_amount->text().trimmed().toLongLong(&whole);
    if (!whole || amount < 1) {
        m_error->setArgs({.key = &l10n::creditErrNoAmount,
                          .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
        m_error->show();
        return;
    }
    CreditEntryAnswer answer{.direction = m_direction,
                             .amount = amount,
                             .note = m_remark->text().trimmed(),
                             .occurredAt = m_occurredAt};
    // Brands with a quantity below 1 are left out, so an entry may carry an amount and no
    // cylinders. Those that remain share the one type chosen for the sheet.
    for (const QString &brandId : m_brandIds) {
        const qint64 quantity = creditEntryQuantity(m_quantities.value(brandId)->text());
        if (quantity >= 1)
            answer.cylinders.push_back({.brandId = brandId, .qty = quantity, .type = m_type});
    }
    // Pops the same type that show() names in showVornaSheet, so the two have to change together.
    VornaSheet::pop(this, answer);
}

}  // namespace vorna
