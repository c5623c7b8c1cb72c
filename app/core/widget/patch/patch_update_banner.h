#pragma once

#include "core/bloc/subscription.h"
#include "core/patch/patch_updater_service.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace vorna {

class PatchCard;

// A tab page with the patch updater's card floating over its foot, 16 pixels from the
// sides and 12 from the bottom: downloading, or ready until dismissed (for this banner's
// life), crossfading over 250 ms. Each return from a pause asks a new updater for a
// background check. The root's shell wraps its first tab: new PatchUpdateBanner(tab, parent).
class PatchUpdateBanner final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFadeMs = 250;

    explicit PatchUpdateBanner(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // The card shown now; null when none is.
    PatchCard *card() const { return m_card; }
    bool isDismissed() const { return m_dismissed; }
    int checksStarted() const { return m_checks; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void follow(PatchUpdateState state);
    void placeCard();
    void checkForPatch();

    QWidget *m_child;
    QPointer<PatchCard> m_card;
    QPointer<PatchCard> m_leaving;
    QVariantAnimation m_fade;
    Subscription m_subscription;
    bool m_dismissed = false;
    bool m_lifecycleWatched = false;
    int m_checks = 0;
};

}  // namespace vorna
