#pragma once

#include "features/order/api/order_v2_model.h"

#include <QString>

#include <variant>

namespace vorna {

// Who started an order action: a page takes one of its own (OrderActionCubit::newOrigin())
// and reacts only to the outcomes it started, so a snack is shown once, where the user acted.
using OrderActionOrigin = quint64;

struct OrderActionInitial final
{
};
struct OrderActionLoading final
{
};
// The order as the server returned it.
struct OrderActionSuccess final
{
    OrderV2Model order;
};
// A staff member's cash hand-over was recorded under this key.
struct OrderActionSettled final
{
    QString idempotencyKey;
};
struct OrderActionError final
{
    QString errorCode;
};

// The state of the shared order action holder, with the order acted on and who asked.
// No value equality: every emission reaches the listeners, also twice the same outcome.
struct OrderActionState final
{
    std::variant<OrderActionInitial, OrderActionLoading, OrderActionSuccess, OrderActionSettled,
                 OrderActionError>
        value;
    QString orderId{};
    OrderActionOrigin origin = 0;

    template <typename T> const T *as() const { return std::get_if<T>(&value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(value); }
};

}  // namespace vorna
