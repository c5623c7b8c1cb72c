#pragma once

// Icon group of the application icon, used by the window class.
#define IDI_APP_ICON 101
