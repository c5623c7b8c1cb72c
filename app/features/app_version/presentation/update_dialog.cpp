/*
 * Covers a whole window with a scrim and puts a card with a title, a message and action buttons in
 * its middle. The dialog is a child widget of that window and not a window of its own, so it
 * follows the window's size through an event filter and places the card itself. Buttons only run
 * their callbacks; closing goes through closeDialog(), called by a callback or, when the dialog is
 * dismissible, by Escape or a press outside the card.
 */
#include "update_dialog.h"

#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kDialogWidth = 360;
constexpr int kDialogPadding = 24;
constexpr int kDialogGap = 12;
constexpr qreal kDialogRadius = 20;

}  // namespace

UpdateDialog *UpdateDialog::open(QWidget *context, Args args)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    // The context only serves to find the window, which owns the dialog as its parent. Once closed
    // the dialog deletes itself, so a caller must not hold on to the returned pointer.
    auto *dialog = new UpdateDialog(std::move(args), window);
    dialog->setGeometry(window->rect());
    dialog->show();
    dialog->raise();
    // Takes the keyboard focus away from the page below. The first action gets it, so the order of
    // the actions matters.
    if (!dialog->m_buttons.empty())
        dialog->m_buttons.front()->setFocus(Qt::OtherFocusReason);
    return dialog;
}

UpdateDialog *UpdateDialog::openOver(const QWidget *context)
{
    const QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    for (auto *dialog :
         window->findChildren<UpdateDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        // A closed dialog can remain a child for a moment, because WA_DeleteOnClose deletes it
        // later from the event loop; m_closed keeps it from being found in that time.
        if (!dialog->m_closed)
            return dialog;
    }
    return nullptr;
}

UpdateDialog::UpdateDialog(Args args, QWidget *window)
    : QWidget(window)
    , m_args(std::move(args))
    , m_card(new RoundedPanel(
          {.radius = kDialogRadius, .fill = [](const VornaTheme &theme) { return theme.surface; }},
          this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // No layout of the window manages the dialog, so it has to watch the window's resizes to keep
    // covering it.
    window->installEventFilter(this);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding);
    column->setSpacing(kDialogGap);
    column->addWidget(
        new KitText({.text = m_args.title,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}},
                    m_card));
    column->addWidget(
        new KitText({.text = m_args.message,
                     .style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary}},
                    m_card));
    // One under the other, each the card's width: long labels and large text never clip.
    auto *row = new QVBoxLayout;
    row->setSpacing(kDialogGap);
    for (const Action &action : m_args.actions) {
        auto *button = new CusButton({.label = action.label,
                                      .variant = action.variant,
                                      .onPressed =
                                          [this, onPressed = action.onPressed] {
                                              // The callback gets the dialog and decides whether
                                              // to close it; an action without a callback leaves
                                              // its button without effect.
                                              if (onPressed)
                                                  onPressed(*this);
                                          }},
                                     m_card);
        m_buttons.push_back(button);
        row->addWidget(button);
    }
    column->addSpacing(kDialogGap);
    column->addLayout(row);
    // Placed by hand: a layout would size the card's height for the window's width, not for
    // the card's own, and squeeze wrapped text and buttons.
    m_card->installEventFilter(this);
}

void UpdateDialog::placeCard()
{
    // In a 1000 by 700 dialog a card that needs 260 of height is 360 wide and sits at 320, 220. In
    // one only 300 wide it shrinks to 252, which keeps the padding of 24 on both sides.
    const int width = std::min(kDialogWidth, this->width() - 2 * kDialogPadding);
    const int height =
        std::min(m_card->layout()->totalHeightForWidth(width), this->height() - 2 * kDialogPadding);
    m_card->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void UpdateDialog::closeDialog()
{
    // Set before close(), so openOver() passes over this dialog from here on.
    m_closed = true;
    close();
}

bool UpdateDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The new geometry leads to resizeEvent(), which centres the card again.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A text-scale or language change asks the card's layout for another height.
    if (watched == m_card && event->type() == QEvent::LayoutRequest)
        placeCard();
    return QWidget::eventFilter(watched, event);
}

void UpdateDialog::resizeEvent(QResizeEvent *)
{
    placeCard();
}

void UpdateDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_args.dismissible)
        return closeDialog();
    // Nothing below the dialog takes keys while it is up.
    event->accept();
}

void UpdateDialog::mousePressEvent(QMouseEvent *event)
{
    // Both the card's geometry and the position are in the dialog's coordinates. A press on the
    // card that no child takes can arrive here too, and it must not close the dialog.
    if (m_args.dismissible && !m_card->geometry().contains(event->position().toPoint()))
        closeDialog();
    // Accepted even when nothing closes, so the press does not travel on to the window below.
    event->accept();
}

void UpdateDialog::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).scrim);
}

}  // namespace vorna
