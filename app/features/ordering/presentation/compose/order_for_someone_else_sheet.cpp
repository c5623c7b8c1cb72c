/*
 * Collects a recipient's name, phone and optional saved address, and returns them as one result
 * through the awaited sheet. askRecipient() opens the sheet and stores what it yields, while
 * done() checks the fields and closes it. Choosing an address opens a second sheet from
 * pickAddress(), which hands it servesPosition() as the delivery check. m_busy spans that second
 * sheet and drives the address row's look through refreshAddressRow().
 */
#include "order_for_someone_else_sheet.h"

#include "saved_address_picker_bottom_sheet.h"

#include "features/order/api/coverage_repository_v2.h"

#include "core/bloc/owner.h"
#include "core/format/form_validator.h"
#include "core/frame/kit_glyph.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

OrderForSomeoneElseSheet::OrderForSomeoneElseSheet(QWidget *parent)
    : OrderSheetSurface(parent)
    , m_name(new CusTextForm(
          {.label = l10n::recipientName(this),
           .hint = l10n::recipientName(this),
           .keyboardType = KeyboardType::name,
           .validator = [this](const QString &text) { return requiredValidator(this, text); },
           .textColor = ColorRole::textPrimary}))
    , m_phone(new CusTextForm(
          {.label = l10n::recipientPhone(this),
           .hint = l10n::recipientPhone(this),
           .keyboardType = KeyboardType::phone,
           .validator = [this](const QString &text) { return phoneValidator(this, text); },
           .textColor = ColorRole::textPrimary}))
    , m_addressText(
          new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}))
    , m_addressFlame(new IgnitingFlame(16))
    , m_confirm(new CusButton({.label = l10n::confirm(this), .onPressed = [this] { done(); }}))
{
    column()->addWidget(
        new KitText({.text = l10n::orderForSomeoneElse(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addWidget(m_name);
    column()->addWidget(m_phone);
    auto *box = new QWidget;
    box->setMinimumHeight(48);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(Spacing::s8, Spacing::s8, Spacing::s8, Spacing::s8);
    row->setSpacing(Spacing::s12);
    row->addWidget(new KitGlyph({.name = QStringLiteral("location_on")}, IconSize::s22,
                                ColorRole::primaryOnSurface));
    row->addWidget(m_addressText, 1);
    row->addWidget(m_addressFlame);
    m_addressRow = new VornaInkWell(
        {.onTap = [this] { launch(pickAddress()); }, .borderRadius = Radius::r8}, box);
    column()->addWidget(m_addressRow);
    actions()->addWidget(m_confirm);
    column()->addStretch(1);
    // Has to come after the row is built: m_addressRow is not in the initializer list and has no
    // value until the assignment above.
    refreshAddressRow();
}

QCoro::Task<std::optional<OrderForSomeoneElseResult>>
OrderForSomeoneElseSheet::show(QWidget *context)
{
    VornaSheetBuilder builder = [](VornaSheet &sheet) -> QWidget * {
        return new OrderForSomeoneElseSheet(&sheet);
    };
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                              .isScrollControlled = true};
    return showVornaSheet<OrderForSomeoneElseResult>(context, std::move(builder), options);
}

QCoro::Task<bool>
OrderForSomeoneElseSheet::askRecipient(QWidget *page,
                                       std::optional<OrderForSomeoneElseResult> &recipient)
{
    // The owner is made before the wait, while page still exists. Awaiting through it is what
    // keeps the code below from writing into recipient, a member of page, once page is gone.
    const Owner owner(page);
    auto sheet = show(page);
    std::optional<OrderForSomeoneElseResult> result = co_await owner.call(std::move(sheet));
    // Closing without a result keeps a recipient given earlier, so false means unchanged, not
    // cleared.
    if (!result)
        co_return false;
    recipient = std::move(result);
    co_return true;
}

QCoro::Task<bool> OrderForSomeoneElseSheet::servesPosition(QString locationRaw)
{
    if (!GetSetStorage::hasValidCoordinates(locationRaw))
        co_return false;
    const QStringList parts = locationRaw.split(u',');
    const CoverageRepositoryV2 repository;
    const CoverageModel coverage = co_await repository.getCoverage(parts[0].trimmed().toDouble(),
                                                                   parts[1].trimmed().toDouble());
    co_return coverage.available;
}

// Call this after every change of m_address or m_busy, since nothing else updates the row. While
// busy it shows the flame and takes no taps.
void OrderForSomeoneElseSheet::refreshAddressRow()
{
    m_addressText->setText(m_address ? m_address->location : l10n::changeDeliveryAddress(this));
    m_addressRow->setAccessibleName(m_addressText->text());
    m_addressFlame->setVisible(m_busy);
    m_addressRow->setEnabled(!m_busy);
}

void OrderForSomeoneElseSheet::done()
{
    // Both results are taken before the test, so a bad name does not keep the phone from being
    // checked on the same press. Joining the calls with && would skip the second one.
    const bool nameOk = m_name->validate();
    const bool phoneOk = m_phone->validate();
    if (!nameOk || !phoneOk)
        return;
    // The number goes out in normalized form; if normalizing gives nothing, the trimmed text is
    // used instead.
    const QString phone =
        tryNormalizeNepalMobile(m_phone->text()).value_or(m_phone->text().trimmed());
    VornaSheet::pop(this, OrderForSomeoneElseResult{.name = m_name->text().trimmed(),
                                                    .phone = phone,
                                                    .address = m_address});
}

QCoro::Task<void> OrderForSomeoneElseSheet::pickAddress()
{
    if (m_busy)
        co_return;
    const Owner owner(this);
    // Set before the first suspension, so a second call returns at the check above instead of
    // opening another picker.
    m_busy = true;
    refreshAddressRow();
    SavedAddressPickerBottomSheet::CanDeliverTo check = [](QString raw) {
        return servesPosition(std::move(raw));
    };
    auto picker = SavedAddressPickerBottomSheet::show(this, std::move(check));
    const std::optional<SavedAddressPick> pick = co_await owner.call(std::move(picker));
    // Cleared before the pick is looked at, so the row works again after a dismissal or a refused
    // address as well as after a choice.
    m_busy = false;
    refreshAddressRow();
    if (!pick)
        co_return;
    // Only the address kind replaces m_address. The other two show a message and leave an address
    // picked earlier in place, so Confirm still sends that one.
    switch (pick->kind) {
    case SavedAddressPick::Kind::address:
        m_address = pick->address;
        refreshAddressRow();
        break;
    case SavedAddressPick::Kind::notServed:
        showSnack(this, l10n::sorryServiceNotAvailableAtSavedAddress(this), SnackType::info);
        break;
    case SavedAddressPick::Kind::checkFailed:
        showSnack(this, l10n::failedToFetchData(this), SnackType::info);
        break;
    }
}

}  // namespace vorna
