/*
 * Turns a data folder and the command line into engine settings. EngineProject owns the strings,
 * while EngineProjectView only points into them, so the project must outlive the view and stay
 * unchanged while the view is used.
 */
#include "engine_project.h"

#include <QByteArray>

namespace vorna::host {

EngineProject EngineProject::fromDataFolder(const std::string &dataFolder,
                                            std::vector<std::string> arguments)
{
    return EngineProject{
        .assetBundlePath = dataFolder + "/vorna_assets",
        .icuDataPath = dataFolder + "/icudtl.dat",
        .appLibraryPath = dataFolder + "/app.so",
        .entryPointName = {},
        .entryArguments = std::move(arguments),
    };
}

EngineProjectView::EngineProjectView(const EngineProject &project)
{
    // Filled completely before data() is taken below, as growth can move the elements.
    for (const std::string &argument : project.entryArguments)
        m_arguments.push_back(argument.c_str());
    m_project.assetBundlePath = project.assetBundlePath.c_str();
    m_project.icuDataPath = project.icuDataPath.c_str();
    m_project.appLibraryPath = project.appLibraryPath.c_str();
    m_project.entryPointName = project.entryPointName.c_str();
    m_project.entryArgumentCount = int(m_arguments.size());
    m_project.entryArguments = m_arguments.data();
}

std::vector<std::string> collectUtf8Arguments(int argc, const char *const *argv)
{
    std::vector<std::string> arguments;
    // Starts past the program name. An argument that is not valid UTF-8 becomes an empty string,
    // which keeps later positions: app, a, (invalid), b gives a, empty, b.
    for (int i = 1; i < argc && argv[i]; ++i) {
        const QByteArray bytes(argv[i]);
        arguments.push_back(bytes.isValidUtf8() ? bytes.toStdString() : std::string());
    }
    return arguments;
}

}  // namespace vorna::host
