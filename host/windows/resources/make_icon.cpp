// Draws the application icon (a gas cylinder on a rounded tile) and writes it as a Windows
// icon file with one 32-bit image for each size the program ships.
//
//   make_icon <output.ico>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// main turns each size into a finished image with EncodeImage, which calls Render for the pixels
// and lays them out as a bitmap. The images are all built before the directory is written, because
// each directory entry holds the length and file offset of its image. Shapes are given in
// fractions of the icon's side, so the same layers serve every size. The file is put together in
// memory and written in one go.
constexpr std::array<int, 8> kSizes = {16, 24, 32, 48, 64, 96, 128, 256};
constexpr int kSamplesPerAxis = 4;

// Channels run from 0 to 1; Render scales them to bytes.
struct Colour
{
    double red;
    double green;
    double blue;
};

constexpr Colour kTile{0x85 / 255.0, 0x48 / 255.0, 0x47 / 255.0};  // #854847
constexpr Colour kMetal{0xF0 / 255.0, 0xCC / 255.0, 0x7B / 255.0}; // #F0CC7B
constexpr Colour kShade{0xC9 / 255.0, 0xA2 / 255.0, 0x55 / 255.0};
constexpr Colour kBand = kTile;

// Axis-aligned rectangle with rounded corners, in units of the icon's side.
struct RoundedRect
{
    double left;
    double top;
    double right;
    double bottom;
    double radius;

    bool Contains(double x, double y) const
    {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        // Clamping moves the point to the nearest place in the rectangle shrunk by the radius, and
        // the distance moved decides. In the tile, (0.05, 0.05) moves to (0.25, 0.25), 0.283 away
        // and beyond the 0.22 radius, so it is outside; (0.5, 0.05) moves only 0.2 and is inside.
        const double cx = std::clamp(x, left + radius, right - radius);
        const double cy = std::clamp(y, top + radius, bottom - radius);
        return std::hypot(x - cx, y - cy) <= radius;
    }
};

// Both a layer of its own and the outline that clips the insideBody layers.
constexpr RoundedRect kBody{0.27, 0.29, 0.73, 0.86, 0.17};

struct Layer
{
    RoundedRect shape;
    Colour colour;
    bool insideBody; // drawn only where it overlaps the body
};

// Back to front.
const std::array<Layer, 7> kLayers = {{
    {{0.03, 0.03, 0.97, 0.97, 0.22}, kTile, false},
    {{0.33, 0.82, 0.67, 0.91, 0.02}, kShade, false}, // foot ring
    {kBody, kMetal, false},
    {{0.27, 0.29, 0.35, 0.86, 0.00}, kShade, true},  // shaded flank
    {{0.27, 0.55, 0.73, 0.61, 0.00}, kBand, true},   // band
    {{0.42, 0.17, 0.58, 0.31, 0.03}, kMetal, false}, // collar
    {{0.34, 0.12, 0.66, 0.19, 0.035}, kShade, false}, // valve handle
}};

// The members follow the byte order of the file's colour rows.
struct Pixel
{
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t alpha;
};

// Top-down rows of straight-alpha pixels.
std::vector<Pixel> Render(int size)
{
    std::vector<Pixel> pixels(static_cast<size_t>(size) * size);
    // Distance between samples: at size 16 it is 1/64, and the half step below puts x between
    // 0.5/64 and 63.5/64.
    const double step = 1.0 / (size * kSamplesPerAxis);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            double red = 0, green = 0, blue = 0, coverage = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const double x = (column * kSamplesPerAxis + sx + 0.5) * step;
                    const double y = (row * kSamplesPerAxis + sy + 0.5) * step;
                    const Layer *top = nullptr;
                    for (const Layer &layer : kLayers) {
                        if (layer.shape.Contains(x, y)
                            && (!layer.insideBody || kBody.Contains(x, y))) {
                            // No break here: a later layer lies in front, so the last hit wins.
                            top = &layer;
                        }
                    }
                    if (top == nullptr)
                        continue;
                    red += top->colour.red;
                    green += top->colour.green;
                    blue += top->colour.blue;
                    coverage += 1;
                }
            }
            Pixel &pixel = pixels[static_cast<size_t>(row) * size + column];
            const double samples = kSamplesPerAxis * kSamplesPerAxis;
            // Colour is averaged over the samples that hit, alpha over all 16, so edges do not
            // darken. With 4 hits on the tile, red is 133 and alpha is 64. With none, the pixel
            // keeps its initial zeros and the division by zero is avoided.
            if (coverage > 0) {
                pixel.red = static_cast<uint8_t>(std::lround(255 * red / coverage));
                pixel.green = static_cast<uint8_t>(std::lround(255 * green / coverage));
                pixel.blue = static_cast<uint8_t>(std::lround(255 * blue / coverage));
            }
            pixel.alpha = static_cast<uint8_t>(std::lround(255 * coverage / samples));
        }
    }
    return pixels;
}

void Put16(std::vector<uint8_t> &out, uint32_t value)
{
    // Low byte first, as the icon format requires: 32 becomes 20 00 in hex.
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t> &out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// BITMAPINFOHEADER, bottom-up BGRA colour rows, then the 1-bit mask (set where transparent).
std::vector<uint8_t> EncodeImage(int size)
{
    const std::vector<Pixel> pixels = Render(size);
    // Mask rows are padded to whole 32-bit words: size 16 needs 4 bytes, size 48 needs 8.
    const uint32_t maskStride = static_cast<uint32_t>((size + 31) / 32 * 4);
    const uint32_t colourBytes = static_cast<uint32_t>(size) * size * 4;

    std::vector<uint8_t> out;
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(size));
    Put32(out, static_cast<uint32_t>(size * 2)); // colour and mask halves
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0); // BI_RGB
    // At size 16: 1024 colour bytes and 16 mask rows of 4 bytes, 1088 in all.
    Put32(out, colourBytes + maskStride * size);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);

    for (int row = size - 1; row >= 0; --row) {
        for (int column = 0; column < size; ++column) {
            const Pixel &pixel = pixels[static_cast<size_t>(row) * size + column];
            out.insert(out.end(), {pixel.blue, pixel.green, pixel.red, pixel.alpha});
        }
    }
    for (int row = size - 1; row >= 0; --row) {
        std::vector<uint8_t> mask(maskStride, 0);
        for (int column = 0; column < size; ++column) {
            // The leftmost pixel takes the highest bit: column 10 sets 0x20 in byte 1. A partly
            // transparent pixel leaves its bit clear.
            if (pixels[static_cast<size_t>(row) * size + column].alpha == 0)
                mask[column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
        }
        out.insert(out.end(), mask.begin(), mask.end());
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon <output.ico>\n");
        return 2;
    }

    std::vector<std::vector<uint8_t>> images;
    for (int size : kSizes)
        images.push_back(EncodeImage(size));

    std::vector<uint8_t> file;
    Put16(file, 0); // reserved
    Put16(file, 1); // icon
    Put16(file, static_cast<uint32_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry for each image: 6 + 16 * 8 =
    // 134.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int size = kSizes[i];
        // One byte cannot hold 256, and the icon format reads 0 as 256.
        file.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
        file.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
        file.push_back(0); // no palette
        file.push_back(0);
        Put16(file, 1);  // planes
        Put16(file, 32); // bits per pixel
        Put32(file, static_cast<uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::vector<uint8_t> &image : images)
        file.insert(file.end(), image.begin(), image.end());

    std::ofstream output(argv[1], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char *>(file.data()),
                 static_cast<std::streamsize>(file.size()));
    output.close();
    // Checked after close, so a failed open, write or final flush ends here alike.
    if (!output) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
