#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QVariantAnimation>

#include <any>
#include <coroutine>
#include <functional>
#include <optional>

namespace vorna {

class KeyboardSafeSheet;
class VornaSheet;

// Builds a sheet's body; the sheet is the body's context (close it with closeSheet).
using VornaSheetBuilder = std::function<QWidget *(VornaSheet &sheet)>;

// The outline of a sheet's panel: the radius of its two top corners.
struct VornaSheetShape final
{
    qreal topRadius = 20;
};

struct VornaSheetOptions final
{
    std::optional<ColorRole> backgroundColor{};  // default: the theme's surface
    // False caps the body at 9/16 of the window's height; true lets it take the whole height.
    bool isScrollControlled = false;
    std::optional<VornaSheetShape> shape{};
    std::optional<bool> showDragHandle{};  // default: no handle
    // There is one navigator per window, so both choices open over the whole window.
    bool useRootNavigator = false;
};

// A modal bottom sheet over the window of the page it was opened from: a scrim with a
// panel at the bottom that holds the body above the keyboard. It slides in and out
// (instantly under reduced motion). A click on the scrim, Escape or a drag down closes it
// without a result. It is a pop-up route for the snack messages and sees what the page's
// context provides.
class VornaSheet final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kEnterMs = 250;
    static constexpr int kExitMs = 200;

    // Opens a sheet over context's window with builder's body; null without a context.
    static VornaSheet *open(QWidget *context, const VornaSheetBuilder &builder,
                            VornaSheetOptions options = {});
    // Opens a sheet with content as its body (the sheet takes ownership).
    static VornaSheet *open(QWidget *context, QWidget *content);

    // The sheet that holds widget, or null when widget is on a page.
    static VornaSheet *enclosing(const QWidget *widget);
    // Closes the sheet that holds context with result; false when context is on no sheet.
    static bool pop(const QWidget *context, std::any result = {});

    ~VornaSheet() override;

    QWidget *content() const;
    // The widget the sheet was opened from; null once it is gone.
    QWidget *openedFrom() const { return m_context; }
    KeyboardSafeSheet *frame() const { return m_frame; }
    const VornaSheetOptions &options() const { return m_options; }

    // Closes the sheet with result (none: dismissed). closed() is signalled at once, only
    // the first time; the sheet then animates out and deletes itself.
    void closeSheet(std::any result = {});
    bool isClosed() const { return m_closed; }
    const std::any &result() const { return m_result; }

    // The panel at the bottom, in the sheet's coordinates, where it rests when open.
    QRect panelRect() const;
    // 0 hidden to 1 fully shown.
    qreal progress() const { return m_progress; }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    VornaSheet(QWidget *window, QWidget *context, VornaSheetOptions options);
    void setBody(QWidget *body);
    int handleBand() const;
    QRect shownPanelRect() const;
    void layoutFrame();
    void animateTo(qreal target, int durationMs);
    void finishClosing();

    QPointer<QWidget> m_context;
    QPointer<QWidget> m_previousFocus;
    KeyboardSafeSheet *m_frame = nullptr;
    VornaSheetOptions m_options;
    std::any m_result;
    QVariantAnimation m_animation;
    qreal m_progress = 0;
    int m_dragOffset = 0;
    std::optional<QPoint> m_pressAt;
    bool m_pressOnScrim = false;
    bool m_closed = false;
};

// Awaits the closing of a sheet and gives its result (empty when it was dismissed or is
// gone).
class VornaSheetClosing final
{
public:
    explicit VornaSheetClosing(VornaSheet *sheet);
    VornaSheetClosing(VornaSheetClosing &&other) noexcept;
    ~VornaSheetClosing();

    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    std::any await_resume() { return std::move(m_result); }

private:
    QPointer<VornaSheet> m_sheet;
    QMetaObject::Connection m_connection;
    std::any m_result;
};

// Opens a sheet with builder's body over context's window and completes with the value
// the sheet is closed with: a T given to closeSheet, or none when it is dismissed (or
// closed with a value of another type).
template <typename T>
QCoro::Task<std::optional<T>> showVornaSheet(QWidget *context, VornaSheetBuilder builder,
                                             VornaSheetOptions options = {})
{
    VornaSheetClosing closing(VornaSheet::open(context, builder, options));
    const std::any result = co_await std::move(closing);
    if (const T *value = std::any_cast<T>(&result))
        co_return *value;
    co_return std::nullopt;
}

}  // namespace vorna
