#pragma once

#include "core/widget/kit/kit_pressable.h"

#include <QImage>

namespace vorna {

class IgnitingFlame;
class ImageBuilder;

// The editor's photo tile, 130 high: the picked picture, else the stored photo, else a
// placeholder to add one; while busy a veil with the flame, and no taps.
class BuildingPhotoTile final : public KitPressable
{
    Q_OBJECT

public:
    static constexpr int kTileHeight = 130;

    explicit BuildingPhotoTile(std::function<void()> onTap, QWidget *parent = nullptr);

    void show(const QImage &picked, const QString &storedUrl);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setAddText(const QString &text);
    // What the tile shows.
    enum class Shows { placeholder, picked, stored };
    Shows shows() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_picked;
    QString m_stored;
    QString m_addText;
    bool m_busy = false;
    ImageBuilder *m_photo = nullptr;
    IgnitingFlame *m_flame;
};

}  // namespace vorna
