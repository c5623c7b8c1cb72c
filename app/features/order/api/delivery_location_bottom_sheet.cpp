/*
 * Lists the saved addresses and lets the customer choose the one orders go to, or leave for the
 * address editor. The rows are drawn from the address book and rebuilt whenever it reports a
 * change. A tap saves the choice on the server first, then in the book, and then closes the sheet.
 * The busy flag allows one save at a time and also blocks the editor row. Both coroutines are
 * written to go on after the sheet has closed.
 */
#include "delivery_location_bottom_sheet.h"

#include "features/order/api/sheet_option_row.h"

#include "features/setting/api/address_book.h"
#include "features/setting/api/saved_addresses_repository.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/kit_glyph.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "features/setting/api/setting_routes.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

// A long address is cut with an ellipsis at the end of its second line.
constexpr int kAddressRowSubtitleLines = 2;

// The tinted background of the selected address.
class SelectedAddressBox final : public QWidget
{
public:
    explicit SelectedAddressBox(bool selected)
        : m_selected(selected)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An unselected box paints nothing but keeps the same margins, so rows stay aligned.
        if (!m_selected)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VornaTheme::of(this).primaryTint);
        painter.drawRoundedRect(rect(), Radius::r10, Radius::r10);
    }

private:
    bool m_selected;
};

// Joins the place and the street, building and floor, leaving out empty parts. Location
// "Lakeside", street "Main Road", no building and floor "2" give "Lakeside — Main Road, 2". With
// every part empty the result is empty, and the row then shows only its title.
QString addressSubtitle(const SavedAddressModel &address)
{
    // A location of blanks alone gives way to locationRaw. Trimming serves only this test; the
    // text itself is used as stored.
    const QString first =
        address.location.trimmed().isEmpty() ? address.locationRaw : address.location;
    QStringList parts;
    for (const QString &part :
         {address.addressStreet, address.addressBuilding, address.addressFloor}) {
        if (!part.isEmpty())
            parts.push_back(part);
    }
    QStringList pieces;
    if (!first.isEmpty())
        pieces.push_back(first);
    if (!parts.isEmpty())
        pieces.push_back(parts.join(QStringLiteral(", ")));
    return pieces.join(QStringLiteral(" — "));
}

}  // namespace

// The book is looked up from parent and kept as a reference, so it must outlive the sheet.
DeliveryLocationBottomSheet::DeliveryLocationBottomSheet(QWidget *parent)
    : OrderSheetSurface(parent, {.spacing = Spacing::s8, .actionsGap = Spacing::s8})
    , m_book(read<AddressBook>(parent))
    , m_list(new QVBoxLayout)
{
    column()->addWidget(
        new KitText({.text = l10n::deliveryLocation(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    column()->addLayout(m_list);
    m_saveNew =
        sheetActionRow({.icon = QStringLiteral("add"),
                        .text = l10n::addNewAddress(this),
                        .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary},
                        .padding = QMargins(Spacing::s8, Spacing::s12, Spacing::s8, Spacing::s12),
                        .radius = Radius::r10,
                        .onTap = [this] {
                            // While a choice is being saved, this tap does nothing.
                            if (!m_busy)
                                launch(saveNewAddress());
                        }});
    actions()->addWidget(m_saveNew);
    column()->addStretch(1);
    rebuild();
    // Subscribing before the load lets changes reported during the load reach rebuild(). The call
    // above has already drawn what the book holds now.
    m_subscription = m_book.listenSaved([this] { rebuild(); });
    if (m_book.savedAddresses().empty())
        m_book.loadFromApi();
}

QCoro::Task<void> DeliveryLocationBottomSheet::show(QWidget *context)
{
    VornaSheetBuilder builder = [](VornaSheet &sheet) -> QWidget * {
        return new DeliveryLocationBottomSheet(&sheet);
    };
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                              .isScrollControlled = true,
                              .showDragHandle = true};
    VornaSheetClosing closing(VornaSheet::open(context, builder, options));
    co_await std::move(closing);
}

bool DeliveryLocationBottomSheet::showsLoading() const
{
    return m_loading != nullptr;
}

// Redraws the whole list from the book. The old widgets are retired first, and the row list,
// loading pointer and selected index are reset with them, so none of them refers to a retired
// widget.
void DeliveryLocationBottomSheet::rebuild()
{
    retireLayoutItems(m_list);
    m_rows.clear();
    m_loading = nullptr;
    m_selected = -1;
    const std::vector<SavedAddressModel> addresses = m_book.savedAddresses();
    // The flame shows only when there is nothing to list; a reload with addresses present keeps
    // the rows visible. An empty book that is not loading leaves the list blank.
    if (addresses.empty() && m_book.isLoading()) {
        m_loading = new QWidget;
        auto *box = new QVBoxLayout(m_loading);
        box->setContentsMargins(0, 24, 0, 24);
        box->addWidget(new IgnitingFlame(28), 0, Qt::AlignHCenter);
        m_list->addWidget(m_loading);
        return;
    }
    const std::optional<SavedAddressModel> chosen = m_book.defaultAddress();
    for (std::size_t index = 0; index < addresses.size(); ++index) {
        const SavedAddressModel &address = addresses[index];
        // Without a default address, or with one whose id is not in the list, no row is marked and
        // m_selected stays -1.
        const bool selected = chosen && chosen->id == address.id;
        if (selected)
            m_selected = int(index);
        auto *box = new SelectedAddressBox(selected);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(Spacing::s8, Spacing::s10, Spacing::s8, Spacing::s10);
        row->setSpacing(Spacing::s12);
        row->addWidget(new KitGlyph({.name = QStringLiteral("location_on")}, IconSize::s22,
                                    ColorRole::primaryOnSurface),
                       0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(Spacing::s2);
        const QString title = m_book.labelText(this, address.label);
        texts->addWidget(new KitText(
            {.text = title, .style = [selected](const VornaTheme &t) {
                 return smSemibold(selected ? readableOn(t.accent, t.primaryTint, t.textContrast)
                                            : t.textPrimary);
             }}));
        const QString subtitle = addressSubtitle(address);
        if (!subtitle.isEmpty())
            texts->addWidget(
                new KitText({.text = subtitle,
                             .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                             .maxLines = kAddressRowSubtitleLines}));
        row->addLayout(texts, 1);
        if (selected)
            row->addWidget(new KitGlyph({.name = QStringLiteral("check_circle")}, IconSize::s22,
                                        ColorRole::primaryOnSurface),
                           0, Qt::AlignVCenter);
        // address refers into a vector local to this method, so the tap handler needs its own copy
        // of the id.
        const QString id = address.id;
        auto *ink = new VornaInkWell(
            {.onTap = [this, id] { onRowTap(id); }, .borderRadius = Radius::r10}, box);
        // The accessible name joins title and subtitle, so the whole row is announced as one item.
        ink->setAccessibleName(subtitle.isEmpty() ? title
                                                  : title + QStringLiteral(", ") + subtitle);
        m_rows.push_back(ink);
        m_list->addWidget(ink);
        // The divider follows its row, so the selected row has none beneath it, while an
        // unselected last row does.
        if (!selected)
            m_list->addWidget(sheetDivider());
    }
}

void DeliveryLocationBottomSheet::onRowTap(const QString &id)
{
    if (m_busy)
        return;
    // Set before the launch, so a second tap cannot start another save. Only a failure clears it,
    // because success closes the sheet.
    m_busy = true;
    launch(selectAddress(QPointer<DeliveryLocationBottomSheet>(this), &m_book, id));
}

// Static, with the id taken by value and the sheet through a QPointer, so nothing here relies on
// the sheet surviving the request. The book is a plain pointer and must still exist when the
// request ends.
QCoro::Task<void>
DeliveryLocationBottomSheet::selectAddress(QPointer<DeliveryLocationBottomSheet> sheet,
                                           AddressBook *book, QString id)
{
    const SavedAddressesRepository repository;
    try {
        co_await repository.setDefaultSavedAddress(id);
    } catch (...) {
        // std::current_exception() gives the failure only inside the handler, so the code is taken
        // here, before anything else.
        const QString code = errorCodeOf(std::current_exception());
        if (!sheet)
            co_return;
        // Clearing the flag lets the customer try again on the sheet, which stays open.
        sheet->m_busy = false;
        showSnack(sheet, messageCode(code, sheet), SnackType::error);
        co_return;
    }
    // Reached only after the server accepted the choice, so a failed request leaves the book as it
    // was.
    book->setDefaultAddress(id);
    if (sheet)
        VornaSheet::pop(sheet);
}

QCoro::Task<void> DeliveryLocationBottomSheet::saveNewAddress()
{
    // The navigator is found while the sheet is still open. After the pop nothing uses this, since
    // the sheet may be gone.
    const QPointer<VornaNavigator> navigator = pageNavigator(this);
    VornaSheet::pop(this);
    if (!navigator)
        co_return;
    // The push is owned through the navigator, not through the sheet that was just closed.
    const Owner owner(navigator);
    nlohmann::ordered_json mode = {{"mode", "add"}};
    QCoro::Task<void> push = navigator->push(kYourAddressRoute, mode);
    co_await owner.call(std::move(push));
}

}  // namespace vorna
