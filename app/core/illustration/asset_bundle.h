#pragma once

#include <QString>

namespace vorna {

// Where the images of the application's asset bundle are read from. Asset names are
// bundle-relative ("asset/img/vorna.png").
class AssetBundle final
{
public:
    AssetBundle() = delete;

    // The bundle folder: the one set last, else the folder beside the executable.
    static QString directory();
    // Points asset lookups at another bundle folder (the render tool, tests); an empty
    // folder restores the default.
    static void setDirectory(const QString &directory);

    // The file of asset inside the bundle; empty for an empty name or one that would leave
    // the bundle (an absolute path or a ".." segment).
    static QString path(const QString &asset);
};

}  // namespace vorna
