// Compiles the precompiled header that every app module reuses.
