#pragma once

#include <QStyledItemDelegate>

namespace vorna {

// Paints one recorded call: method and status on the first line, the address below, the
// time and duration on the right; colours from the theme of the view.
class InspectorCallDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit InspectorCallDelegate(QObject *parent = nullptr);

    void setTextScale(qreal scale) { m_textScale = scale; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    qreal m_textScale = 1;
};

}  // namespace vorna
