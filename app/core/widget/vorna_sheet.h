#pragma once

#include "kit_widget.h"

#include <QPointer>

namespace vorna {

// A bottom sheet over the window that holds host: a scrim with a rounded panel at the
// bottom holding the content. It is a pop-up route for the snack messages. close()
// signals closed() once and deletes the sheet.
class VornaSheet final : public KitWidget
{
    Q_OBJECT

public:
    // Opens a sheet over host's window with content (the sheet takes ownership).
    static VornaSheet *open(QWidget *host, QWidget *content);

    // The sheet that holds widget, or null when widget is on a page.
    static VornaSheet *enclosing(const QWidget *widget);

    QWidget *content() const { return m_content; }
    void closeSheet();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VornaSheet(QWidget *window, QWidget *content);
    QRect panelRect() const;

    QPointer<QWidget> m_content;
    bool m_closed = false;
};

}  // namespace vorna
