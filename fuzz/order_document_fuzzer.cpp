// Arbitrary bytes as an answer of the order endpoints: one order document, a page of orders
// and a quote, read as the repository reads them; each line goes back to its request form.
#include "features/order/api/order_list_page.h"
#include "features/order/api/order_quote_model.h"
#include "features/order/api/order_v2_model.h"

#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

void useOrder(const vorna::OrderV2Model &order)
{
    for (const vorna::OrderLineModel &line : order.lines)
        (void)line.toIntentMap().dump();
    for (const vorna::OrderStatusHistoryEntry &entry : order.statusHistory)
        (void)(entry.at ? entry.at->toMSecsSinceEpoch() : 0);
    (void)order.payment.isPaid();
    (void)(order.placedBy && order.placedBy->isAgent());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
    // A refused document is the readers' answer; the caller shows its error state.
    try {
        useOrder(vorna::OrderV2Model::fromMap(answer));
    } catch (const vorna::ModelFormatError &) {
    }
    try {
        for (const vorna::OrderV2Model &order : vorna::OrderListPage::fromMap(answer).items)
            useOrder(order);
    } catch (const vorna::ModelFormatError &) {
    }
    try {
        for (const vorna::OrderLineModel &line : vorna::OrderQuoteModel::fromMap(answer).lines)
            (void)line.toIntentMap().dump();
    } catch (const vorna::ModelFormatError &) {
    }
    return 0;
}
