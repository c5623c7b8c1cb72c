#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// What the acceptance page asks of process-wide holders that other features keep: the root
// widget joins them. Each is given the page, from which it reads the holders its scope
// provides.
struct LegalAccountHooks final
{
    // The account deletion's outcomes as the page reacts to them.
    enum class Deletion { running, succeeded, failed };

    // Starts the account deletion of the settings holder.
    std::function<void(QWidget *page)> deleteAccount;
    // Whether a deletion is running now.
    std::function<bool(QWidget *page)> deletionRunning;
    // Calls back with every state the deletion reaches from now on, while the page lives;
    // the text is the error's when it failed.
    std::function<void(QWidget *page, std::function<void(Deletion, const QString &)>)>
        followDeletion;
};

}  // namespace vorna
