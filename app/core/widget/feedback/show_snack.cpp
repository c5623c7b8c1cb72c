#include "show_snack.h"

#include "core/bloc/provider.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "snack_panel.h"

#include <QEvent>
#include <QPointer>

#include <chrono>

namespace vorna {

namespace {

const char *const kShowSnackSnackBarName = "vornaSnackBar";

struct ToastSlot
{
    QPointer<SnackPanel> panel;
    Clock::TimerId timer = 0;
};

ToastSlot &toastSlot()
{
    static ToastSlot slot;
    return slot;
}

void hidePopupToast()
{
    ToastSlot &slot = toastSlot();
    if (slot.timer)
        Clock::current().cancelTimer(slot.timer);
    slot.timer = 0;
    if (slot.panel) {
        slot.panel->hide();
        slot.panel->deleteLater();
    }
    slot.panel = nullptr;
}

// Removes panel when it is still the current toast; a late timer or a closed sheet of an
// older toast removes nothing.
void hideToastIf(const SnackPanel *panel)
{
    if (panel && toastSlot().panel == panel)
        hidePopupToast();
}

void placeToast(SnackPanel *panel)
{
    QWidget *window = panel->parentWidget();
    const int width = window->width();
    panel->setGeometry(0, 0, width, panel->heightForWidth(width));
}

void placeSnackBar(SnackPanel *panel)
{
    QWidget *window = panel->parentWidget();
    const int width =
        qMin(st::snackPlacement.maxWidth, window->width() - 2 * st::snackPlacement.margin);
    const int height = panel->heightForWidth(width);
    panel->setGeometry((window->width() - width) / 2,
                       window->height() - st::snackPlacement.margin - height, width, height);
}

// Keeps a panel in its place while its window resizes and while its height follows a live
// change of text scale or language (its new size reaches the window as a layout request).
class SnackPlacement final : public QObject
{
public:
    SnackPlacement(SnackPanel *panel, void (*place)(SnackPanel *))
        : QObject(panel)
        , m_panel(panel)
        , m_place(place)
    {
        panel->parentWidget()->installEventFilter(this);
        m_place(m_panel);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            m_place(m_panel);
        return false;
    }

private:
    SnackPanel *m_panel;
    void (*m_place)(SnackPanel *);
};

void removeSnackBar(QWidget *window)
{
    for (SnackPanel *old :
         window->findChildren<SnackPanel *>(kShowSnackSnackBarName, Qt::FindDirectChildrenOnly)) {
        old->setObjectName(QString());
        old->hide();
        old->deleteLater();
    }
}

void showToast(QWidget *context, VornaSheet *sheet, const QString &message, SnackType type,
               SnackOptions options)
{
    QWidget *window = context->window();
    SnackPanel::Args args{
        .message = message, .type = type, .closable = true, .onClose = hidePopupToast};
    if (options.actionOnPressed) {
        args.actionLabel = options.actionLabel;
        args.onAction = [action = std::move(options.actionOnPressed)] {
            const auto run = action;
            hidePopupToast();
            run();
        };
    }
    auto *panel = new SnackPanel(std::move(args), window);
    // Theme and media settings, now and after a change, are those of the context.
    ProviderScope::of(panel).continueLookupAt(context);
    new SnackPlacement(panel, placeToast);
    panel->show();
    panel->raise();
    toastSlot().panel = panel;
    QPointer<SnackPanel> guard(panel);
    QObject::connect(sheet, &VornaSheet::closed, panel, [guard] { hideToastIf(guard); });
    if (type != SnackType::error) {
        toastSlot().timer = Clock::current().startTimer(std::chrono::milliseconds(kSnackDurationMs),
                                                        [guard] { hideToastIf(guard); });
    }
}

void showSnackBar(QWidget *context, const QString &message, SnackType type, SnackOptions options)
{
    QWidget *window = context->window();
    removeSnackBar(window);
    const bool hasAction = !options.actionLabel.isEmpty() && bool(options.actionOnPressed);
    QPointer<SnackPanel> guard;
    SnackPanel::Args args{.message = message, .type = type, .closable = type == SnackType::error};
    args.onClose = [window = QPointer<QWidget>(window)] {
        if (window)
            removeSnackBar(window);
    };
    if (hasAction) {
        args.actionLabel = options.actionLabel;
        args.onAction = [window = QPointer<QWidget>(window),
                         action = std::move(options.actionOnPressed)] {
            const auto run = action;
            if (window)
                removeSnackBar(window);
            run();
        };
    }
    auto *panel = new SnackPanel(std::move(args), window);
    // Theme and media settings, now and after a change, are those of the context.
    ProviderScope::of(panel).continueLookupAt(context);
    panel->setObjectName(QString::fromLatin1(kShowSnackSnackBarName));
    new SnackPlacement(panel, placeSnackBar);
    panel->show();
    panel->raise();
    if (QWidget *toast = toastSlot().panel)
        toast->raise();
    // A snack bar with an action stays until the action is tapped or it is closed.
    if (!hasAction) {
        const qint64 duration = type == SnackType::error ? kErrorSnackDurationMs : kSnackDurationMs;
        guard = panel;
        Clock::current().startTimer(std::chrono::milliseconds(duration), [guard] {
            if (guard) {
                guard->setObjectName(QString());
                guard->hide();
                guard->deleteLater();
            }
        });
    }
}

}  // namespace

void showSnack(QWidget *context, const QString &message, SnackType type, SnackOptions options)
{
    if (!context)
        return;
    hidePopupToast();
    // A sheet that is already closing no longer counts: its page shows the message.
    VornaSheet *sheet = VornaSheet::enclosing(context);
    if (sheet && !sheet->isClosed())
        showToast(context, sheet, message, type, std::move(options));
    else
        showSnackBar(context, message, type, std::move(options));
}

SnackPanel *currentToast()
{
    return toastSlot().panel;
}

SnackPanel *currentSnackBar(const QWidget *context)
{
    if (!context)
        return nullptr;
    return context->window()->findChild<SnackPanel *>(kShowSnackSnackBarName,
                                                      Qt::FindDirectChildrenOnly);
}

}  // namespace vorna
