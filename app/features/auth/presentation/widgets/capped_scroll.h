#pragma once

class QScrollArea;
class QWidget;

namespace vorna {

// A scroll area over the page's background holding column at most maxWidth wide, centred;
// the column's texts wrap at the width they get and the area scrolls what does not fit.
QScrollArea *makeCappedScroll(QWidget *column, int maxWidth, QWidget *parent = nullptr);

}  // namespace vorna
