#pragma once

#include "core/bloc/subscription.h"
#include "core/bloc/variant_state.h"

#include <QString>

#include <functional>

namespace vorna {

struct UnlinkInitial final
{
};
struct UnlinkLoading final
{
};
struct UnlinkSuccess final
{
};
struct UnlinkError final
{
    // The failure in its text form: the server's body, or the transport's error code.
    QString message;
};

// Not compared by value: a second success or the same error again is published too.
using UnlinkState = VariantState<UnlinkInitial, UnlinkLoading, UnlinkSuccess, UnlinkError>;

// What the profile page uses of leaving a business the legacy way, whose holder belongs to
// this feature. The root provides the holder as this.
class BusinessUnlink
{
public:
    virtual ~BusinessUnlink() = default;

    // Nothing offline; otherwise loading, then success or the error.
    virtual void unlink(QString phoneNumber) = 0;
    virtual const UnlinkState &unlinkState() const = 0;
    // Every state published from now on, while the subscription lives.
    virtual Subscription listenUnlink(std::function<void(const UnlinkState &)> listener) = 0;
};

}  // namespace vorna
