// Renders an SVG of the project's own to a PNG of a given size, for images the bundle ships
// as PNG files: svg_raster <input.svg> <output.png> <width> <height>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: svg_raster <input.svg> <output.png> <width> <height>\n");
        return 2;
    }
    // Set before the application object, which picks its platform plugin as it is constructed;
    // this way no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    bool widthRead = false;
    bool heightRead = false;
    const int width = QByteArray(argv[3]).toInt(&widthRead);
    const int height = QByteArray(argv[4]).toInt(&heightRead);
    // toInt refuses trailing text, so 300px fails. At the limit, 8192 by 8192 pixels of 4 bytes
    // take 256 MiB.
    if (!widthRead || !heightRead || width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "svg_raster: the size must be two numbers from 1 to 8192\n");
        return 2;
    }
    QSvgRenderer renderer(input);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svg_raster: %s is no readable SVG\n", argv[1]);
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever the drawing paints nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    QSaveFile file(output);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed save leaves
    // an existing output as it was.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "svg_raster: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
