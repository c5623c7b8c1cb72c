#pragma once

#include <vorna/engine.h>

#include <string>
#include <vector>

namespace vorna::host {

// What the engine is to run, kept by the host for the life of its window.
struct EngineProject
{
    std::string assetBundlePath;
    std::string icuDataPath;
    std::string appLibraryPath;
    std::string entryPointName;
    std::vector<std::string> entryArguments;

    // Project paths relative to the folder of the executable: the "data" folder there.
    static EngineProject fromDataFolder(const std::string &dataFolder,
                                        std::vector<std::string> arguments);
};

// A view of the project for the engine's C interface; valid while both live.
class EngineProjectView final
{
public:
    explicit EngineProjectView(const EngineProject &project);
    const VornaEngineProject *get() const { return &m_project; }

private:
    std::vector<const char *> m_arguments;
    VornaEngineProject m_project{};
};

// The program's arguments without its name, each in UTF-8; an argument that is not
// valid UTF-8 becomes the empty text.
std::vector<std::string> collectUtf8Arguments(int argc, const char *const *argv);

}  // namespace vorna::host
