#include "in_place_edit.h"

#include "core/frame/vorna_card.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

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
    view->addLayout(row);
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
