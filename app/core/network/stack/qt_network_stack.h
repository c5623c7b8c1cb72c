#pragma once

namespace vorna {

class FeatureRegistry;

// The network stack over Qt Network: the entry of its library registers it, and a program
// that links it itself (the suites, the render tool, the benchmarks) puts it in place with
// useLinkedNetworkStack() before its first request.
void registerNetworkStack(FeatureRegistry &registry);
void useLinkedNetworkStack();

}  // namespace vorna
