// The host's platform helpers, which the native tests replace: their real forms are exercised
// under Wine.

#include "fakes.h"

#include "utils.h"

namespace fake {

Utils &utils()
{
    static Utils state;
    return state;
}

void Reset()
{
    win32() = Win32{};
    ResetEngine();
    utils() = Utils{};
    pluginRegistrations().clear();
}

} // namespace fake

void OpenDebugConsole()
{
    fake::win32().calls.push_back("OpenDebugConsole");
    ++fake::utils().debugConsolesOpened;
}

std::vector<std::string> CollectUtf8Arguments()
{
    return fake::utils().arguments;
}

// ASCII only, which is all these tests pass.
std::string WideToUtf8(const wchar_t *utf16)
{
    std::string result;
    for (const wchar_t *unit = utf16; unit != nullptr && *unit != 0; ++unit)
        result.push_back(*unit < 0x80 ? static_cast<char>(*unit) : '?');
    return result;
}

std::wstring ExecutableDirectory()
{
    return fake::utils().executableDirectory;
}
