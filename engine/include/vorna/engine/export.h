/*
 * Exports the engine's C++ symbols when building it and imports them elsewhere on Windows.
 */
#pragma once

#if defined(_WIN32)
#  if defined(VORNA_ENGINE_BUILD)
#    define VORNA_ENGINE_CXX_API __declspec(dllexport)
#  else
#    define VORNA_ENGINE_CXX_API __declspec(dllimport)
#  endif
#else
#  define VORNA_ENGINE_CXX_API __attribute__((visibility("default")))
#endif
