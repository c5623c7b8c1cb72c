#pragma once

#include <QMargins>
#include <QString>

#include <functional>

class QWidget;

namespace vorna {

class VornaInkWell;
class VornaNavigator;
struct TextStyle;
struct VornaTheme;

// A row of an order sheet: its text over the whole width, one tap target at least 46 high.
VornaInkWell *sheetOptionRow(const QString &text, std::function<void()> onTap);
// An action row of a sheet: an icon in the primary colour, then its text, one tap target.
struct SheetActionRowArgs
{
    QString icon;
    QString text;
    std::function<TextStyle(const VornaTheme &)> style;
    QMargins padding;
    qreal radius = 0;
    std::function<void()> onTap;
};
VornaInkWell *sheetActionRow(SheetActionRowArgs args);
// A one-pixel rule in the theme's divider colour.
QWidget *sheetDivider();
// The down arrow that closes the sheet holding it without an answer.
QWidget *sheetCloseHandle(QWidget *context);
// The navigator of the page under context's sheets (sheets lie over the window, outside it).
VornaNavigator *pageNavigator(QWidget *context);

}  // namespace vorna
