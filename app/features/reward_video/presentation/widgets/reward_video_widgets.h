#pragma once

#include "features/reward_video/data/models/reward_video_model.h"

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class ImageBuilder;

// The note that points cannot be earned on this platform: an information icon and the text,
// in a thin-bordered box.
QWidget *rewardVideoNote();

// One video of the list: its icon (played or not), title, the points or "Watched", a chevron.
class RewardVideoCard final : public KitPressable
{
    Q_OBJECT

public:
    RewardVideoCard(RewardVideoModel video, std::function<void()> onTap, QWidget *parent = nullptr);

    const RewardVideoModel &video() const { return m_video; }
    // The line under the title, as the card shows it now.
    QString pointsLine() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool nepali() const;

    RewardVideoModel m_video;
};

// The video's thumbnail in a 16:9 box with the play button over it; the play button opens
// the link in the system's default handler (http and https links only).
class RewardVideoThumbnail final : public QWidget
{
    Q_OBJECT

public:
    RewardVideoThumbnail(QString link, QWidget *parent = nullptr);

    // The thumbnail's address; empty for a link without a YouTube id.
    const QString &imageUrl() const { return m_imageUrl; }
    KitPressable *playButton() const { return m_play; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> play();

    QString m_link;
    QString m_imageUrl;
    ImageBuilder *m_image = nullptr;
    KitPressable *m_play;
};

// The thumbnail of a video id on the thumbnail host (the setting YOUTUBE_THUMBNAIL_HOST,
// YouTube's own image host when unset): its standard-definition WebP image.
QString youtubeThumbnailUrl(const QString &videoId);

}  // namespace vorna
