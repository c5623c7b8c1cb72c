#pragma once

namespace vorna {

// The e-mail change page (extra: the current address as a QString) and the phone change
// page; both are popped with the new value as a QString.
inline constexpr char kEmailChangeRoute[] = "/EmailChangePage";
inline constexpr char kPhoneChangeRoute[] = "/PhoneChangePage";

}  // namespace vorna
