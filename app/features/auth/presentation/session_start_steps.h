#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

struct MeResponseModel;

// What a finished sign-in hands on beyond this feature: the root widget fills these in
// (the identity holder and the two gates) and provides them above every page. A gate
// answers true when it has navigated or blocked, and the sign-in then stops; an unset
// gate lets the user through. A gate copies what it needs before its first wait.
struct SessionStartSteps final
{
    using Gate = std::function<QCoro::Task<bool>(QWidget *page, const MeResponseModel &me)>;
    // Reads the identity on every call: one for the process.
    static constexpr bool keptAcrossUsers = true;

    // The identity holder takes the sign-in's name and phone with the account document.
    std::function<void(const QString &name, const QString &phone, const MeResponseModel &me)>
        emitFromLogin;
    Gate legalGate;
    Gate nameGate;
};

}  // namespace vorna
