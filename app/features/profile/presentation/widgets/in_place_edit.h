#pragma once

#include <functional>

class QVBoxLayout;
class QWidget;

namespace vorna {

class CusButton;
class KitText;
class VornaTextButton;

// The widgets of a profile card that edits one value in place.
struct InPlaceEditParts final
{
    KitText *title = nullptr;
    QWidget *view = nullptr;  // shown while not editing
    KitText *value = nullptr;
    VornaTextButton *edit = nullptr;
    QWidget *editor = nullptr;  // shown while editing
    QWidget *field = nullptr;
    KitText *error = nullptr;
    CusButton *cancel = nullptr;
    CusButton *save = nullptr;
};

// Lays parts out in a card that fills owner: the title; the view, the value beside its Edit
// button and under them the rows the caller adds to the returned column; the editor, the
// field, the error line and Cancel and Save side by side.
QVBoxLayout *layOutInPlaceEdit(QWidget *owner, const InPlaceEditParts &parts);

// Cancel and Save, both disabled while saving, Save busy then and disabled unless canSave.
void showInPlaceEditButtons(const InPlaceEditParts &parts, bool saving, bool canSave,
                            std::function<void()> onCancel, std::function<void()> onSave);

}  // namespace vorna
