/*
 * Declares the function that registers the history cubits for the session.
 */
#pragma once

namespace vorna {

class FeatureRegistry;

void registerHistoryHolders(FeatureRegistry &registry);

}  // namespace vorna
