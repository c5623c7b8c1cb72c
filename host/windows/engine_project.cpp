/*
 * Joins fixed file names to a base folder: "data" gives "data\icudtl.dat". The entry point and
 * arguments stay empty.
 */
#include "engine_project.h"

namespace {

constexpr wchar_t kAssetBundleFolder[] = L"vorna_assets";

} // namespace

EngineProject EngineProject::FromBaseFolder(const std::wstring &baseFolder)
{
    EngineProject project;
    project.assetBundlePath = baseFolder + L"\\" + kAssetBundleFolder;
    project.icuDataPath = baseFolder + L"\\icudtl.dat";
    project.appLibraryPath = baseFolder + L"\\app.so";
    return project;
}
