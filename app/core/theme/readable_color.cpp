#include "readable_color.h"

#include "color_math.h"

#include <QRgba64>

#include <cstring>
#include <optional>
#include <unordered_map>

namespace vorna {

namespace {

// The channels of a colour as readableOn reads them: taken as opaque.
quint64 opaqueChannels(const QColor &color)
{
    const QRgba64 value = color.rgba64();
    return quint64(QRgba64::fromRgba64(value.red(), value.green(), value.blue(), 0xffff));
}

struct ReadableQuestion
{
    quint64 color;
    quint64 background;
    quint64 ratio;

    bool operator==(const ReadableQuestion &) const = default;
};

struct ReadableQuestionHash
{
    std::size_t operator()(const ReadableQuestion &question) const
    {
        std::size_t hash = std::hash<quint64>()(question.color);
        hash = hash * 31 + std::hash<quint64>()(question.background);
        return hash * 31 + std::hash<quint64>()(question.ratio);
    }
};

// The search of readableOn: none when color reads as it is, else the mix that does.
std::optional<QColor> searchReadable(const QColor &color, const QColor &background, double ratio)
{
    using namespace detail;
    const Rgb text = Rgb::of(color);
    const Rgb back = Rgb::of(background);
    if (contrast(text, back) >= ratio)
        return std::nullopt;
    // Towards the end of the scale farther from the background.
    const Rgb black{};
    const Rgb white{1, 1, 1};
    const Rgb &end = contrast(back, black) >= contrast(back, white) ? black : white;
    for (int percent = 99; percent >= 1; --percent) {
        // Tested as painted, rounded to 8 bits per channel.
        const QColor mixed = mix(text, end, percent).toColor();
        if (contrast(Rgb::of(mixed), back) >= ratio)
            return mixed;
    }
    return end.toColor();
}

}  // namespace

QColor readableOn(const QColor &color, const QColor &background, double ratio)
{
    // Widgets ask it of the same few theme colours on every paint, and a search costs up to
    // a hundred contrast ratios: each answer is kept (per thread, a bounded number).
    thread_local std::unordered_map<ReadableQuestion, std::optional<QColor>, ReadableQuestionHash>
        answers;
    quint64 ratioBits = 0;
    static_assert(sizeof ratioBits == sizeof ratio);
    std::memcpy(&ratioBits, &ratio, sizeof ratio);
    const ReadableQuestion question{opaqueChannels(color), opaqueChannels(background), ratioBits};
    auto found = answers.find(question);
    if (found == answers.end()) {
        if (answers.size() >= 4096)
            answers.clear();
        found = answers.emplace(question, searchReadable(color, background, ratio)).first;
    }
    return found->second ? *found->second : color;
}

QColor composeOver(const QColor &color, const QColor &backdrop)
{
    using namespace detail;
    return mix(Rgb::of(color), Rgb::of(backdrop), color.alphaF() * 100).toColor();
}

QColor readableOnWash(const QColor &color, qreal opacity, const QColor &ground, double ratio)
{
    QColor wash = color;
    wash.setAlphaF(wash.alphaF() * opacity);
    return readableOn(color, composeOver(wash, ground), ratio);
}

}  // namespace vorna
