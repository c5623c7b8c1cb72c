#pragma once

#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace vorna::render {

// The names render() accepts as target.
QStringList renderTargets();
// How target is framed; none when it is unknown.
std::optional<TargetFrame> renderTargetFrame(const QString &target);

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

}  // namespace vorna::render
