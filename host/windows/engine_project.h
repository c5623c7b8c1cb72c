#pragma once

#include <string>
#include <vector>

// What the engine is to run. The window keeps its own copy; the strings are converted to
// UTF-8 only where they cross into the engine.
struct EngineProject final
{
    std::wstring assetBundlePath;
    std::wstring icuDataPath;
    std::wstring appLibraryPath;
    std::string entryPointName;             // empty: the app library's default entry point
    std::vector<std::string> entryArguments; // UTF-8, without the program name

    // The shipped layout: the asset bundle, the ICU data file and the app library in one
    // base folder ("data" beside the executable).
    static EngineProject FromBaseFolder(const std::wstring &baseFolder);
};
