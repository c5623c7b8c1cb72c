#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace vorna {

class CusButton;
class IgnitingFlame;
class KitGlyph;

// The states of an immediate save, in this order.
enum class SaveStatus { idle, saving, saved, failed };

// The status line under a setting that saves as soon as it changes: nothing when idle, a
// small flame with "Saving…", "Saved" in the success colour, or the failure with Retry.
class SaveStatusBar final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        SaveStatus status = SaveStatus::idle;
        // The reason of a failure, shown above the fixed sentence when not empty.
        QString message{};
        std::function<void()> onRetry{};
    };

    explicit SaveStatusBar(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    const Args &args() const { return m_args; }

    CusButton *retryButton() const { return m_retry; }
    QLabel *messageLabel() const { return m_message; }
    QLabel *textLabel() const { return m_text; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    Args m_args;
    QHBoxLayout *m_row = nullptr;
    IgnitingFlame *m_flame = nullptr;
    KitGlyph *m_icon = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_text = nullptr;
    CusButton *m_retry = nullptr;
};

}  // namespace vorna
