#pragma once

#include "features/tracking/presentation/cubit/delivery_track_state.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class CusButton;
class DeliveryTrackCubit;
class KitText;

// Lets the customer share the live view: a link goes to the share service (on the desktop the
// clipboard, with the text "Follow my gas delivery live: <link>"), or the link alone to the
// clipboard when that fails; "Stop sharing" shows while sharing is on.
class SharePanel final : public QWidget
{
    Q_OBJECT

public:
    SharePanel(DeliveryTrackCubit &cubit, DeliveryTrackLoaded state, QWidget *parent = nullptr);

    void setState(DeliveryTrackLoaded state);
    CusButton *shareButton() const { return m_share; }
    CusButton *stopButton() const { return m_stop; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> share();
    QCoro::Task<void> stop();
    void readTexts();

    DeliveryTrackCubit &m_cubit;
    DeliveryTrackLoaded m_state;
    KitText *m_title;
    KitText *m_body;
    CusButton *m_share;
    CusButton *m_stop;
};

}  // namespace vorna
