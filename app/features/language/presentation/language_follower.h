#pragma once

#include "core/bloc/subscription.h"

#include <QObject>

namespace vorna {

class LanguageCubit;

// Keeps the application's windows in the holder's language: applies it to every window
// when made and again on every change, so every open page relabels at once and keeps its
// state. The root widget makes one for the process; the holder outlives it.
class LanguageFollower final : public QObject
{
    Q_OBJECT

public:
    explicit LanguageFollower(LanguageCubit &cubit, QObject *parent = nullptr);

    // Applies the holder's language to a window made later (the root applies it to its own
    // window before showing it).
    void applyTo(QWidget *window) const;

private:
    void applyToWindows() const;

    LanguageCubit &m_cubit;
    Subscription m_subscription;
};

}  // namespace vorna
