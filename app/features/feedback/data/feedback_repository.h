#pragma once

#include "feedback_modal.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The feedback upload of the legacy API: a multipart form of the text and the screenshot.
class FeedbackRepository final
{
public:
    // True on a 2xx answer; any other status, an unreadable screenshot or a failed
    // connection throws ApiException.
    QCoro::Task<bool> feedback(FeedbackModal modal) const;
};

}  // namespace vorna
