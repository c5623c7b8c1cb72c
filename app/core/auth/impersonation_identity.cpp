/*
 * The defaulted destructor; implementations supply the account calls themselves.
 */
#include "impersonation_identity.h"

namespace vorna {

ImpersonationIdentity::~ImpersonationIdentity() = default;

}  // namespace vorna
