// Compiles the precompiled header that every test suite reuses.
