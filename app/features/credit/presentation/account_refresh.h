#pragma once

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"

#include <QCoro/QCoroTask>

#include <QString>
#include <QWidget>

#include <optional>

namespace vorna {

// A failed read of an account that stays shown: a snack in the server's words.
inline void reportAccountReadFailure(QWidget *page, const std::optional<QString> &error)
{
    if (error)
        showSnack(page, messageCode(*error, page), SnackType::error);
}

// A pull or a returning connection on an account page: before the account shows, the first
// load; after, a read that keeps it shown and reports its failure.
template <typename Loaded, typename Cubit>
QCoro::Task<void> refreshKeepingAccountShown(QWidget *page, Cubit &cubit)
{
    const Owner owner(page);
    if (!cubit.state().template as<Loaded>()) {
        co_await owner.call(cubit.load());
        co_return;
    }
    const std::optional<QString> error = co_await owner.call(cubit.reload());
    reportAccountReadFailure(page, error);
}

}  // namespace vorna
