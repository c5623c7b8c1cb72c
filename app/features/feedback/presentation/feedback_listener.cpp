/*
 * Turns the cubit's success and error states into messages on screen, closing the overlay on
 * success.
 */
#include "feedback_listener.h"

#include "feedback_cubit.h"

#include "core/feedback/feedback_overlay.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QWidget>

namespace vorna {

FeedbackListener::FeedbackListener(FeedbackCubit &cubit, QWidget *root)
    : QObject(root)
    , m_root(root)
{
    m_subscription = cubit.listen([this](const FeedbackState &state) {
        // Looked up again for every state, so no pointer is kept to an overlay that may be created
        // later or destroyed.
        FeedbackOverlay *overlay = m_root->findChild<FeedbackOverlay *>();
        // Errors show on the form while it is open, where the user can try again; otherwise they
        // fall back to the root.
        QWidget *context = overlay && overlay->form() && overlay->isOpen()
                               ? static_cast<QWidget *>(overlay->form())
                               : m_root;
        switch (state.kind) {
        case FeedbackState::Kind::success:
            if (overlay && overlay->isOpen())
                overlay->hideFeedback();
            // Shown on the overlay rather than its form, since the form has just been closed.
            showSnack(overlay ? static_cast<QWidget *>(overlay) : m_root,
                      l10n::feedbackSubmittedSuccessfully(m_root), SnackType::success);
            break;
        case FeedbackState::Kind::error:
            showSnack(context, messageCode(state.message, m_root), SnackType::error);
            break;
        case FeedbackState::Kind::initial:
        case FeedbackState::Kind::loading:
            break;
        }
    });
}

}  // namespace vorna
