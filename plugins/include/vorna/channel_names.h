// Names of the engine channels on which the platform plugins serve the app library.
#pragma once

namespace vorna::channels {

inline constexpr char kAppLinks[] = "vorna/app_links";
inline constexpr char kConnectivity[] = "vorna/connectivity";
inline constexpr char kFileSelector[] = "vorna/file_selector";
inline constexpr char kFirebaseCore[] = "vorna/firebase_core";
inline constexpr char kSecureStorage[] = "vorna/secure_storage";
inline constexpr char kLocalTimezone[] = "vorna/local_timezone";
inline constexpr char kGeolocation[] = "vorna/geolocation";
inline constexpr char kLocalAuth[] = "vorna/local_auth";
inline constexpr char kPermissions[] = "vorna/permissions";
inline constexpr char kPrinting[] = "vorna/printing";
inline constexpr char kSharing[] = "vorna/sharing";
inline constexpr char kUrlLauncher[] = "vorna/url_launcher";

}  // namespace vorna::channels
