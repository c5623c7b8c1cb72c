#pragma once

#include <QString>

namespace vorna {

// What the user sends: the whole text (theirs and the application's lines) and the path of
// the screenshot file.
struct FeedbackModal final
{
    QString feedback;
    QString imagePath;
};

}  // namespace vorna
