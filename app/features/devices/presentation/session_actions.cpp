/*
 * Holds the parts of signing a device out that need no page class: telling which family this
 * device belongs to, asking for confirmation and reporting the result. A caller asks first, runs
 * the sign-out itself and hands its outcome to the report.
 */
#include "session_actions.h"

#include "core/bloc/owner.h"
#include "core/network/api_exception.h"
#include "core/network/jwt_claims.h"
#include "core/network/json_text.h"
#include "core/network/message_code.h"
#include "core/utils/secure_storage.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<std::optional<QString>> currentDeviceFamilyId()
{
    QString token;
    try {
        token = co_await secureStorage().getRefreshTokenV2();
    } catch (...) {
        // A storage failure is treated like a missing token, so callers get "unknown" and never an
        // exception from the read.
        co_return std::nullopt;
    }
    if (token.isEmpty())
        co_return std::nullopt;
    const nlohmann::ordered_json payload = jwtPayload(token);
    if (!payload.is_object())
        co_return std::nullopt;
    // A claim that is present but null counts as absent, so it isn't turned into text and compared
    // as a family.
    const auto claim = payload.find("familyId");
    if (claim == payload.end() || claim->is_null())
        co_return std::nullopt;
    co_return jsonText(*claim);
}

QCoro::Task<bool> confirmRevoke(QWidget *page)
{
    const Owner owner(page);
    // Only the yes button closes the sheet with a value here; the sheet is captured by reference
    // because the button belongs to it.
    VornaSheetBuilder builder = [page](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .title = l10n::logOutThisDeviceConfirm(page)},
                                            &sheet);
    };
    auto asking = showVornaSheet<bool>(page, builder, {.backgroundColor = ColorRole::transparent});
    const std::optional<bool> yes = co_await owner.call(std::move(asking));
    // A sheet that ends without a value counts as a no, so nothing is signed out unless yes was
    // pressed.
    co_return yes.value_or(false);
}

void reportRevoke(QWidget *page, const Outcome<void> &done)
{
    if (done)
        showSnack(page, l10n::deviceRevoked(page), SnackType::success);
    else
        showSnack(page, messageCode(done.error().code(), page), SnackType::error);
}

}  // namespace vorna
