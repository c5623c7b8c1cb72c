#pragma once

#include "features/business/data/models/business_support_thread_model.h"

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class KitText;

// One of the dealer's threads: a round avatar with the kind's icon, the title (bold while
// unread), the last message's preview on one line and, while unread, an accent dot. The
// whole row is one button named by its title.
class BusinessSupportThreadRow final : public KitPressable
{
    Q_OBJECT

public:
    BusinessSupportThreadRow(BusinessSupportThreadModel thread, std::function<void()> onTap,
                             QWidget *parent = nullptr);

    const BusinessSupportThreadModel &thread() const { return m_thread; }
    // The title the row and its thread page show.
    QString title() const;
    KitText *titleText() const { return m_title; }
    KitText *previewText() const { return m_preview; }
    bool showsUnreadDot() const { return m_thread.unread; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    QRectF avatarRect() const;

    BusinessSupportThreadModel m_thread;
    KitText *m_title;
    KitText *m_preview;
};

}  // namespace vorna
