/*
 * Builds preview widgets for the two tic-tac-toe pages and plays fixed moves on them so that they
 * show a known position. A target name selects the route; TicTacToePreview opens it through its
 * own navigator, and the builder then drives the page it finds there.
 */
#include "tictactoe_preview.h"

#include "features/tictactoe/presentation/game_page.h"
#include "features/tictactoe/presentation/tic_tac_toe_page.h"
#include "features/tictactoe/presentation/widgets/tic_cell.h"
#include "features/tictactoe/tictactoe_routes.h"

#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_target_registry.h"

#include "core/navigation/tile_routes.h"

#include <QWidget>

namespace vorna::render {

namespace {

class TicTacToePreview final : public QWidget
{
public:
    TicTacToePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // The routes must be in the table before open looks up the location.
        addTicTacToeRoutes(m_pages.routes());
        m_pages.open(this, location, {}, options);
    }
    QWidget *page() const { return m_pages.currentPage(); }

private:
    PreviewNavigator m_pages;
};

}  // namespace

QStringList tictactoePreviewTargets()
{
    return {QStringLiteral("tic_tac_toe_page"), QStringLiteral("game_page")};
}

QWidget *buildTicTacToePreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // An unknown target yields null before anything is built.
    if (!tictactoePreviewTargets().contains(target))
        return nullptr;
    PreviewEnvironment::of(host);
    if (target == QLatin1String("tic_tac_toe_page")) {
        auto *preview = new TicTacToePreview(kTicTacToeRoute.path(), options, host);
        if (auto *page = qobject_cast<TicTacToePage *>(preview->page())) {
            // "X" takes 0, 1 and 2 and "O" takes 3 and 4, so the fifth tap completes the top row.
            for (int index : {0, 3, 1, 4, 2})
                page->cell(index)->tap();
        }
        return preview;
    }
    auto *preview = new TicTacToePreview(kGameRoute.path(), options, host);
    if (auto *page = qobject_cast<GamePage *>(preview->page())) {
        // A draw, then a game in progress.
        for (int index : {0, 1, 2, 4, 3, 5, 7, 6, 8})
            page->handleTap(index);
        // These moves land because a draw clears the board at once; after a win they would be
        // refused until the delay had passed.
        for (int index : {4, 0})
            page->handleTap(index);
    }
    return preview;
}

void registerTicTacToePreviews(RenderTargetRegistry &registry)
{
    registry.add(tictactoePreviewTargets(), buildTicTacToePreview);
}

}  // namespace vorna::render
