#pragma once

#include "features/business/api/dealer_profile_model.h"

#include <QWidget>

#include <functional>
#include <vector>

class QBoxLayout;
class QVBoxLayout;

namespace vorna {

class KitText;
class SetupStepRow;

// The setup checklist while the shop cannot take orders yet: the dealer's own steps first,
// then the platform's, each group in the server's order. An open step of the dealer's is
// tappable; an open step of the platform's says "Vorna does this".
class SetupCard final : public QWidget
{
    Q_OBJECT

public:
    explicit SetupCard(std::function<void(const QString &stepKey)> onStep,
                       QWidget *parent = nullptr);

    void show(const DealerReadiness &readiness);
    KitText *progressText() const { return m_progress; }
    KitText *bodyText() const { return m_body; }
    const std::vector<SetupStepRow *> &rows() const { return m_rows; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();

    std::function<void(const QString &)> m_onStep;
    DealerReadiness m_readiness;
    QBoxLayout *m_heading = nullptr;
    KitText *m_title;
    KitText *m_progress;
    KitText *m_body;
    QVBoxLayout *m_steps;
    std::vector<SetupStepRow *> m_rows;
};

}  // namespace vorna
