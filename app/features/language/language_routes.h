#pragma once

#include <memory>

namespace vorna {

class FeatureRegistry;

class LanguageCubit;
class RouteTable;

// The process-wide language holder over its repository, for the root widget to provide.
std::unique_ptr<LanguageCubit> makeLanguageCubit();

// "/LanguagePage", whose extra is the flag fromSettings (absent or not a bool: false).
void addLanguageRoutes(RouteTable &routes);

// The language page and the language holder, a preference of the device.
void registerLanguageFeature(FeatureRegistry &registry);

}  // namespace vorna
