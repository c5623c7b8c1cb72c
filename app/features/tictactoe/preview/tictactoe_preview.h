#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// Tic-tac-toe with a game won by Fire, and the hidden game with its results.
QStringList tictactoePreviewTargets();
QWidget *buildTicTacToePreview(const QString &target, const RenderOptions &options, QWidget *host);
void registerTicTacToePreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
