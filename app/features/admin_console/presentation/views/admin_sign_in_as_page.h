#pragma once

#include "core/auth/sign_in_as_candidate.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class IgnitingFlame;
class KitText;
class SearchField;

// Signing in as another user: a search by name or phone (300 ms after the last change, from
// two characters, the newest search's answer alone shown), one row per user found (an
// administrator dimmed and not chosen), and a confirmation before the session switches. One
// switch at a time: a confirmation while one runs starts nothing.
class AdminSignInAsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AdminSignInAsPage(QWidget *parent);

    SearchField *search() const { return m_search; }
    const std::vector<SignInAsCandidate> &results() const { return m_results; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &errorText() const { return m_error; }
    // The rows shown, in order.
    QList<QWidget *> rows() const;
    bool isStarting() const { return m_start.running(); }

    // The text a candidate's row shows after the phone; none chooses who is an administrator.
    static QString roleText(const QWidget *context, const SignInAsCandidate &candidate);
    static bool canChoose(const SignInAsCandidate &candidate) { return !candidate.isAdmin; }

    // Confirms, then switches the session to candidate.
    QCoro::Task<void> choose(SignInAsCandidate candidate);

private:
    QCoro::Task<void> run(QString query);
    void show();

    SearchField *m_search;
    QVBoxLayout *m_rows;
    IgnitingFlame *m_flame;
    KitText *m_errorLabel;
    std::vector<SignInAsCandidate> m_results;
    bool m_loading = false;
    std::optional<QString> m_error;
    int m_searches = 0;
    WriteIntent m_start;
};

}  // namespace vorna
