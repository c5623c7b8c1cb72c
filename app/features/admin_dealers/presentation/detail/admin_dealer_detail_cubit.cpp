/*
 * Reads one merchant's record for its page and sends the edits made to it. Each edit is packed as
 * a small value that can describe itself, send itself and check a freshly read record for its
 * effect. The shared write() picks the intent that edit belongs to, runs the edit there and, for
 * most kinds, reads the record again before it answers. All reads go through one method, where a
 * counter decides which answer may still change the state.
 */
#include "admin_dealer_detail_cubit.h"

#include "features/service_area/api/service_area_payload.h"
#include "features/service_area/api/service_area_ring.h"

#include "core/bloc/owner.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// The kind decides which fields of a DealerEdit count: text for contactPhone, owner and brand
// (there the brand's id), flag for brand alone, address and profile for their own kinds. A suspend
// uses none of them.
enum class DealerEditKind { contactPhone, offering, address, owner, brand, suspend };

// One edit of a merchant's record, and how the record shows it made.
struct DealerEdit final
{
    using Value = bool;

    AdminDealersRepository dealers;
    QString dealerId;
    DealerEditKind kind = DealerEditKind::contactPhone;
    QString text{};
    bool flag = false;
    AdminDealerAddress address{};
    DealerProfileModel profile{};

    // The edit's content as text. For a brand the sign carries the direction, so id "b7" gives
    // "b7+" when put on sale and "b7-" when taken off. A suspend has no text and gives an empty
    // string.
    QString figures() const
    {
        switch (kind) {
        case DealerEditKind::offering:
            return QString::fromStdString(AdminDealersRepository::offeringBody(profile).dump());
        case DealerEditKind::address:
            return QString::fromStdString(address.toMap().dump());
        case DealerEditKind::brand:
            return text + (flag ? u"+" : u"-");
        default:
            return text;
        }
    }
    QString keyAt(const QDateTime &) const { return {}; }

    bool shownBy(const AdminDealerModel &record) const
    {
        switch (kind) {
        case DealerEditKind::contactPhone:
            return record.contactPhone == text;
        // Both sides are turned into the request body first, so profile fields that are not part
        // of an offering cannot make a saved edit look unsaved.
        case DealerEditKind::offering:
            return AdminDealersRepository::offeringBody(record.profile) ==
                   AdminDealersRepository::offeringBody(profile);
        case DealerEditKind::address:
            return record.address == address;
        case DealerEditKind::owner:
            return record.owner && record.owner->phone == text;
        case DealerEditKind::brand:
            // Works both ways: with flag false the edit is shown once the id is absent from the
            // set.
            return record.onSaleBrandIds.contains(text) == flag;
        case DealerEditKind::suspend:
            return !record.isActive();
        }
        return false;
    }

    QCoro::Task<bool> send(WriteAttempt) const;
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const;
};

// Takes the edit by value, so the coroutine holds its own copy while the request is out. send() is
// a plain function that passes *this for this reason: a member coroutine would keep only a pointer
// to the object.
QCoro::Task<bool> sendDealerEdit(DealerEdit edit)
{
    const AdminDealersRepository &dealers = edit.dealers;
    switch (edit.kind) {
    case DealerEditKind::contactPhone:
        co_await dealers.saveContactPhone(edit.dealerId, edit.text);
        break;
    case DealerEditKind::offering:
        co_await dealers.saveOffering(edit.dealerId, edit.profile);
        break;
    case DealerEditKind::address:
        co_await dealers.saveAddress(edit.dealerId, edit.address);
        break;
    case DealerEditKind::owner:
        co_await dealers.setOwner(edit.dealerId, edit.text);
        break;
    case DealerEditKind::brand:
        co_await dealers.setBrandOnSale(edit.dealerId, edit.text, edit.flag);
        break;
    case DealerEditKind::suspend:
        co_await dealers.suspend(edit.dealerId);
        break;
    }
    // Reached only when the awaited call did not throw, so true means the request was answered
    // without an error.
    co_return true;
}

// True when a fresh record already shows the edit, and an empty optional when it does not. It
// never answers false, which would be a value and not "unsettled".
QCoro::Task<std::optional<bool>> readDealerEditBack(DealerEdit edit)
{
    const AdminDealersRepository fresh = edit.dealers.fresh();
    const AdminDealerModel record = co_await fresh.get(edit.dealerId);
    if (edit.shownBy(record))
        co_return true;
    co_return std::nullopt;
}

QCoro::Task<bool> DealerEdit::send(WriteAttempt) const
{
    return sendDealerEdit(*this);
}

QCoro::Task<std::optional<bool>> DealerEdit::readBack(WriteAttempt) const
{
    return readDealerEditBack(*this);
}

// Taking a merchant live; a lost answer is settled by the record's status, the count then
// unknown.
struct DealerReactivateWrite final
{
    using Value = std::optional<int>;

    AdminDealersRepository dealers;
    QString dealerId;

    QString figures() const { return QStringLiteral("reactivate"); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<std::optional<int>> send(WriteAttempt) const;
    QCoro::Task<std::optional<std::optional<int>>> readBack(WriteAttempt) const;
};

QCoro::Task<std::optional<int>> reactivateDealer(AdminDealersRepository dealers, QString dealerId)
{
    const int told = co_await dealers.reactivate(dealerId);
    co_return told;
}

// The outer optional says whether the record settles the write, the inner one holds the count. A
// live merchant gives a filled outer with an empty inner; otherwise the outer itself is empty.
QCoro::Task<std::optional<std::optional<int>>> readReactivationBack(AdminDealersRepository dealers,
                                                                   QString dealerId)
{
    const AdminDealerModel record = co_await dealers.fresh().get(dealerId);
    if (record.isActive())
        co_return std::optional<int>();
    co_return std::nullopt;
}

QCoro::Task<std::optional<int>> DealerReactivateWrite::send(WriteAttempt) const
{
    return reactivateDealer(dealers, dealerId);
}

QCoro::Task<std::optional<std::optional<int>>> DealerReactivateWrite::readBack(WriteAttempt) const
{
    return readReactivationBack(dealers, dealerId);
}

// A merchant's service area and, when moved, its shop position; a lost answer is settled by
// the record showing both.
struct ServiceAreaWrite final
{
    using Value = int;

    AdminDealersRepository dealers;
    QString dealerId;
    QList<GeoPoint> corners;
    std::optional<GeoPoint> shop;

    // The polygon as text, followed by the shop only when it is moved: 27.5 and 85.25 add "
    // 27.5,85.25". Seventeen significant digits are enough to tell any two doubles apart, so a
    // tiny move still changes the text.
    QString figures() const
    {
        QString figures = QString::fromStdString(serviceAreaPolygonPayload(corners).dump());
        if (shop)
            figures += QStringLiteral(" %1,%2").arg(shop->latitude(), 0, 'g', 17).arg(shop->longitude(), 0, 'g', 17);
        return figures;
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<int> send(WriteAttempt) const;
    QCoro::Task<std::optional<int>> readBack(WriteAttempt) const;
};

QCoro::Task<int> saveDealerArea(ServiceAreaWrite area)
{
    const int told = co_await area.dealers.saveServiceArea(area.dealerId, area.corners, area.shop);
    co_return told;
}

QCoro::Task<std::optional<int>> readDealerAreaBack(ServiceAreaWrite area)
{
    const AdminDealerModel record = co_await area.dealers.fresh().get(area.dealerId);
    // The record is compared with the ring that counterClockwise() makes of the corners, not with
    // the corners as drawn. A record without an area never matches.
    const bool areaShown = record.serviceArea && *record.serviceArea == counterClockwise(area.corners);
    // An unmoved shop is left out of the check, so the area alone settles the write.
    if (areaShown && (!area.shop || record.location == area.shop))
        co_return 0;
    co_return std::nullopt;
}

QCoro::Task<int> ServiceAreaWrite::send(WriteAttempt) const
{
    return saveDealerArea(*this);
}

QCoro::Task<std::optional<int>> ServiceAreaWrite::readBack(WriteAttempt) const
{
    return readDealerAreaBack(*this);
}

// The key under which write() finds the intent. A brand's id is part of its key, so two brands can
// be written side by side while a second press on the same one meets the running intent. Suspend
// uses "status", the key write() also gives a reactivation, so the two opposite changes share one
// intent.
QString editIntentName(DealerEditKind kind, const QString &brandId)
{
    switch (kind) {
    case DealerEditKind::contactPhone:
        return QStringLiteral("contactPhone");
    case DealerEditKind::offering:
        return QStringLiteral("offering");
    case DealerEditKind::address:
        return QStringLiteral("address");
    case DealerEditKind::owner:
        return QStringLiteral("owner");
    case DealerEditKind::brand:
        return QStringLiteral("brand:") + brandId;
    case DealerEditKind::suspend:
        return QStringLiteral("status");
    }
    return {};
}

}  // namespace

AdminDealerDetailCubit::AdminDealerDetailCubit(QString dealerId, AdminDealersRepository repository)
    : Cubit(AdminDealerDetailState{})
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
{}

void AdminDealerDetailCubit::load()
{
    launch(reload());
}

QCoro::Task<void> AdminDealerDetailCubit::reload()
{
    return read(true);
}

QCoro::Task<void> AdminDealerDetailCubit::refresh()
{
    return read(false);
}

QCoro::Task<void> AdminDealerDetailCubit::read(bool throughLoading)
{
    // Each read takes the next number and compares it after the wait. If a load is 1 and a refresh
    // started later is 2, the answer to 1 is dropped whenever it comes, be it a record or an
    // error.
    const int generation = ++m_generation;
    const Owner owner = this->owner();
    if (throughLoading)
        emit(AdminDealerDetailState{.status = AdminDealerDetailState::Status::loading});
    // Only a refresh asks the fresh repository. Reading after a write through the ordinary one
    // could bring back the record from before it.
    const AdminDealersRepository dealers =
        (throughLoading ? m_repository : m_repository.fresh()).ownedBy(owner);
    QCoro::Task<AdminDealerModel> fetched = asApiFailure(dealers.get(m_dealerId));
    Outcome<AdminDealerModel> answer = co_await owner.attempt(std::move(fetched));
    if (generation != m_generation)
        co_return;
    // The error state carries no dealer, so a failed refresh also takes away the record that was
    // shown.
    if (!answer) {
        const QString code = answer.error().code();
        co_return emit(AdminDealerDetailState{.status = AdminDealerDetailState::Status::error,
                                              .errorCode = code});
    }
    emit(AdminDealerDetailState{.status = AdminDealerDetailState::Status::loaded,
                                .dealer = std::move(answer).value()});
}

template <typename Write>
QCoro::Task<WriteResult<typename Write::Value>> AdminDealerDetailCubit::write(Write edit,
                                                                              bool refreshAfter)
{
    const Owner owner = this->owner();
    // The name has to be worked out before the edit is moved into run() below.
    QString name;
    if constexpr (std::is_same_v<Write, DealerEdit>)
        name = editIntentName(edit.kind, edit.text);
    else if constexpr (std::is_same_v<Write, ServiceAreaWrite>)
        name = QStringLiteral("serviceArea");
    else
        name = QStringLiteral("status");
    // A std::map keeps references to its elements valid when others are inserted, so this intent
    // stays in place while a write of another kind adds its own.
    WriteResult<typename Write::Value> result = co_await intent(name).run(owner, std::move(edit));
    // A busy, refused or unsettled write skips the read. After a written one the caller gets its
    // result only when the new state is out, and a failed read does not change that result.
    if (result.written() && refreshAfter) {
        QCoro::Task<void> reread = refresh();
        co_await owner.call(std::move(reread));
    }
    co_return result;
}

QCoro::Task<WriteResult<bool>> AdminDealerDetailCubit::saveContactPhone(QString phone)
{
    DealerEdit edit{.dealers = m_repository, .dealerId = m_dealerId,
                    .kind = DealerEditKind::contactPhone, .text = std::move(phone)};
    return write(std::move(edit), true);
}

QCoro::Task<WriteResult<bool>> AdminDealerDetailCubit::saveOffering(DealerProfileModel profile)
{
    DealerEdit edit{.dealers = m_repository, .dealerId = m_dealerId,
                    .kind = DealerEditKind::offering, .profile = std::move(profile)};
    return write(std::move(edit), true);
}

QCoro::Task<WriteResult<bool>> AdminDealerDetailCubit::saveAddress(AdminDealerAddress address)
{
    DealerEdit edit{.dealers = m_repository, .dealerId = m_dealerId,
                    .kind = DealerEditKind::address, .address = std::move(address)};
    return write(std::move(edit), true);
}

QCoro::Task<WriteResult<bool>> AdminDealerDetailCubit::setOwner(QString phone)
{
    DealerEdit edit{.dealers = m_repository, .dealerId = m_dealerId,
                    .kind = DealerEditKind::owner, .text = std::move(phone)};
    return write(std::move(edit), true);
}

QCoro::Task<WriteResult<bool>> AdminDealerDetailCubit::setBrandOnSale(QString brandId, bool onSale)
{
    DealerEdit edit{.dealers = m_repository, .dealerId = m_dealerId,
                    .kind = DealerEditKind::brand, .text = std::move(brandId), .flag = onSale};
    return write(std::move(edit), false);
}

QCoro::Task<WriteResult<bool>> AdminDealerDetailCubit::suspend()
{
    DealerEdit edit{.dealers = m_repository, .dealerId = m_dealerId, .kind = DealerEditKind::suspend};
    return write(std::move(edit), true);
}

QCoro::Task<WriteResult<std::optional<int>>> AdminDealerDetailCubit::reactivate()
{
    DealerReactivateWrite reactivation{.dealers = m_repository, .dealerId = m_dealerId};
    return write(std::move(reactivation), true);
}

QCoro::Task<WriteResult<int>> AdminDealerDetailCubit::saveServiceArea(QList<GeoPoint> corners,
                                                                      std::optional<GeoPoint> shop)
{
    ServiceAreaWrite area{.dealers = m_repository, .dealerId = m_dealerId, .corners = std::move(corners),
                          .shop = shop};
    return write(std::move(area), true);
}

}  // namespace vorna
