/*
 * Ties the cubit, the pad's controller and the widgets together for one visit to the page. The
 * cubit's state decides what is shown, the controller's strokes decide whether there is something
 * to save, and the private coroutines carry the user's actions to the cubit. The accessors hand
 * out parts that stay owned by the page or its widget tree.
 */
#pragma once

#include "my_signature_cubit.h"

#include "core/bloc/subscription.h"

#include <QWidget>

#include <memory>

namespace vorna {

class ButtonPair;
class CusButton;
class IgnitingFlame;
class KitText;
class SignaturePad;
class SignaturePadController;
class StoredSignatureView;
class VornaTextButton;

// The customer's stored signature: drawn on the pad and saved, shown, replaced or removed.
// The user's back closes it with whether a save or a removal went through.
class MySignaturePage final : public QWidget
{
    Q_OBJECT

public:
    explicit MySignaturePage(std::unique_ptr<MySignatureCubit> cubit, QWidget *parent = nullptr);
    ~MySignaturePage() override;

    MySignatureCubit &cubit() const { return *m_cubit; }
    SignaturePadController *pad() const { return m_controller; }
    SignaturePad *padWidget() const { return m_pad; }
    KitText *errorText() const { return m_error; }
    CusButton *clearButton() const { return m_clear; }
    CusButton *saveButton() const { return m_save; }
    VornaTextButton *cancelButton() const { return m_cancel; }
    CusButton *removeButton() const { return m_remove; }
    CusButton *redrawButton() const { return m_redraw; }
    StoredSignatureView *storedView() const { return m_stored; }

private:
    QWidget *buildBody();
    void showState();
    QCoro::Task<void> saveDrawing();
    QCoro::Task<void> removeStored();
    void leave();

    std::unique_ptr<MySignatureCubit> m_cubit;
    // A Qt child of the page, which deletes it. It is set in the constructor, while the widget
    // pointers below stay null until buildBody() has run.
    SignaturePadController *m_controller;
    IgnitingFlame *m_loader = nullptr;
    QWidget *m_content = nullptr;
    KitText *m_error = nullptr;
    QWidget *m_drawing = nullptr;
    SignaturePad *m_pad = nullptr;
    CusButton *m_clear = nullptr;
    CusButton *m_save = nullptr;
    VornaTextButton *m_cancel = nullptr;
    QWidget *m_storedBox = nullptr;
    StoredSignatureView *m_stored = nullptr;
    CusButton *m_remove = nullptr;
    CusButton *m_redraw = nullptr;
    // Declared after m_cubit on purpose of order: members are destroyed in reverse, so the
    // listener goes while the cubit still exists.
    Subscription m_subscription;
};

}  // namespace vorna
