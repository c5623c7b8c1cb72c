#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QColor>
#include <QString>

class QWidget;

namespace vorna {

// How a status text shows wherever an order does. Every function compares the text exactly
// and takes any text: one outside the nine statuses is shown by its own text, in the accent
// colour, with a plain circle and no history line.
QString orderStatusV2Label(const QWidget *context, const QString &status);
QColor orderStatusV2Color(const QWidget *context, const QString &status);
VornaIcon orderStatusV2Icon(const QString &status);
// The line under a status in an order's history; empty for "pending_docs" and unknown texts.
QString orderStatusV2HistoryDesc(const QWidget *context, const QString &status);
// Only "pending_docs" draws its pill with a dashed outline.
bool orderStatusV2Dashed(const QString &status);

}  // namespace vorna
