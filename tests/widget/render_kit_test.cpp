#include "core/text/font_loader.h"
#include "core/widget/kit_widget.h"
#include "kit_gallery.h"
#include "kit_renderer.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace vorna::render;

class RenderKit : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        vorna::loadBundledFonts(QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets"));
    }
};

TEST_F(RenderKit, GalleryRendersInPalettesModesLanguagesAndScales)
{
    struct Case
    {
        const char *palette;
        RenderMode mode;
        const char *language;
        qreal scale;
    };
    const Case cases[] = {
        {"maroon", RenderMode::light, "en", 1.0},          {"teal", RenderMode::dark, "ne", 1.0},
        {"golden", RenderMode::light, "ne", 2.0},          {"blue", RenderMode::dark, "en", 2.0},
        {"plum", RenderMode::highContrastDark, "en", 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.palette) + " " + c.language);
        RenderOptions options;
        options.palette = QString::fromLatin1(c.palette);
        options.mode = c.mode;
        options.language = QString::fromLatin1(c.language);
        options.textScale = c.scale;
        const QImage image = render(options);
        ASSERT_FALSE(image.isNull());
        EXPECT_FALSE(isBlank(image));
        EXPECT_EQ(image.width(), 420);
        EXPECT_GE(image.height(), 900);
    }
}

TEST_F(RenderKit, LargerTextGrowsThePageInsteadOfClipping)
{
    RenderOptions options;
    const int normal = render(options).height();
    options.textScale = 2.0;
    EXPECT_GT(render(options).height(), normal);
}

TEST_F(RenderKit, EachKitTargetRendersAndUnknownOnesDoNot)
{
    for (const QString &target : renderTargets()) {
        SCOPED_TRACE(target.toStdString());
        RenderOptions options;
        options.target = target;
        options.size = QSize(360, 200);
        EXPECT_FALSE(isBlank(render(options)));
    }
    RenderOptions unknown;
    unknown.target = QStringLiteral("nothing");
    EXPECT_TRUE(render(unknown).isNull());
}

TEST(RenderKitBlank, OneColourAndEmptyImagesAreBlank)
{
    QImage plain(8, 8, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::white);
    EXPECT_TRUE(isBlank(plain));
    EXPECT_TRUE(isBlank(QImage()));
    plain.setPixel(3, 3, qRgb(0, 0, 0));
    EXPECT_FALSE(isBlank(plain));
}

}  // namespace
