/*
 * Builds the page's widgets once and afterwards only refreshes them. What is visible and enabled
 * follows from two sources, the cubit's state and the strokes in the pad's controller, so
 * showState() runs when either changes. The buttons start a save or a removal, and the outcome
 * comes back through the cubit's state. The strokes stay in the controller until a save succeeds
 * or the user clears, cancels or redraws.
 */
#include "my_signature_page.h"

#include "signature_pad.h"
#include "signature_pad_controller.h"
#include "stored_signature_view.h"

#include "core/bloc/owner.h"
#include "core/frame/button_pair.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kSignatureLoaderSize = 36;

}  // namespace

MySignaturePage::MySignaturePage(std::unique_ptr<MySignatureCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_controller(new SignaturePadController(this))
{
    // buildBody() needs m_controller, which the initialiser list has made, and fills the widget
    // pointers that showState() uses. It therefore has to run before the connections and the first
    // showState() below.
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(&l10n::mySignatureTitle), .body = buildBody()}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    connect(m_controller, &SignaturePadController::changed, this, [this] { showState(); });
    m_subscription = m_cubit->listen([this](const MySignatureState &) { showState(); });
    VornaNavigator::guardBack(this, [this] { leave(); });
    // The buttons were built with empty arguments; this call gives them their labels and handlers.
    showState();
    launch(m_cubit->load());
}

MySignaturePage::~MySignaturePage() = default;

QWidget *MySignaturePage::buildBody()
{
    auto *body = new QWidget;
    auto *stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    m_loader = new IgnitingFlame(kSignatureLoaderSize);
    stack->addWidget(m_loader, 1, Qt::AlignCenter);

    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText(
        {.key = &l10n::mySignatureIntro,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_error = new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
    column->addWidget(m_error);

    m_drawing = new QWidget;
    auto *drawing = new QVBoxLayout(m_drawing);
    drawing->setContentsMargins(0, 0, 0, 0);
    drawing->setSpacing(Spacing::s8);
    m_pad = new SignaturePad(m_controller);
    drawing->addWidget(m_pad);
    drawing->addWidget(new KitText(
        {.key = &l10n::mySignatureDrawHint,
         .style = TextLook{TextStyleName::xsRegular, ColorRole::textMuted}}));
    m_clear = new CusButton({});
    m_save = new CusButton({});
    drawing->addWidget(new ButtonPair(m_clear, m_save));
    m_cancel = new VornaTextButton(&l10n::cancel, [this] {
        // Checked before the strokes are cleared: during a write cancelDrawing() would refuse, but
        // the drawing would already be lost if the save then failed.
        if (m_cubit->state().busy)
            return;
        m_controller->clear();
        m_cubit->cancelDrawing();
    });
    drawing->addWidget(m_cancel, 0, Qt::AlignHCenter);
    column->addWidget(m_drawing);

    m_storedBox = new QWidget;
    auto *stored = new QVBoxLayout(m_storedBox);
    stored->setContentsMargins(0, 0, 0, 0);
    stored->setSpacing(Spacing::s12);
    m_stored = new StoredSignatureView;
    stored->addWidget(m_stored);
    m_remove = new CusButton({});
    m_redraw = new CusButton({});
    stored->addWidget(new ButtonPair(m_remove, m_redraw));
    column->addWidget(m_storedBox);
    column->addStretch(1);
    stack->addWidget(VornaScaffold::scrollingBody(m_content), 1);
    return body;
}

void MySignaturePage::showState()
{
    const MySignatureState &state = m_cubit->state();
    m_loader->setVisible(state.loading);
    m_content->parentWidget()->setVisible(!state.loading);
    if (state.errorCode.isEmpty()) {
        m_error->hide();
    } else {
        // The code is copied into the lambda, because the text is resolved by a later call and the
        // reference to the state must not be used then.
        m_error->setArgs({.key = [code = state.errorCode](const QWidget *context) {
                              return messageCode(code, context);
                          },
                          .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
        m_error->show();
    }
    // One press without a drag already counts as a stroke, so a single dot enables both buttons.
    // During a write both are disabled.
    const bool drawn = !m_controller->isEmpty() && !state.busy;
    m_drawing->setVisible(state.drawing);
    m_clear->setArgs({.labelKey = &l10n::mySignatureClear,
                      .outlined = true,
                      .disabled = !drawn,
                      .onPressed = [this] { m_controller->clear(); }});
    m_save->setArgs({.labelKey = &l10n::mySignatureSave,
                     .disabled = !drawn,
                     .busy = state.busy && state.drawing,
                     .onPressed = [this] { launch(saveDrawing()); }});
    // Hidden when nothing is stored, in step with cancelDrawing(), which does nothing in that
    // case.
    m_cancel->setVisible(state.stored.has_value());
    m_cancel->setEnabled(!state.busy);

    // The pad wins: during a redraw the old picture stays in the state, ready for a cancel, but
    // its box is hidden.
    const bool showStored = !state.drawing && state.stored.has_value();
    m_storedBox->setVisible(showStored);
    if (showStored)
        m_stored->setPng(*state.stored);
    m_remove->setArgs({.labelKey = &l10n::revokeStaffAction,
                       .outlined = true,
                       .disabled = state.busy,
                       .busy = state.busy && !state.drawing,
                       .onPressed = [this] { launch(removeStored()); }});
    m_redraw->setArgs({.labelKey = &l10n::mySignatureRedraw,
                       .disabled = state.busy,
                       .onPressed = [this] {
                           // Emptied before the pad is shown, so that a redraw starts blank.
                           m_controller->clear();
                           m_cubit->startDrawing();
                       }});
}

QCoro::Task<void> MySignaturePage::saveDrawing()
{
    // Checked before toPng(), so that no picture is rendered for a save the cubit would refuse.
    if (m_controller->isEmpty() || m_cubit->state().busy)
        co_return;
    const Owner owner(this);
    const QByteArray png = m_controller->toPng();
    const bool saved = co_await owner.call(m_cubit->save(png));
    // After a failure the strokes stay, so that the user can save again without signing anew.
    if (saved)
        m_controller->clear();
}

QCoro::Task<void> MySignaturePage::removeStored()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->remove());
}

void MySignaturePage::leave()
{
    // Once a write has succeeded, changed stays true even if a later one fails, so the opener
    // still learns of the first.
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->pop(kMySignatureRoute, m_cubit->state().changed);
}

}  // namespace vorna
