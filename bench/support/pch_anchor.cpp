// Compiles the precompiled header that the benchmarks reuse.
