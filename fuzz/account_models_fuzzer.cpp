// Arbitrary bytes as the documents of the account and the address book: the "/me" document,
// the legacy profile record, the stored identity, saved addresses in their server and device
// forms, the current address, and a sign-in-as session and search result. Readers may refuse
// a document only with ModelFormatError; what the app writes to the device reads back the same.
#include "features/auth/api/me_response_model.h"
#include "features/auth/api/profile_response_model.h"
#include "features/profile/presentation/profile_state.h"
#include "features/setting/api/address_state.h"
#include "features/setting/api/saved_address_model.h"
#include "features/setting/presentation/saved_addresses_state.h"

#include "core/auth/impersonation_info.h"
#include "core/auth/sign_in_as_candidate.h"
#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

using nlohmann::ordered_json;

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

template <typename Read> void refusedOnlyAsMalformed(Read read)
{
    try {
        read();
    } catch (const vorna::ModelFormatError &) {
        // A field of the wrong kind: the caller reports the error.
    }
}

void readAccount(const ordered_json &document)
{
    refusedOnlyAsMalformed([&] {
        const vorna::MeResponseModel me = vorna::MeResponseModel::fromMap(document);
        (void)me.memberships.size();
    });
    refusedOnlyAsMalformed([&] {
        const auto legacy = vorna::ProfileResponseModel::fromMap(document);
        require(vorna::ProfileResponseModel::fromMap(legacy.toMap()) == legacy);
    });
    if (const auto state = vorna::ProfileState::fromJson(document)) {
        const ordered_json stored = state->toJson();
        const auto again = vorna::ProfileState::fromJson(stored);
        require(again && again->toJson() == stored);
    }
}

void readAddresses(const ordered_json &document)
{
    refusedOnlyAsMalformed([&] {
        const auto address = vorna::SavedAddressModel::fromApiMap(document);
        (void)address.toApiMap().dump();
        require(vorna::SavedAddressModel::fromMap(address.toMap()) == address);
    });
    const auto stored = vorna::SavedAddressModel::fromMap(document);
    require(vorna::SavedAddressModel::fromMap(stored.toMap()) == stored);
    const auto current = vorna::AddressState::fromMap(document);
    require(vorna::AddressState::fromMap(current.toMap()) == current);
    if (const auto state = vorna::SavedAddressesState::fromJson(document))
        require(vorna::SavedAddressesState::fromJson(state->toJson()) == state);
}

void readSignInAs(const ordered_json &document)
{
    if (const auto info = vorna::ImpersonationInfo::fromMap(document))
        require(vorna::ImpersonationInfo::fromMap(info->toMap()).has_value());
    if (document.is_object())
        (void)vorna::SignInAsCandidate::fromMap(document).memberships.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ordered_json document;
    try {
        document = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
    readAccount(document);
    readAddresses(document);
    readSignInAs(document);
    // A list answer, as the address book and the search read it, element by element.
    if (document.is_array()) {
        for (const ordered_json &element : document) {
            readAddresses(element);
            readSignInAs(element);
        }
    }
    return 0;
}
