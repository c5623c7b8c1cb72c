#pragma once

#include <QMarginsF>
#include <QWidget>

namespace vorna {

// The content of a scrolling list with the page content cap: fixed outer padding (room
// for a floating action at the bottom) widened on both sides so that the content stays
// centred within the page width. Meant as the widget of a resizable scroll area.
class SliverVornaContentWidth final : public QWidget
{
    Q_OBJECT

public:
    explicit SliverVornaContentWidth(QWidget *sliver, QWidget *parent = nullptr);

    QWidget *sliver() const { return m_sliver; }

    // The padding around the content in a viewport crossAxisExtent wide.
    static QMarginsF padding(qreal crossAxisExtent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updatePadding();

    QWidget *m_sliver;
};

}  // namespace vorna
