/*
 * Runs the order dialogs as coroutines on behalf of a page: correcting a quantity, completing a
 * delivery, and closing an open detail sheet. Each coroutine makes an Owner from the page and
 * awaits through it, so that OwnerGone ends the coroutine before later code touches the page.
 * correctOrderFlow builds on correctOrderQuantity and acts only on its true result.
 */
#include "desk_order_flows.h"

#include "desk_order_detail_sheet.h"

#include "features/desk/presentation/widgets/complete_delivery_sheet.h"
#include "features/desk/presentation/widgets/correct_order_bottom_sheet.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

namespace vorna {

QCoro::Task<bool> correctOrderQuantity(QWidget *page, OrderV2Model order)
{
    const Owner owner(page);
    // Takes the first goods line; canCorrectOrder admits only orders with exactly one, which makes
    // the choice unambiguous there.
    const auto first = std::find_if(order.lines.begin(), order.lines.end(),
                                    [](const OrderLineModel &line) { return line.isGoods(); });
    if (first == order.lines.end())
        co_return false;
    const OrderLineModel line = *first;
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    auto sheet = showVornaSheet<qint64>(
        page, [line](VornaSheet &s) { return new CorrectOrderBottomSheet(line, &s); }, options);
    const std::optional<qint64> qty = co_await owner.call(std::move(sheet));
    // No quantity means nothing is sent and no snack appears.
    if (!qty)
        co_return false;
    const OrderV2Repository repository = OrderV2Repository().ownedBy(owner);
    std::exception_ptr failure;
    try {
        auto sending = repository.correctOrder(order.id, {correctedLine(line, *qty)});
        co_await owner.call(std::move(sending));
    } catch (const OwnerGone &) {
        // Must come before the general handler, which would store the exception and go on to show
        // a snack on page.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return true;
    // Rethrown to sort the failure by type: an ApiException gets the message for its code,
    // anything else the general one.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &error) {
        showSnack(page, messageCode(error.code(), page), SnackType::error);
    } catch (...) {
        showSnack(page, l10n::somethingWentWrong(page), SnackType::error);
    }
    co_return false;
}

QCoro::Task<void> correctOrderFlow(QWidget *page, OrderV2Model order, bool closeSheetAfter,
                                   std::function<void()> corrected)
{
    const Owner owner(page);
    auto correcting = correctOrderQuantity(page, std::move(order));
    const bool done = co_await owner.call(std::move(correcting));
    // No message is needed here, as correctOrderQuantity has already reported a refusal.
    if (!done)
        co_return;
    if (closeSheetAfter)
        closeOrderDetailSheet(page);
    corrected();
    showSnack(page, l10n::correctOrderSaved(page), SnackType::success);
}

QCoro::Task<void> completeDeliveryFlow(QWidget *page, OrderV2Model order,
                                       std::function<void()> delivered)
{
    const Owner owner(page);
    // delivered is copied, not moved, because it is needed again after the await.
    auto sheet = CompleteDeliverySheet::show(page, std::move(order), delivered);
    const std::optional<bool> done = co_await owner.call(std::move(sheet));
    // Comparing with true rules out both an empty result and false.
    if (done == true && delivered)
        delivered();
}

void closeOrderDetailSheet(QWidget *page)
{
    // Searches the whole window at any depth; a sheet already closed may still be in the widget
    // tree and is skipped, so it is not popped twice.
    for (DeskOrderDetailSheet *detail : page->window()->findChildren<DeskOrderDetailSheet *>()) {
        const VornaSheet *sheet = VornaSheet::enclosing(detail);
        if (sheet && !sheet->isClosed())
            VornaSheet::pop(detail);
    }
}

}  // namespace vorna
