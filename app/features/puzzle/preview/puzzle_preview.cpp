/*
 * Builds the puzzle page for rendered pictures, opened through a route as in the app but dealt
 * from a fixed seed. The registry maps both target names to one builder, which creates the page
 * and, for the second name, also opens the overlay with the finished picture.
 */
#include "puzzle_preview.h"

#include "features/puzzle/presentation/cylinder_puzzle_page.h"
#include "features/puzzle/puzzle_routes.h"

#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_target_registry.h"

#include "core/navigation/tile_routes.h"

#include <QWidget>

namespace vorna::render {

namespace {

class PuzzlePagePreview final : public QWidget
{
public:
    PuzzlePagePreview(const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // The same deal in every picture.
        m_pages.routes().add(kCylinderPuzzleRoute, [this](QWidget *page) {
            return new CylinderPuzzlePage(page, &m_random);
        });
        // The route has to be added before it can be opened.
        m_pages.open(this, kCylinderPuzzleRoute.path(), {}, options);
    }
    CylinderPuzzlePage *page() const { return m_pages.page<CylinderPuzzlePage>(); }

private:
    // Declared before m_pages, whose route hands out its address, so it is constructed first and
    // destroyed after it.
    QRandomGenerator m_random{7};
    PreviewNavigator m_pages;
};

}  // namespace

QStringList puzzlePreviewTargets()
{
    return {QStringLiteral("puzzle_page"), QStringLiteral("puzzle_page_preview")};
}

QWidget *buildPuzzlePreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // An unknown name is turned away before anything is created.
    if (!puzzlePreviewTargets().contains(target))
        return nullptr;
    PreviewEnvironment::of(host);
    auto *preview = new PuzzlePagePreview(options, host);
    if (target == QLatin1String("puzzle_page_preview") && preview->page())
        preview->page()->setPreviewVisible(true);
    return preview;
}

void registerPuzzlePreviews(RenderTargetRegistry &registry)
{
    registry.add(puzzlePreviewTargets(), buildPuzzlePreview);
}

}  // namespace vorna::render
