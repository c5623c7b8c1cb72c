#pragma once

#include "core/bloc/subscription.h"
#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class NoticountCubit;

// The app-bar bell: the outlined bell in the header's accent colour, wearing the unread
// count of NoticountCubit as a badge while it is above 0. A tap opens the inbox and reads
// the count again when the inbox is closed. The bar of the counter shell keeps its bell
// across sign-outs: the bell then finds the next session's count.
class NotificationBellButton final : public KitPressable
{
    Q_OBJECT

public:
    // Reads NoticountCubit from the scope above parent.
    explicit NotificationBellButton(QWidget *parent);

    int count() const;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();
    void bind(QWidget *context);

    NoticountCubit *m_cubit = nullptr;
    Subscription m_subscription;
    Subscription m_session;
};

// Opens "/NotificationPage" above context and refreshes the unread count once it is closed.
void openNotificationInbox(QWidget *context, NoticountCubit &counts);

}  // namespace vorna
