#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace vorna {

// Lays the palette's tiled pattern image behind child: the theme's primaryTint with the
// pattern repeated over it from the top-left corner, two image pixels per logical pixel.
class VornaPatternBackground final : public QWidget
{
    Q_OBJECT

public:
    VornaPatternBackground(QString paletteKey, QWidget *child, QWidget *parent = nullptr);

    const QString &paletteKey() const { return m_paletteKey; }
    void setPaletteKey(const QString &paletteKey);
    QWidget *child() const { return m_child; }

    // "asset/img/patterns/pattern-<key>.svg" for the palette of key; an unknown key names
    // the maroon pattern.
    static QString patternAsset(QStringView paletteKey);
    // One tile of the palette's pattern at devicePixelRatio, cached per palette and ratio;
    // its device-independent size is half the image's. Null when the asset cannot be read.
    static QPixmap patternTile(QStringView paletteKey, qreal devicePixelRatio);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_paletteKey;
    QWidget *m_child;
};

}  // namespace vorna
