/*
 * Three modal sheets for editing a merchant's record: one phone number, the shop address, and the
 * brands on sale. The phone and address sheets share a life cycle: ask() opens the sheet and
 * waits, Save pops it with answer(), Cancel pops it with no value, and nothing is saved here. The
 * brands sheet works the other way: it loads the catalogue after it opens, then hands each switch
 * change to a callback and alters its own set only once that write succeeded. Its loading, error
 * and list states are worked out in one place from m_brands and m_error, so every change there
 * ends in showBrands().
 */
#include "admin_dealer_dialogs.h"

#include "features/admin/api/admin_catalog_repository.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/network/api_exception.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kBrandsSheetHeight = 0.8;  // of the window's height, at most

// The label is set through followLanguage rather than once, so it is read anew for the interface
// language; a label that reads as none becomes an empty string.
CusTextForm *dialogField(KeyboardType keyboard, TextKey label)
{
    auto *field = new CusTextForm({.keyboardType = keyboard, .textColor = ColorRole::textPrimary});
    followLanguage(field, [field, label] { field->setLabel(label.read(field).value_or(QString())); });
    return field;
}

KitText *dialogTitle(TextKey title)
{
    return new KitText({.key = std::move(title), .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}});
}

CusButton *dialogCancel(std::function<void()> onPressed)
{
    return new CusButton({.labelKey = &l10n::cancel,
                          .variant = CusButtonVariant::secondary,
                          .onPressed = std::move(onPressed)});
}

// Focus is asked for on a later turn of the event loop, because the constructors call this before
// the sheet has been handed to showVornaSheet. With field as the timer's context object, the call
// is dropped if the field is destroyed first.
void focusLater(CusTextForm *field)
{
    QTimer::singleShot(0, field, [field] {
        if (QLineEdit *editor = field->findChild<QLineEdit *>())
            editor->setFocus(Qt::OtherFocusReason);
    });
}

// The address's ward and city, in both of the interface's languages.
QString wardLabel(const QWidget *context)
{
    // The signature, a widget in and a QString out, is what lets wardLabel and cityLabel be passed
    // as a TextKey to dialogField, beside the l10n functions.
    return isNepali(context) ? QStringLiteral("वडा") : QStringLiteral("Ward");
}

QString cityLabel(const QWidget *context)
{
    return isNepali(context) ? QStringLiteral("शहर") : QStringLiteral("City");
}

// Equal stretch gives both buttons the same share of the row, whatever the length of their labels.
void addButtonRow(VornaSheetBody *body, CusButton *cancel, CusButton *save)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s12);
    row->addWidget(cancel, 1);
    row->addWidget(save, 1);
    body->actions()->addLayout(row);
}

}  // namespace

// args is moved into m_args first, so the initialisers and the body after it must read m_args and
// not args. That rests on m_args being declared ahead of m_field in the class.
DealerPhoneDialog::DealerPhoneDialog(Args args, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_args(std::move(args))
    , m_field(dialogField(KeyboardType::phone, m_args.label))
    , m_cancel(dialogCancel([this] { VornaSheet::pop(this); }))
    , m_save(new CusButton({.labelKey = &l10n::adminRewardVideoSaveBtn, .onPressed = [this] {
                                // No answer means the number was refused: answer() has already
                                // shown why, and the sheet stays open with the text as typed.
                                if (const std::optional<QString> given = answer())
                                    VornaSheet::pop(this, *given);
                            }}))
{
    column()->addWidget(dialogTitle(m_args.title));
    m_field->setText(m_args.initial);
    column()->addWidget(m_field);
    if (m_args.hint) {
        column()->addWidget(new KitText({.key = m_args.hint,
                                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                                         .maxLines = 2}));
    }
    if (m_args.note) {
        column()->addWidget(new KitText(
            {.key = m_args.note, .style = TextLook{TextStyleName::xsRegular, ColorRole::danger}}));
    }
    addButtonRow(this, m_cancel, m_save);
    focusLater(m_field);
}

// Not a plain getter: a refused owner number also shows an error snack. Empty text passes in both
// modes, so Save on an empty field pops an empty string, which callers must tell apart from the
// none of a cancelled sheet.
std::optional<QString> DealerPhoneDialog::answer()
{
    const QString text = m_field->text().trimmed();
    if (!m_args.ownerPhone || text.isEmpty())
        return text;
    const std::optional<QString> mobile = tryNormalizeNepalMobile(text);
    if (!mobile)
        showSnack(this, l10n::pleaseEnterTenDigitNumber(this), SnackType::error);
    return mobile;
}

QCoro::Task<std::optional<QString>> DealerPhoneDialog::ask(QWidget *context, Args args)
{
    // The builder holds its own copy of args and makes the dialog as a child of the sheet, which
    // therefore owns it. As a named local it lives in the coroutine's frame for as long as the
    // sheet is awaited.
    const VornaSheetBuilder builder = [args](VornaSheet &sheet) -> QWidget * {
        return new DealerPhoneDialog(args, &sheet);
    };
    QCoro::Task<std::optional<QString>> asking = showVornaSheet<QString>(context, builder);
    co_return co_await std::move(asking);
}

// m_address only supplies the starting texts; what Save returns is read from the fields, so the
// record passed in is never altered.
DealerAddressDialog::DealerAddressDialog(AdminDealerAddress address, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_address(std::move(address))
    , m_text(dialogField(KeyboardType::text, &l10n::adminDealerAddressTextLbl))
    , m_street(dialogField(KeyboardType::text, &l10n::street))
    , m_ward(dialogField(KeyboardType::text, &wardLabel))
    , m_city(dialogField(KeyboardType::text, &cityLabel))
    , m_district(dialogField(KeyboardType::text, &l10n::adminNocRateDistrictLbl))
    , m_cancel(dialogCancel([this] { VornaSheet::pop(this); }))
    , m_save(new CusButton({.labelKey = &l10n::adminRewardVideoSaveBtn,
                            .onPressed = [this] { VornaSheet::pop(this, answer()); }}))
{
    column()->addWidget(dialogTitle(&l10n::adminDealerAddressTitle));
    // The array sets the order of the fields on the sheet, and pairs each with its own value so
    // that the two cannot drift apart.
    const std::pair<CusTextForm *, QString> fields[] = {{m_text, m_address.text},
                                                        {m_street, m_address.street},
                                                        {m_ward, m_address.ward},
                                                        {m_city, m_address.city},
                                                        {m_district, m_address.district}};
    for (const auto &[field, value] : fields) {
        field->setText(value);
        column()->addWidget(field);
    }
    addButtonRow(this, m_cancel, m_save);
    // Only an address still without its customer text opens ready for typing; a filled one is left
    // unfocused here.
    if (m_address.text.isEmpty())
        focusLater(m_text);
}

// Each field is trimmed but none is required, so blank fields come back as empty strings, and Save
// closes the sheet even when all five are blank.
AdminDealerAddress DealerAddressDialog::answer() const
{
    return {.text = m_text->text().trimmed(),
            .street = m_street->text().trimmed(),
            .ward = m_ward->text().trimmed(),
            .city = m_city->text().trimmed(),
            .district = m_district->text().trimmed()};
}

QCoro::Task<std::optional<AdminDealerAddress>> DealerAddressDialog::ask(QWidget *context,
                                                                       AdminDealerAddress address)
{
    const VornaSheetBuilder builder = [address](VornaSheet &sheet) -> QWidget * {
        return new DealerAddressDialog(address, &sheet);
    };
    QCoro::Task<std::optional<AdminDealerAddress>> asking =
        showVornaSheet<AdminDealerAddress>(context, builder);
    co_return co_await std::move(asking);
}

// The set and the callback are taken over by value: later switch changes touch this copy alone,
// and the caller learns of them through toggle.
DealerBrandsSheet::DealerBrandsSheet(QSet<QString> onSale, Toggle toggle, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_onSale(std::move(onSale))
    , m_toggle(std::move(toggle))
    , m_rows(new QWidget)
    , m_empty(new KitText({.key = &l10n::adminBrandsSheetEmpty,
                           .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
{
    column()->addWidget(dialogTitle(&l10n::adminBrandsSheetTitle));
    column()->addWidget(new KitText(
        {.key = &l10n::adminBrandsSheetHint, .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::s8);
    auto *content = new QWidget;
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(m_empty);
    contentColumn->addWidget(m_rows);
    // The view starts as loading, since the read begins only after the constructor. Retry runs the
    // same loadBrands() as the first read.
    m_view = new ReadStateView({.loading = true,
                                .onRetry = [this] { launch(loadBrands()); },
                                .child = content,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    column()->addWidget(m_view);
    // Names depend on the language, so a change of language rebuilds the rows. This must come
    // after m_view is set, because showBrands() uses it.
    followLanguage(m_rows, [this] { showBrands(); });
    // The limit is taken once, from the window's height at this moment: a window 900 high allows
    // 720. qMax keeps it at 1 or more for a window with no height yet.
    if (parent)
        setMaximumHeight(qMax(1, qRound(parent->window()->height() * kBrandsSheetHeight)));
    QTimer::singleShot(0, this, [this] { launch(loadBrands()); });
}

// Clearing m_error first turns a retry after a failed read back into the loading state. m_brands
// is left alone until a read succeeds, so a failure never wipes a list that was already there.
QCoro::Task<void> DealerBrandsSheet::loadBrands()
{
    const Owner owner(this);
    m_error.reset();
    showBrands();
    const AdminCatalogRepository catalog = AdminCatalogRepository().ownedBy(owner);
    QCoro::Task<std::vector<AdminBrandRow>> reading = asApiFailure(catalog.brands());
    Outcome<std::vector<AdminBrandRow>> read = co_await owner.attempt(std::move(reading));
    if (!read) {
        m_error = messageCode(read.error().code(), this);
        co_return showBrands();
    }
    // Inactive brands are dropped and the catalogue's order is kept. If every brand is inactive
    // the result is an empty list, not none, so the sheet shows its empty text instead of loading
    // on.
    std::vector<AdminBrandRow> active;
    for (AdminBrandRow &brand : read.value()) {
        if (brand.isActive)
            active.push_back(std::move(brand));
    }
    m_brands = std::move(active);
    showBrands();
}

// Loading means neither a list nor an error yet. The rows are rebuilt from scratch on each call,
// and m_switches is cleared along with them so that it holds no pointer to a retired switch.
void DealerBrandsSheet::showBrands()
{
    m_view->setLoading(!m_brands && !m_error);
    m_view->setError(m_error);
    retireLayoutItems(m_rows->layout());
    m_switches.clear();
    const bool empty = m_brands && m_brands->empty();
    m_empty->setVisible(empty);
    if (!m_brands)
        return;
    const bool nepali = isNepali(this);
    for (const AdminBrandRow &brand : *m_brands) {
        // A brand without a Nepali name falls back to its main name, so no row is left blank.
        const QString label = nepali && !brand.nameNe.isEmpty() ? brand.nameNe : brand.name;
        auto *row = new QHBoxLayout;
        row->setSpacing(Spacing::s8);
        row->addWidget(new KitText({.text = label, .style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}}), 1);
        // The id is copied for the lambda, as brand refers into m_brands, which a later load
        // replaces.
        const QString id = brand.id;
        auto *toggleSwitch = new CusAdaptiveSwitch(m_onSale.contains(id), [this, id](bool on) {
            launch(toggle(id, on));
        });
        toggleSwitch->setAccessibleName(label);
        // This property ties a switch to its brand; syncSwitches() and toggle() find their switch
        // by it, so the name must match in all three places.
        toggleSwitch->setProperty("brandId", id);
        row->addWidget(toggleSwitch);
        m_switches.push_back(toggleSwitch);
        static_cast<QVBoxLayout *>(m_rows->layout())->addLayout(row);
    }
    // Rows rebuilt while a save is running, for instance by a change of language, must come up
    // disabled too.
    syncSwitches();
}

void DealerBrandsSheet::syncSwitches()
{
    // The switch being saved shows its new position until the answer.
    for (CusAdaptiveSwitch *toggleSwitch : m_switches) {
        toggleSwitch->setDisabled(m_busy.has_value());
        if (!m_busy)
            toggleSwitch->setValue(m_onSale.contains(toggleSwitch->property("brandId").toString()));
    }
}

// Worked example: with A on sale, toggle(B, true) disables all switches and shows B as on. If the
// write succeeds the set becomes A and B; if it fails the set is still A, and the last
// syncSwitches() puts B back to off.
QCoro::Task<void> DealerBrandsSheet::toggle(QString brandId, bool onSale)
{
    const Owner owner(this);
    // One save at a time: a call made during another is dropped without reaching m_toggle.
    if (m_busy) {
        syncSwitches();
        co_return;
    }
    // Set before syncSwitches(), which then disables the switches but leaves their positions
    // alone.
    m_busy = brandId;
    syncSwitches();
    for (CusAdaptiveSwitch *toggleSwitch : m_switches) {
        if (toggleSwitch->property("brandId").toString() == brandId)
            toggleSwitch->setValue(onSale);
    }
    QCoro::Task<WriteResult<bool>> saving = m_toggle(brandId, onSale);
    const WriteResult<bool> saved = co_await owner.call(std::move(saving));
    // The set changes only on a confirmed write. An end of busy gets no message, but the switch
    // still returns to its old position below.
    if (saved.written()) {
        if (onSale)
            m_onSale.insert(brandId);
        else
            m_onSale.remove(brandId);
    } else if (saved.end != WriteEnd::busy) {
        showSnack(this, messageCode(saved.code(), this), SnackType::error);
    }
    // Must come before syncSwitches(): with m_busy still set, the switches would stay disabled and
    // not take their positions from m_onSale.
    m_busy.reset();
    syncSwitches();
}

}  // namespace vorna
