// render_widget: paints a kit widget or the kit gallery to a PNG, offscreen.
#include "core/illustration/asset_bundle.h"
#include "core/network/stack/qt_network_stack.h"
#include "core/text/font_loader.h"
#include "core/theme/vorna_palette_seed.h"
#include "kit_renderer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

// Reads and checks the options, then renders once per chosen palette. The exit code is 2 for a bad
// option value or a null image, 1 when a picture cannot be written and 0 otherwise. Layout and
// contrast problems are only printed and leave the code at 0. The first failure ends the run, and
// pictures already saved stay on disk.
int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the default has to be in
    // the environment before that line. A value set by the caller wins; an empty one counts as
    // unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorna::useLinkedNetworkStack();
    using namespace vorna::render;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders Vorna kit widgets to PNG."));
    parser.addHelpOption();
    const QCommandLineOption target(
        {QStringLiteral("t"), QStringLiteral("target")},
        QStringLiteral("gallery or one of: %1").arg(renderTargets().join(QStringLiteral(", "))),
        QStringLiteral("name"), QStringLiteral("gallery"));
    const QCommandLineOption palette({QStringLiteral("p"), QStringLiteral("palette")},
                                     QStringLiteral("palette key, or \"all\""),
                                     QStringLiteral("key"), QStringLiteral("maroon"));
    const QCommandLineOption mode({QStringLiteral("m"), QStringLiteral("mode")},
                                  QStringLiteral("light, dark, hc-light or hc-dark"),
                                  QStringLiteral("mode"), QStringLiteral("light"));
    const QCommandLineOption language({QStringLiteral("l"), QStringLiteral("language")},
                                      QStringLiteral("en or ne"), QStringLiteral("code"),
                                      QStringLiteral("en"));
    const QCommandLineOption scale({QStringLiteral("s"), QStringLiteral("scale")},
                                   QStringLiteral("text scale"), QStringLiteral("factor"),
                                   QStringLiteral("1.0"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("WIDTHxHEIGHT"),
                                  QStringLiteral("size"), QStringLiteral("420x900"));
    const QCommandLineOption fixed(QStringLiteral("fixed-size"),
                                   QStringLiteral("clip to the size instead of growing"));
    const QCommandLineOption assets(QStringLiteral("assets"), QStringLiteral("asset bundle folder"),
                                    QStringLiteral("dir"), vorna::assetBundleDirectory());
    const QCommandLineOption out({QStringLiteral("o"), QStringLiteral("out")},
                                 QStringLiteral("output PNG, or a folder when palette is all"),
                                 QStringLiteral("path"), QStringLiteral("render.png"));
    parser.addOptions({target, palette, mode, language, scale, size, fixed, assets, out});
    // For --help or an unknown option this call ends the process itself, so the code below sees
    // only known options. Their values are still unchecked text.
    parser.process(app);

    QTextStream err(stderr);
    vorna::loadBundledFonts(parser.value(assets));
    vorna::AssetBundle::setDirectory(parser.value(assets));
    RenderOptions options;
    options.target = parser.value(target);
    options.language = parser.value(language);
    options.growToFit = !parser.isSet(fixed);
    bool ok = false;
    // The flag tells unreadable text from a number: "abc" gives 0 with ok false, while "-1" parses
    // and is turned away by the range test.
    options.textScale = parser.value(scale).toDouble(&ok);
    if (!ok || options.textScale <= 0) {
        err << "bad --scale\n";
        return 2;
    }
    // "420x900" gives two parts, "420" one and "1x2x3" three. toInt() returns 0 for text that is
    // no number, so "axb" fails the same test as "0x0".
    const QStringList dims = parser.value(size).split(QLatin1Char('x'));
    if (dims.size() != 2 || dims[0].toInt() <= 0 || dims[1].toInt() <= 0) {
        err << "bad --size\n";
        return 2;
    }
    options.size = QSize(dims[0].toInt(), dims[1].toInt());
    if (!parseRenderMode(parser.value(mode), &options.mode)) {
        err << "bad --mode\n";
        return 2;
    }
    QStringList palettes{parser.value(palette)};
    const bool all = palettes.first() == QLatin1String("all");
    // With "all" the --out value names a folder, created here with its parents. If that fails, the
    // first save reports it.
    if (all) {
        palettes.clear();
        for (const auto &seed : vorna::vornaPalettes())
            palettes << seed.key;
        QDir().mkpath(parser.value(out));
    }
    for (const QString &key : palettes) {
        options.palette = key;
        // Both lists are new in each pass, so a problem is printed only against the picture it
        // belongs to. The options hold bare pointers to them, valid until the pass ends.
        QStringList problems;
        options.layoutProblems = &problems;
        QStringList painted;
        options.paintedContrastProblems = &painted;
        const QImage image = render(options);
        if (image.isNull()) {
            err << "unknown target " << options.target << "\n";
            return 2;
        }
        // For target gallery, key maroon and the other defaults the name is
        // gallery-maroon-light-en-1.0.png. The scale goes in as typed, so "1" and "1.0" give
        // different files.
        const QString path = all ? QDir(parser.value(out))
                                       .filePath(QStringLiteral("%1-%2-%3-%4-%5.png")
                                                     .arg(options.target, key, parser.value(mode),
                                                          options.language, parser.value(scale)))
                                 : parser.value(out);
        if (!image.save(path)) {
            err << "could not write " << path << "\n";
            return 1;
        }
        // Paths go to stdout and problems to stderr, so a script can read the list of pictures
        // alone.
        QTextStream(stdout) << path << "\n";
        for (const QString &problem : problems + painted)
            err << path << ": " << problem << "\n";
    }
    return 0;
}
