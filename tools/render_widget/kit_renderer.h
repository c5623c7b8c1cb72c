#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>

class QWidget;

namespace vorna::render {

enum class RenderMode { light, dark, highContrastLight, highContrastDark };

struct RenderOptions
{
    QString target = QStringLiteral("gallery");  // "gallery" or a kit widget name
    QString palette = QStringLiteral("maroon");
    RenderMode mode = RenderMode::light;
    QString language = QStringLiteral("en");  // "en" or "ne"
    qreal textScale = 1;
    // A still picture: loaders stand at their full flame.
    bool reducedMotion = true;
    QSize size{420, 900};
    // When the content needs more height than size, the image grows instead of clipping.
    bool growToFit = true;
    // When set, receives what the laid-out page shows cut off or overlapping.
    QStringList *layoutProblems = nullptr;
};

// The names render() accepts as target.
QStringList renderTargets();

// Parses "light", "dark", "hc-light", "hc-dark"; false when unknown.
bool parseRenderMode(const QString &text, RenderMode *mode);

// Builds the target under the theme of the options, lays it out offscreen and paints it.
// A null image when the target is unknown.
QImage render(const RenderOptions &options);

// A target built once and kept mounted offscreen, under a theme and media settings that can
// change while it stays (as the root widget changes them for its pages).
class RenderPage final
{
public:
    explicit RenderPage(const RenderOptions &options);
    ~RenderPage();

    // False when the target is unknown.
    bool isValid() const;
    QWidget *host() const;

    // Provides the palette, mode, text scale and reduced motion of options to the mounted
    // page and sends it the appearance change; target, language and size stay.
    void changeAppearance(const RenderOptions &options);
    // The next paint lays the page out at size (a window the user resized).
    void resize(QSize size);

    // Lays the page out at the size of the options it was built with (growing to fit when
    // they say so) and paints it; fills the layout problems the options ask for.
    QImage paint();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Whether image is empty or one colour throughout.
bool isBlank(const QImage &image);

// Runs the event loop until the coroutines launched beyond the `before` running ones have
// ended, and stay ended through what they left queued (a zero timer that launches the next
// read), for at most limitMs.
void settleLaunchedWork(std::size_t before, int limitMs);

// Runs the event loop until ready holds, for at most limitMs: a preview waits for the state it
// pictures rather than for a time that a loaded machine may not keep.
void settleUntil(const std::function<bool()> &ready, int limitMs = 5000);

}  // namespace vorna::render
