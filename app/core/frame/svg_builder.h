#pragma once

#include <QWidget>

class QSvgRenderer;

namespace vorna {

// A vector image of the asset bundle drawn at a height, as wide as its proportions ask;
// without an asset, a box of that height with the flame loader in its centre.
class SvgBuilder final : public QWidget
{
    Q_OBJECT

public:
    SvgBuilder(QString asset, qreal height, QWidget *parent = nullptr);

    // False without an asset or when the asset cannot be read (the box then stays empty).
    bool isLoaded() const;
    const QString &asset() const { return m_asset; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    qreal m_height;
    QSvgRenderer *m_renderer = nullptr;
};

}  // namespace vorna
