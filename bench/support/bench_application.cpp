/*
 * Sets up the process for painting without a display, then points the app's network, font and
 * picture loading at what a benchmark uses.
 */
#include "bench_application.h"

#include "core/illustration/asset_bundle.h"
#include "core/network/stack/qt_network_stack.h"
#include "core/text/font_loader.h"

#include <QApplication>

namespace vorna::bench {

BenchApplication::BenchApplication(int &argc, char **argv)
{
    // Qt picks its platform while the application object is constructed, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    m_application = std::make_unique<QApplication>(argc, argv);
    useLinkedNetworkStack();
    loadBundledFonts(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
    AssetBundle::setDirectory(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
}

BenchApplication::~BenchApplication() = default;

}  // namespace vorna::bench
