// A shared library without the role libraries' entry, for the loader's test.
extern "C" __attribute__((visibility("default"))) int vorna_not_a_role_library()
{
    return 0;
}
