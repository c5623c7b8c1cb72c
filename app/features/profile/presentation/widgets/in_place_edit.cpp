/*
 * Lays out a card with a view and an editor for one value, and sets its two buttons from the
 * saving state. An event filter on the view turns the value row between side by side and stacked
 * as sizes change. Which of view and editor is visible is left to the caller.
 */
#include "in_place_edit.h"

#include "core/bloc/appearance_change.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Keeps the value beside its Edit button while both fit on the line, else puts the button
// under it, so that a long value keeps the whole width to wrap in.
class ValueRowFit final : public QObject
{
public:
    // Parented to the view, so it is deleted along with it; the code that creates it keeps no
    // pointer.
    ValueRowFit(QBoxLayout *row, KitText *value, QWidget *edit, QWidget *view)
        : QObject(view)
        , m_row(row)
        , m_value(value)
        , m_edit(edit)
        , m_view(view)
    {
        view->installEventFilter(this);
        onAppearanceChange(view, [this] { fit(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A new width, or a new value (its hint changed).
        if (watched == m_view &&
            (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            fit();
        // The base returns false, so the view still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        // A value 180 wide, a spacing of 10 and a button of 60 need 250: they stay side by side at
        // width 250 and stack at 249.
        const int needed =
            m_value->sizeHint().width() + m_row->spacing() + m_edit->sizeHint().width();
        const auto direction =
            needed <= m_view->width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Ends the chain: the two calls below invalidate the layout, which sends the view another
        // LayoutRequest and so runs fit() again.
        if (direction == m_row->direction())
            return;
        m_row->setDirection(direction);
        m_row->setAlignment(m_edit, direction == QBoxLayout::LeftToRight
                                        ? Qt::AlignVCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter);
    }

    QBoxLayout *m_row;
    KitText *m_value;
    QWidget *m_edit;
    QWidget *m_view;
};

}  // namespace

// owner, parts.view and parts.editor must come without a layout, since each gets its own here.
QVBoxLayout *layOutInPlaceEdit(QWidget *owner, const InPlaceEditParts &parts)
{
    auto *card = new VornaCard(VornaCard::Direction::column, 16);
    card->boxLayout()->setSpacing(10);
    (new QVBoxLayout(owner))->setContentsMargins(0, 0, 0, 0);
    owner->layout()->addWidget(card);
    card->addWidget(parts.title);

    auto *view = new QVBoxLayout(parts.view);
    view->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(parts.value, 1, Qt::AlignVCenter);
    row->addWidget(parts.edit, 0, Qt::AlignVCenter);
    // Added before the column is returned, so rows the caller puts into it land underneath.
    view->addLayout(row);
    new ValueRowFit(row, parts.value, parts.edit, parts.view);
    card->addWidget(parts.view);

    auto *editor = new QVBoxLayout(parts.editor);
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setSpacing(8);
    editor->addWidget(parts.field);
    editor->addWidget(parts.error);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(parts.cancel, 1);
    buttons->addWidget(parts.save, 1);
    editor->addLayout(buttons);
    card->addWidget(parts.editor);
    return view;
}

// Sets the complete arguments on each call, with labels read afresh, so calling it again after a
// language change is enough.
void showInPlaceEditButtons(const InPlaceEditParts &parts, bool saving, bool canSave,
                            std::function<void()> onCancel, std::function<void()> onSave)
{
    parts.cancel->setArgs({.label = l10n::cancel(parts.cancel),
                           .variant = CusButtonVariant::secondary,
                           .disabled = saving,
                           .onPressed = std::move(onCancel)});
    parts.save->setArgs({.label = l10n::adminRewardVideoSaveBtn(parts.save),
                         .disabled = saving || !canSave,
                         .busy = saving,
                         .onPressed = std::move(onSave)});
}

}  // namespace vorna
