/*
 * Lays out a sheet of address tiles with a save row and runs the action a tap starts. A tile tap
 * launches a coroutine that shows the busy layer, awaits the caller's delivery check and pops the
 * sheet with the outcome, while the save row pushes another page and leaves the sheet open. The
 * tiles are rebuilt whenever the address book notifies its listener. Both tap handlers read m_busy
 * before launching, so neither action starts while a check runs.
 */
#include "saved_address_picker_bottom_sheet.h"

#include "features/order/api/sheet_option_row.h"

#include "features/setting/api/address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/kit_glyph.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "features/setting/api/setting_routes.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kPickerHeightShare = 0.6;

// The translucent dark layer with the flame while an address is checked.
class PickerBusyLayer final : public QWidget
{
public:
    explicit PickerBusyLayer(QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new IgnitingFlame(28), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Alpha 96 of 255 is about 38 % black, so the tiles stay visible underneath.
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 96));
    }
};

// Skips empty parts so that no stray separator appears: street "Main", no building and floor "3"
// give "Main, 3". With all three empty the result is empty, and addressTile then leaves the
// subtitle out.
QString joinedParts(const SavedAddressModel &address)
{
    QStringList parts;
    for (const QString &part :
         {address.addressStreet, address.addressBuilding, address.addressFloor}) {
        if (!part.isEmpty())
            parts.push_back(part);
    }
    return parts.join(QStringLiteral(", "));
}

VornaInkWell *addressTile(const SavedAddressModel &address, std::function<void()> onTap)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(Spacing::s4, Spacing::s10, Spacing::s4, Spacing::s10);
    row->setSpacing(Spacing::s12);
    row->addWidget(new KitGlyph({.name = QStringLiteral("location_on")}, IconSize::s22,
                                ColorRole::primaryOnSurface),
                   0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    // A location of blanks only counts as empty and falls back to the raw position, so the tile
    // and its accessible name still have something to show.
    const QString title =
        address.location.trimmed().isEmpty() ? address.locationRaw : address.location;
    texts->addWidget(new KitText(
        {.text = title, .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}));
    const QString subtitle = joinedParts(address);
    if (!subtitle.isEmpty())
        texts->addWidget(
            new KitText({.text = subtitle,
                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                         .maxLines = 1}));
    row->addLayout(texts, 1);
    auto *tile = new VornaInkWell({.onTap = std::move(onTap), .borderRadius = Radius::r8}, box);
    tile->setAccessibleName(title);
    return tile;
}

}  // namespace

// Outcomes without an address; a caller must look at kind before reading address.
const SavedAddressPick SavedAddressPickerBottomSheet::notServed{
    .kind = SavedAddressPick::Kind::notServed};
const SavedAddressPick SavedAddressPickerBottomSheet::checkFailed{
    .kind = SavedAddressPick::Kind::checkFailed};

SavedAddressPickerBottomSheet::SavedAddressPickerBottomSheet(CanDeliverTo canDeliverTo,
                                                             QWidget *parent)
    : OrderSheetSurface(parent, {.spacing = Spacing::s8, .actionsGap = Spacing::s8})
    , m_canDeliverTo(std::move(canDeliverTo))
    , m_book(read<AddressBook>(parent))
    , m_list(new QVBoxLayout)
    , m_busyLayer(new PickerBusyLayer(this))
{
    column()->addWidget(sheetCloseHandle(this));
    column()->addWidget(
        new KitText({.text = l10n::deliveryLocation(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addWidget(sheetDivider());
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    column()->addLayout(m_list);
    m_saveRow =
        sheetActionRow({.icon = QStringLiteral("add_location_alt"),
                        .text = l10n::saveAddress(this),
                        .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary},
                        .padding = QMargins(Spacing::s4, Spacing::s10, Spacing::s4, Spacing::s10),
                        .radius = Radius::r8,
                        .onTap = [this] {
                            if (!m_busy)
                                launch(saveAddress());
                        }});
    actions()->addWidget(m_saveRow);
    column()->addStretch(1);
    // Qt shows child widgets along with their parent unless they were hidden explicitly, so
    // without this the dark layer would appear when the sheet opens.
    m_busyLayer->hide();
    rebuildTiles();
    // The callback touches m_tiles, so m_subscription is declared after it in the class and is
    // therefore destroyed before it.
    m_subscription = m_book.listenSaved([this] { rebuildTiles(); });
}

QCoro::Task<std::optional<SavedAddressPick>>
SavedAddressPickerBottomSheet::show(QWidget *context, CanDeliverTo canDeliverTo)
{
    // The height is read once and the conversion truncates: a window 801 high gives 480.6, so the
    // cap is 480, and a later window resize does not change it.
    const int maxHeight = int(context->window()->height() * kPickerHeightShare);
    VornaSheetBuilder builder = [canDeliverTo = std::move(canDeliverTo),
                                 maxHeight](VornaSheet &sheet) -> QWidget * {
        // The capture is const inside this lambda, so the body receives a copy of canDeliverTo and
        // the builder keeps its own.
        auto *body = new SavedAddressPickerBottomSheet(canDeliverTo, &sheet);
        body->setMaximumHeight(maxHeight);
        return body;
    };
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                              .isScrollControlled = true};
    return showVornaSheet<SavedAddressPick>(context, std::move(builder), options);
}

void SavedAddressPickerBottomSheet::rebuildTiles()
{
    retireLayoutItems(m_list);
    // These are plain pointers to the widgets just retired, so they must go in the same step or
    // tiles() would hand out old tiles.
    m_tiles.clear();
    for (const SavedAddressModel &address : m_book.savedAddresses()) {
        // Captures a copy of the address, because the book's list may have changed by the time of
        // the tap. The m_busy test keeps a second tap from starting another check and popping the
        // sheet twice.
        VornaInkWell *tile = addressTile(address, [this, address] {
            if (!m_busy)
                launch(onAddressTap(address));
        });
        m_tiles.push_back(tile);
        m_list->addWidget(tile);
    }
}

void SavedAddressPickerBottomSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_busyLayer->setGeometry(rect());
    m_busyLayer->setVisible(busy);
    // Raised each time because Qt stacks a sibling created after the layer, such as a rebuilt
    // tile, above it.
    m_busyLayer->raise();
}

void SavedAddressPickerBottomSheet::resizeEvent(QResizeEvent *event)
{
    OrderSheetSurface::resizeEvent(event);
    // The layer belongs to no layout, so its size has to follow the sheet by hand.
    m_busyLayer->setGeometry(rect());
}

// Takes the address by value so that the coroutine's frame owns it: the book may change during the
// check, and rebuildTiles then retires the tile whose handler held the original.
QCoro::Task<void> SavedAddressPickerBottomSheet::onAddressTap(SavedAddressModel address)
{
    const Owner owner(this);
    setBusy(true);
    QCoro::Task<bool> check = m_canDeliverTo(address.locationRaw);
    auto served = co_await owner.attempt(asApiFailure(std::move(check)));
    setBusy(false);
    // The result has two levels: no value when the check failed, otherwise the check's own bool,
    // so it must be tested before it is dereferenced. The served case sets only the address, since
    // kind defaults to address.
    if (!served)
        VornaSheet::pop(this, checkFailed);
    else if (*served)
        VornaSheet::pop(this, SavedAddressPick{.address = std::move(address)});
    else
        VornaSheet::pop(this, notServed);
}

// Returns nothing to the list: an address added on the pushed page shows up here through the
// book's listener.
QCoro::Task<void> SavedAddressPickerBottomSheet::saveAddress()
{
    const Owner owner(this);
    VornaNavigator *navigator = pageNavigator(this);
    if (!navigator)
        co_return;
    // The nested braces make an object with one member, {"mode":"add"}, rather than an array.
    nlohmann::ordered_json mode = {{"mode", "add"}};
    QCoro::Task<void> push = navigator->push(kYourAddressRoute, mode);
    co_await owner.call(std::move(push));
}

}  // namespace vorna
