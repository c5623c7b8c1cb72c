#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/MapPage", whose extra is an optional JSON object with the numbers "lat" and "lng" and
// the text "name". The page closes with a QVariantList [longitude, latitude, address text].
void addMapPickerRoutes(RouteTable &routes);

// The feature's routes.
void registerMapPickerFeature(FeatureRegistry &registry);

}  // namespace vorna
