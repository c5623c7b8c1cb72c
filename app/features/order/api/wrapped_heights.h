#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace vorna {

// Keeps the wrapped texts, buttons and painted rows inside the cards of a page at their height
// for the width and text they get: they tell it only once laid out, so after every layout of
// new content and
// every change of width, text scale or language the layouts are made to ask them again.
class WrappedHeights final : public QObject
{
    Q_OBJECT

public:
    // Follows root's width; a child of root.
    explicit WrappedHeights(QWidget *root);

    // After new content: asks again once the event loop has laid it out.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_root;
    int m_width = -1;
};

}  // namespace vorna
