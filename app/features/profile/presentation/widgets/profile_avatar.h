#pragma once

#include "features/auth/api/me_response_model.h"

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class IgnitingFlame;
class ImageBuilder;

// The asset of sample picture n (1 to 5).
QString avatarSampleAsset(qint64 n);

// The avatar circle of a document: its picture (the network picture, else its sample),
// else its initials on the circle's colour; while busy a flame lies over it and taps are
// ignored.
class ProfileAvatar final : public KitPressable
{
    Q_OBJECT

public:
    ProfileAvatar(qreal radius, std::function<void()> onTap, QWidget *parent = nullptr);

    void setMe(const MeResponseModel &me);
    void setBusy(bool busy);
    // A sample in the avatar sheet: a 2 px ring marks the selected one.
    void setSelected(std::optional<bool> selected);
    std::optional<bool> accessibleChecked() const override { return m_selected; }
    bool isBusy() const { return m_busy; }
    const QString &initials() const { return m_initials; }
    // The url or asset shown, empty without a picture.
    const QString &pictureSource() const { return m_source; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect pictureRect() const;

    qreal m_radius;
    bool m_busy = false;
    std::optional<bool> m_selected;
    QString m_initials;
    QString m_source;
    ImageBuilder *m_picture = nullptr;
    IgnitingFlame *m_flame;
};

}  // namespace vorna
