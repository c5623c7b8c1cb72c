/*
 * Draws an SVG at a set height and derives its width from the view box, or holds a loader when the
 * asset name is empty. The constructor chooses between the two, and isLoaded() then guards sizing
 * and painting.
 */
#include "svg_builder.h"

#include "core/illustration/asset_bundle.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "frame_text.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

SvgBuilder::SvgBuilder(QString asset, qreal height, QWidget *parent)
    : QWidget(parent)
    , m_asset(std::move(asset))
    , m_height(height)
{
    setFixedHeight(int(std::round(std::max<qreal>(0, m_height))));
    if (m_asset.isEmpty()) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new IgnitingFlame(st::loader.page), 0, Qt::AlignCenter);
        // m_renderer stays null here, so isLoaded() is false and paintEvent leaves the box to the
        // loader.
        return;
    }
    m_renderer = new QSvgRenderer(AssetBundle::path(m_asset), this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Needs the renderer made above, as sizeHint() reads its view box.
    setFixedWidth(sizeHint().width());
}

bool SvgBuilder::isLoaded() const
{
    return m_renderer && m_renderer->isValid();
}

QSize SvgBuilder::sizeHint() const
{
    if (!isLoaded())
        return {st::loader.page, height()};
    // A view box of 48 by 24 at height 40 gives a width of 80; one without height gives a square.
    const QSizeF natural = m_renderer->viewBoxF().size();
    const qreal width =
        natural.height() > 0 ? m_height * natural.width() / natural.height() : m_height;
    return {int(std::round(width)), int(std::round(m_height))};
}

void SvgBuilder::paintEvent(QPaintEvent *)
{
    if (!isLoaded())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, QRectF(rect()));
}

}  // namespace vorna
