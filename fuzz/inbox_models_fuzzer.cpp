// Arbitrary bytes as the answers and stored states the inbox reads: an inbox page, a stored
// inbox, the unread count, a notification's data, and the same bytes as an incoming link.
#include "features/notification/data/models/notification_model.h"
#include "features/notification/data/models/notification_state.h"

#include "core/deep_link/deep_link.h"
#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"
#include "core/notifications/notification_target.h"
#include "core/notifications/unread_noti_count_response_model.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Links of the product's site are read past the scheme and host tests.
    static const vorna::DeepLink::Hosts hosts{.production = QStringLiteral("vorna.com.np"),
                                              .development = QStringLiteral("dev.vorna.com.np")};
    (void)vorna::DeepLink::parse(QString::fromUtf8(bytes), hosts);
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
    for (const vorna::NotificationModel &item :
         vorna::json_read::objects(answer, "items", vorna::NotificationModel::fromMap)) {
        (void)item.toMap().dump();
        (void)item.target().effectiveAudience();
        (void)item.target().opensInAnyRole();
    }
    (void)vorna::NotificationTarget::fromPush(answer).kind();
    try {
        if (const auto state = vorna::NotificationState::fromJson(answer))
            (void)state->toJson().dump();
    } catch (const vorna::ModelFormatError &) {
        // A stored inbox of the wrong shape: the holder starts empty.
    }
    try {
        (void)vorna::UnreadNotiCountResponseModel::fromMap(answer).toMap().dump();
    } catch (const vorna::ModelFormatError &) {
        // Not an integer count: the holder's error state.
    }
    return 0;
}
