#pragma once

#include "features/loyalty/api/loyalty_summary_model.h"

#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QBoxLayout;

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;
class LoyaltyCubit;
class VornaTextButton;

// Refer and earn: the customer's own code to copy or share, and a friend's code to apply
// until one has been.
class ReferralCard final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        LoyaltySummaryModel summary{};
        // Where the code is applied (one write at a time).
        LoyaltyCubit *cubit = nullptr;
        // The page's reload, after a code was applied.
        std::function<QCoro::Task<void>()> onApplied{};
        // A friend's code to start the field with (not the customer's own).
        std::optional<QString> initialCode{};
    };

    explicit ReferralCard(Args args, QWidget *parent = nullptr);

    VornaTextButton *copyButton() const { return m_copy; }
    CusButton *shareButton() const { return m_share; }
    // Null once a code has been applied.
    CusTextForm *codeField() const { return m_field; }
    CusButton *applyButton() const { return m_apply; }
    // The refusal under the field; hidden while there is none.
    KitText *errorText() const { return m_error; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> apply();
    QCoro::Task<void> share();
    void copyCode();
    void showBusy(bool busy);
    void showError(const QString &code);
    void fitCodeRow(int width);

    Args m_args;
    VornaTextButton *m_copy;
    KitText *m_code;
    QBoxLayout *m_codeRow;
    CusButton *m_share;
    CusTextForm *m_field = nullptr;
    CusButton *m_apply = nullptr;
    KitText *m_error = nullptr;
};

}  // namespace vorna
