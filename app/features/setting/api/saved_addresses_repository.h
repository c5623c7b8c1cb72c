#pragma once

#include "features/setting/api/saved_address_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

// The fields of an address update; an absent one stays as the server has it.
struct SavedAddressUpdate final
{
    std::optional<QString> addressBuilding = {};
    std::optional<QString> addressDetails = {};
    std::optional<QString> addressFloor = {};
    std::optional<QString> addressStreet = {};
    std::optional<QString> label = {};
    std::optional<QString> location = {};
    std::optional<QString> locationRaw = {};
};

// The REST calls of the address book under "/addresses". A plain value; the client's
// failures reach the caller unchanged, and an answer of the wrong kind throws
// ModelFormatError.
class SavedAddressesRepository final : public ApiRepository<SavedAddressesRepository>
{
public:
    SavedAddressesRepository() = default;

    // GET "/addresses": the objects of a list answer in order; not a list gives none.
    QCoro::Task<std::vector<SavedAddressModel>> getSavedAddresses() const;
    // POST "/addresses" with the record's create body (its id is not sent).
    QCoro::Task<SavedAddressModel> addSavedAddress(SavedAddressModel address) const;
    // PATCH "/addresses/:id": the given fields, always "isDefault", "point" when
    // locationRaw holds two numbers.
    QCoro::Task<SavedAddressModel> updateSavedAddress(QString id, bool isDefault,
                                                      SavedAddressUpdate update = {}) const;
    // PATCH "/addresses/:id" {"isDefault": true}.
    QCoro::Task<SavedAddressModel> setDefaultSavedAddress(QString id) const;
    // POST "/addresses/:id/photo": the picture at filePath as the multipart file part "file",
    // named "photo.jpg"; the answer's photoUrl, none when absent. An answer that is not an
    // object, or whose photoUrl is not text, throws ModelFormatError.
    QCoro::Task<std::optional<QString>> uploadAddressPhoto(QString id, QString filePath) const;
    // DELETE "/addresses/:id", DELETE "/addresses/:id/photo".
    QCoro::Task<void> deleteSavedAddress(QString id) const;
    QCoro::Task<void> deleteAddressPhoto(QString id) const;

    // The update body, as updateSavedAddress sends it.
    static nlohmann::ordered_json updateBody(bool isDefault, const SavedAddressUpdate &update);
};

}  // namespace vorna
