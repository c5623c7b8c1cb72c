#pragma once

#include "core/utils/clock.h"
#include "core/widget/kit/kit_widget.h"

#include <QPointer>

#include <chrono>
#include <functional>

class QLineEdit;

namespace vorna {

class TextController;

// The application's search box: a rounded, filled field with a search icon and a clear
// button. It reports the trimmed text once the user has paused typing for debounce, and
// the empty text at once when the field is emptied or cleared.
class SearchField final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString hint{};
        std::function<void(const QString &)> onChanged{};
        TextController *controller = nullptr;  // absent: the field owns its own
        std::chrono::milliseconds debounce{300};
    };

    explicit SearchField(Args args, QWidget *parent = nullptr);
    ~SearchField() override;

    TextController *controller() const { return m_controller; }
    QLineEdit *editor() const { return m_editor; }
    bool hasClearButton() const;
    // Empties the field and reports the empty text.
    void clear();
    // The hint, which is also the field's name for screen readers.
    void setHint(const QString &hint);

    // 48 px, plus 1.3 times what text scaling adds to a 14 px line.
    static qreal heightFor(qreal textScale);
    // The hint and the icons: the muted text colour, readable on the tinted pill.
    static QColor hintColor(const VornaTheme &theme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void appearanceChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void onEdited(const QString &text);
    void onExternalChange(const QString &text);
    void cancelTimer();
    QRect clearRect() const;
    void restyle();

    Args m_args;
    TextController *m_controller = nullptr;
    bool m_ownsController = false;
    QLineEdit *m_editor = nullptr;
    Clock::TimerId m_timer = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace vorna
