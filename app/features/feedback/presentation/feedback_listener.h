#pragma once

#include "core/bloc/subscription.h"

#include <QObject>

class QWidget;

namespace vorna {

class FeedbackCubit;

// What the application shows of a feedback's end, over the screenshot overlay: the thanks
// (and the overlay closed) after a submission went through, the error's text after one failed.
class FeedbackListener final : public QObject
{
    Q_OBJECT

public:
    // root: where the overlay is looked for and the messages show.
    FeedbackListener(FeedbackCubit &cubit, QWidget *root);

private:
    QWidget *m_root;
    Subscription m_subscription;
};

}  // namespace vorna
