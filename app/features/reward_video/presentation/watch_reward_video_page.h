#pragma once

#include "features/reward_video/data/models/reward_video_model.h"

#include <QWidget>

namespace vorna {

class RewardVideoThumbnail;

// One reward video: its thumbnail with the play button, and the note that points are not
// earned on this platform.
class WatchRewardVideoPage final : public QWidget
{
    Q_OBJECT

public:
    explicit WatchRewardVideoPage(RewardVideoModel video, QWidget *parent = nullptr);

    RewardVideoThumbnail *thumbnail() const { return m_thumbnail; }

private:
    RewardVideoThumbnail *m_thumbnail;
};

}  // namespace vorna
