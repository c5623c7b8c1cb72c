#pragma once

#include <QWidget>

namespace vorna {

// Lays its children out left to right, wrapping onto new lines when the width runs out, each
// line at the left or centred, its children at its top or centred on it; hidden children take
// no room.
class FlowRow final : public QWidget
{
    Q_OBJECT

public:
    explicit FlowRow(int spacing = 8, QWidget *parent = nullptr);

    void add(QWidget *child);
    void setCentred(bool centred);
    void setLinesCentred(bool centred);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int arrange(int width, bool apply) const;

    int m_spacing;
    bool m_centred = false;
    bool m_linesCentred = false;
    QList<QWidget *> m_children;
};

}  // namespace vorna
