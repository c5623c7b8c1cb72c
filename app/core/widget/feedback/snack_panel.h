#pragma once

#include "core/widget/kit/kit_widget.h"
#include "snack_type.h"

#include <functional>

namespace vorna {

// The painted body of a snack bar or a top toast: icon, wrapped white message, an
// optional action and an optional close button. The message is drawn as plain text.
class SnackPanel final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString message{};
        SnackType type = SnackType::info;
        QString actionLabel{};
        std::function<void()> onAction{};  // the action button shows when both are given
        bool closable = false;
        std::function<void()> onClose{};
    };

    explicit SnackPanel(Args args, QWidget *parent = nullptr);

    const QString &message() const { return m_args.message; }
    SnackType type() const { return m_args.type; }
    bool hasAction() const { return !m_args.actionLabel.isEmpty() && bool(m_args.onAction); }
    bool isClosable() const { return m_args.closable; }
    QRect actionRect() const;
    QRect closeRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect messageRect(int width) const;
    int iconSide() const;
    TextStyle messageStyle() const;

    Args m_args;
};

}  // namespace vorna
