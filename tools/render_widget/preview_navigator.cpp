/*
 * Shows one page on a navigator that fills the preview widget, with a blank page beneath it. The
 * page's routes must be in m_routes before open(), which goes to the blank page first and then
 * pushes.
 */
#include "preview_navigator.h"

#include "core/navigation/vorna_navigator.h"
#include "render_options.h"

#include <QVBoxLayout>

namespace vorna::render {

void PreviewNavigator::open(QWidget *preview, const QString &location, std::any extra,
                            const RenderOptions &options)
{
    m_routes.add(QStringLiteral("/RenderBase"),
                 [](const RouteState &, QWidget *page) { return new QWidget(page); });
    m_navigator = new VornaNavigator(m_routes, preview);
    auto *layout = new QVBoxLayout(preview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    m_navigator->go(QStringLiteral("/RenderBase"));
    m_push = m_navigator->push(location, std::move(extra));
    preview->setMinimumHeight(options.size.height());
}

QWidget *PreviewNavigator::currentPage() const
{
    // Null until open() has made the navigator.
    return m_navigator ? m_navigator->currentPage() : nullptr;
}

}  // namespace vorna::render
