#pragma once

#include <QWidget>

#include <functional>

class QScrollArea;

namespace vorna {

class KitPressable;
class KitText;

// The dark card of a tour step: the step counter and the close control, the title and
// body (scrolling when they do not fit), and the button that goes on.
class CoachTourCard final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onClose{};
        std::function<void()> onNext{};
    };

    explicit CoachTourCard(Args args, QWidget *parent = nullptr);

    // step counted from 0; last: the button says doneLabel instead of nextLabel.
    void showStep(int step, int count, const QString &title, const QString &body,
                  const QString &nextLabel, const QString &doneLabel, const QString &closeLabel);
    // Lays the card out at width, no taller than maxHeight; its height.
    int layoutFor(int width, int maxHeight);

    QString counterText() const;
    QString titleText() const;
    KitPressable *nextButton() const { return m_next; }
    KitPressable *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *m_counter;
    KitPressable *m_close;
    QScrollArea *m_scroll;
    QWidget *m_texts;
    KitText *m_title;
    KitText *m_body;
    KitPressable *m_next;
};

}  // namespace vorna
