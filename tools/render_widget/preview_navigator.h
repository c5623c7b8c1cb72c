#pragma once

#include "core/navigation/route_table.h"

#include <QCoro/QCoroTask>

#include <any>

class QWidget;

namespace vorna {
class VornaNavigator;
}

namespace vorna::render {

struct RenderOptions;

// The navigator a preview shows its page on, above a blank page so that the page has a way
// back. The preview adds the page's routes, then opens it.
class PreviewNavigator final
{
public:
    RouteTable &routes() { return m_routes; }

    // Fills preview with the navigator, pushes location with extra above the blank page and
    // makes preview at least as tall as the picture.
    void open(QWidget *preview, const QString &location, std::any extra,
              const RenderOptions &options);

    QWidget *currentPage() const;
    // The page on top as a Page; null when it is another.
    template <typename Page> Page *page() const { return dynamic_cast<Page *>(currentPage()); }

private:
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    QCoro::Task<std::any> m_push;
};

}  // namespace vorna::render
