#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QList>

namespace vorna {

class KitText;

// A captioned card of rows, as on settings pages: the title in capitals above a rounded
// card with a faint shadow that holds the tiles one under the other.
class VornaGroupedSection final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title{};
        QList<QWidget *> tiles{};  // normally VornaGroupedTiles; the section takes them
    };

    explicit VornaGroupedSection(Args args, QWidget *parent = nullptr);

    QString caption() const;
    KitText *captionText() const { return m_caption; }
    QWidget *card() const { return m_card; }
    const QList<QWidget *> &tiles() const { return m_tiles; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *m_caption = nullptr;
    QWidget *m_card = nullptr;
    QList<QWidget *> m_tiles;
};

}  // namespace vorna
